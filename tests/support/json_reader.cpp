/*
 * Parses a small JSON subset by recursive descent. Value skips whitespace, looks at the next
 * character and goes to ArrayValue, ObjectValue or NumberValue, and the first two call Value again
 * for each item. Parse runs one Value and then End, so the whole text must be one value with only
 * whitespace around it. Every error throws std::runtime_error carrying the byte offset reached,
 * and the JsonValue accessors throw when the kind is not the one asked for.
 */
#include "support/json_reader.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace plexwarp::test {

class JsonParser {
public:
  // Keeps only a reference to the text, so the string must outlive the parser; Parse keeps it
  // alive for the whole parse.
  explicit JsonParser(const std::string& text) : s_(text) {}

  JsonValue Value() {
    Skip();
    if (pos_ >= s_.size()) Fail("unexpected end");
    if (s_[pos_] == '[') return ArrayValue();
    if (s_[pos_] == '{') return ObjectValue();
    // Anything else, including strings, true, false and null, is tried as a number and fails
    // there.
    return NumberValue();
  }

  void End() {
    Skip();
    if (pos_ != s_.size()) Fail("text after the value");
  }

private:
  [[noreturn]] void Fail(const std::string& why) const {
    throw std::runtime_error("JSON: " + why + " at " + std::to_string(pos_));
  }
  void Skip() {
    while (pos_ < s_.size() &&
           (s_[pos_] == ' ' || s_[pos_] == '\n' || s_[pos_] == '\r' || s_[pos_] == '\t'))
      ++pos_;
  }
  void Expect(char c) {
    Skip();
    if (pos_ >= s_.size() || s_[pos_] != c) Fail(std::string("expected ") + c);
    ++pos_;
  }
  // Continues a list after an item: true for a comma, false at the closing bracket.
  bool Next(char close) {
    Skip();
    if (pos_ < s_.size() && s_[pos_] == ',') {
      ++pos_;
      return true;
    }
    Expect(close);
    return false;
  }
  bool Empty(char close) {
    Skip();
    if (pos_ < s_.size() && s_[pos_] == close) {
      ++pos_;
      return true;
    }
    return false;
  }

  JsonValue NumberValue() {
    const char* start = s_.c_str() + pos_;
    char* end = nullptr;
    JsonValue v;
    // strtod reads from the terminated buffer and stops at the first character that cannot
    // continue a number, so "1.5]" consumes three characters; it also accepts forms such as inf
    // and nan.
    v.number_ = std::strtod(start, &end);
    if (end == start) Fail("expected a number");
    pos_ += static_cast<size_t>(end - start);
    return v;
  }

  JsonValue ArrayValue() {
    Expect('[');
    JsonValue v;
    v.kind_ = JsonValue::Kind::Array;
    // An empty list is caught before the loop; a comma right after the bracket, or after the last
    // item, leaves Value facing a comma or bracket, and it fails with "expected a number".
    if (Empty(']')) return v;
    do
      v.items_.push_back(Value());
    while (Next(']'));
    return v;
  }

  std::string Key() {
    Expect('"');
    // There are no escapes: the key ends at the next quote character.
    const size_t close = s_.find('"', pos_);
    if (close == std::string::npos) Fail("unterminated key");
    std::string key = s_.substr(pos_, close - pos_);
    pos_ = close + 1;
    return key;
  }

  JsonValue ObjectValue() {
    Expect('{');
    JsonValue v;
    v.kind_ = JsonValue::Kind::Object;
    if (Empty('}')) return v;
    do {
      std::string key = Key();
      Expect(':');
      // A repeated key replaces the earlier value.
      v.members_[key] = Value();
    } while (Next('}'));
    return v;
  }

  const std::string& s_;
  size_t pos_ = 0;
};

double JsonValue::Number() const {
  if (kind_ != Kind::Number) throw std::runtime_error("JSON: not a number");
  return number_;
}

const std::vector<JsonValue>& JsonValue::Array() const {
  if (kind_ != Kind::Array) throw std::runtime_error("JSON: not an array");
  return items_;
}

bool JsonValue::Has(const std::string& key) const {
  return kind_ == Kind::Object && members_.count(key) > 0;
}

const JsonValue& JsonValue::operator[](const std::string& key) const {
  if (!Has(key)) throw std::runtime_error("JSON: no member " + key);
  return members_.at(key);
}

JsonValue JsonValue::Parse(const std::string& text) {
  JsonParser parser(text);
  JsonValue v = parser.Value();
  parser.End();
  return v;
}

JsonValue JsonValue::ReadFile(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + fileName);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return Parse(buffer.str());
}

std::vector<double> JsonValue::Vector() const {
  std::vector<double> v;
  for (const JsonValue& item : Array())
    v.push_back(item.Number());
  return v;
}

std::vector<std::vector<double>> JsonValue::Rows() const {
  std::vector<std::vector<double>> rows;
  for (const JsonValue& item : Array())
    rows.push_back(item.Vector());
  return rows;
}

} // namespace plexwarp::test
