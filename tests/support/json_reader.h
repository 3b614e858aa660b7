#pragma once
// A minimal JSON reader for the expected results: numbers, arrays and objects (keys are the only
// strings). Enough for the reference files, nothing more.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace plexwarp::test {

class JsonValue {
public:
  enum class Kind { Number, Array, Object };

  Kind kind() const { return kind_; }
  double Number() const;
  const std::vector<JsonValue>& Array() const;
  // The member of an object; raises std::runtime_error when it is missing.
  const JsonValue& operator[](const std::string& key) const;
  bool Has(const std::string& key) const;
  const JsonValue& operator[](size_t index) const { return Array().at(index); }
  size_t size() const { return Array().size(); }
  int Int() const { return static_cast<int>(Number()); }
  // The numbers of an array, and the rows of an array of arrays.
  std::vector<double> Vector() const;
  std::vector<std::vector<double>> Rows() const;

  static JsonValue Parse(const std::string& text);
  static JsonValue ReadFile(const std::string& fileName);

private:
  friend class JsonParser;
  Kind kind_ = Kind::Number;
  double number_ = 0;
  std::vector<JsonValue> items_;
  std::map<std::string, JsonValue> members_;
};

} // namespace plexwarp::test
