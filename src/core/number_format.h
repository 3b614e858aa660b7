#pragma once
// Program-wide number formatting and parsing. Every report line and every file written with a
// decimal fraction goes through here, so the decimal character is honoured in one place and
// nothing depends on the C locale.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace plexwarp {

// The decimal character, "." or ",". Anything else is refused.
char DecimalChar();
void SetDecimalChar(char c);
// Field separator of comma-separated output: "," with the "." decimal character, ";" otherwise.
char CsvSeparator();

// One argument of Format: an integer, a real number or a text.
class FormatArg {
public:
  enum class Kind { Integer, Real, Text };
  FormatArg(int v) : kind_(Kind::Integer), int_(v) {}
  FormatArg(unsigned v) : kind_(Kind::Integer), int_(v) {}
  FormatArg(long v) : kind_(Kind::Integer), int_(v) {}
  FormatArg(unsigned long v) : kind_(Kind::Integer), int_(static_cast<long long>(v)) {}
  FormatArg(long long v) : kind_(Kind::Integer), int_(v) {}
  FormatArg(double v) : kind_(Kind::Real), real_(v) {}
  FormatArg(const char* v) : kind_(Kind::Text), text_(v) {}
  FormatArg(std::string_view v) : kind_(Kind::Text), text_(v) {}
  FormatArg(const std::string& v) : kind_(Kind::Text), text_(v) {}

  Kind kind() const { return kind_; }
  long long integer() const { return int_; }
  double real() const { return real_; }
  std::string_view text() const { return text_; }

private:
  Kind kind_;
  long long int_ = 0;
  double real_ = 0;
  std::string_view text_;
};

// Formats like the report patterns: %d %u %x %s %f %e %g %n %%, with an optional "-" (left
// align), a width and a precision, each of which may be "*" (taken from the arguments). Widths
// and the precision of %s count characters of UTF-8 text, not bytes.
// "%e" writes (precision, default 15) significant digits and an exponent of at least three
// digits: 1.5 -> "1.50000000000000E+000". A pattern that does not match its arguments raises
// ElmkException.
std::string Format(std::string_view pattern, std::initializer_list<FormatArg> args);

// Parses a real number in fixed or exponent notation with the program's decimal character,
// blanks around it allowed. Raises ElmkException("'text' is not a valid floating point value")
// for anything else, including infinities and values out of range.
double ParseDouble(std::string_view text);
bool TryParseDouble(std::string_view text, double& value);
// The message ParseDouble raises for text that is no number.
std::string InvalidFloatMessage(std::string_view text);
// Parses a signed 32-bit decimal integer, blanks around it allowed.
bool TryParseInt(std::string_view text, std::int32_t& value);

// Rounds to the nearest integer, halves to the even neighbour.
double RoundHalfEven(double x);
// RoundHalfEven into a 32-bit integer; raises ElmkException when the value does not fit.
std::int32_t RoundToInt32(double x);

// Fixed notation that always uses ".", right-aligned in width: the point-list writers' x:10:8.
std::string FormatFixedDot(double x, int width, int decimals);

// The writers' fast paths: they append to out exactly what Format would write, without building
// a text per value.
// Format("%.*e", {digits, x}): "%e" with `digits` significant digits.
void AppendExponent(std::string& out, double x, int digits = 15);
// Format("%*.*f", {width, decimals, x}).
void AppendFixed(std::string& out, double x, int width, int decimals);
// FormatFixedDot(x, width, decimals).
void AppendFixedDot(std::string& out, double x, int width, int decimals);

} // namespace plexwarp
