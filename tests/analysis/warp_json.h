/*
 * Parses JSON text into a tree of Json values by recursive descent. JsonParser holds the whole
 * text and a cursor; Value looks at the next character and recurses for arrays and objects, and
 * Parse then requires that only whitespace follows the top value. Json keeps each kind in its own
 * member. Int, Vector and Rows read those members without checking the kind, so a non-number item
 * reads as 0, or as 1 for true. ReadJsonFile loads a whole file and hands it to the parser.
 */
#pragma once
// A small JSON reader for the expected results of the warp tests (objects, arrays, numbers,
// strings, true, false, null). Malformed input raises std::runtime_error.
#include <cctype>
#include <charconv>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace plexwarp::test {

struct Json {
  // Only the member that matches kind is filled; the others keep their defaults.
  enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
  // Holds the value of a Number, and also 1 for true and 0 for false.
  double number = 0;
  std::string text;
  std::vector<Json> items;
  std::map<std::string, Json> fields;

  // Throws for a missing key and also for any non-object, because a non-object has no fields.
  const Json& operator[](const std::string& key) const {
    auto it = fields.find(key);
    if (kind != Kind::Object || it == fields.end())
      throw std::runtime_error("JSON field missing: " + key);
    return it->second;
  }
  // Does not check kind: on a non-object it returns false, because fields is empty.
  bool Has(const std::string& key) const { return fields.count(key) > 0; }
  // The cast truncates toward zero, so 2.9 gives 2 and -2.9 gives -2.
  int Int() const { return static_cast<int>(number); }
  std::vector<double> Vector() const {
    std::vector<double> v;
    for (const Json& item : items)
      v.push_back(item.number);
    return v;
  }
  // Rows of an array of arrays.
  std::vector<std::vector<double>> Rows() const {
    std::vector<std::vector<double>> rows;
    for (const Json& item : items)
      rows.push_back(item.Vector());
    return rows;
  }
};

class JsonParser {
public:
  explicit JsonParser(std::string text) : s_(std::move(text)) {}

  // A valid value followed by anything but whitespace fails, so "1 2" throws "trailing
  // characters".
  Json Parse() {
    Json value = Value();
    Blanks();
    if (pos_ != s_.size()) Fail("trailing characters");
    return value;
  }

private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error("JSON: " + what + " at " + std::to_string(pos_));
  }
  void Blanks() {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_])))
      ++pos_;
  }
  // Skips whitespace first, so Expect and every separator check accept blanks before the token.
  bool Take(char c) {
    Blanks();
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  void Expect(char c) {
    if (!Take(c)) Fail(std::string("expected ") + c);
  }
  // Does not skip whitespace, since Value has already done so. It matches a prefix only, so
  // "nullx" is read as null and then fails on the leftover "x".
  bool Word(const char* word) {
    const std::string w(word);
    if (s_.compare(pos_, w.size(), w) != 0) return false;
    pos_ += w.size();
    return true;
  }

  std::string String() {
    Expect('"');
    std::string out;
    while (pos_ < s_.size() && s_[pos_] != '"') {
      // A backslash makes the next character literal, so an escaped quote does not end the string
      // and the backslash itself is dropped.
      if (s_[pos_] == '\\') ++pos_;
      if (pos_ < s_.size()) out += s_[pos_++];
    }
    if (pos_ >= s_.size()) Fail("unterminated string");
    ++pos_;
    return out;
  }

  Json Value() {
    Blanks();
    if (pos_ >= s_.size()) Fail("unexpected end");
    Json v;
    const char c = s_[pos_];
    if (c == '{') {
      v.kind = Json::Kind::Object;
      ++pos_;
      // Checked before the loop so that "{}" is empty; without it String would fail on the closing
      // brace.
      if (Take('}')) return v;
      do {
        std::string key = String();
        Expect(':');
        // A repeated key overwrites the earlier one, so the last value wins.
        v.fields[key] = Value();
      } while (Take(','));
      Expect('}');
    } else if (c == '[') {
      v.kind = Json::Kind::Array;
      ++pos_;
      if (Take(']')) return v;
      do
        v.items.push_back(Value());
      while (Take(','));
      Expect(']');
    } else if (c == '"') {
      v.kind = Json::Kind::String;
      v.text = String();
    } else if (Word("true")) {
      v.kind = Json::Kind::Bool;
      v.number = 1;
    } else if (Word("false")) {
      v.kind = Json::Kind::Bool;
    } else if (Word("null")) {
      v.kind = Json::Kind::Null;
    } else {
      v.kind = Json::Kind::Number;
      // Anything not matched above is tried as a number. from_chars skips no whitespace and takes
      // no leading '+'. For "-1.5e3," it reads -1500 and the cursor moves 6 characters, stopping
      // at the comma.
      const char* begin = s_.data() + pos_;
      auto [end, ec] = std::from_chars(begin, s_.data() + s_.size(), v.number);
      if (ec != std::errc() || end == begin) Fail("bad number");
      pos_ += static_cast<size_t>(end - begin);
    }
    return v;
  }

  std::string s_;
  size_t pos_ = 0;
};

inline Json ReadJsonFile(const std::string& path) {
  // Binary mode hands the bytes to the parser with no newline translation.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return JsonParser(buffer.str()).Parse();
}

} // namespace plexwarp::test
