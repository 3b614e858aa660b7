/*
 * Formats and parses numbers around one process-wide decimal character, g_decimal, which only
 * SetDecimalChar changes and which every text and parse routine reads at call time. Format walks a
 * printf-like pattern, takes the typed FormatArg values left to right, sends each conversion to
 * FixedText, NumberText, ExponentText or GeneralText, and pads the result by UTF-8 character
 * count. Fixed and exponent text are built with std::to_chars in stack buffers, then get the
 * decimal character and the sign of zero adjusted; the Append functions reuse those buffer
 * routines to append without a string per value. Parsing checks the grammar by hand, copies it
 * into a "."-based buffer and hands it to std::from_chars.
 */
#include "core/number_format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "core/exception.h"

namespace plexwarp {

namespace {

char g_decimal = '.';

// Every pattern mismatch ends here (too few arguments, wrong argument kind, unknown conversion, a
// pattern ending after "%"), and the message quotes the whole pattern.
[[noreturn]] void BadFormat(std::string_view pattern) {
  throw ElmkException("Format '" + std::string(pattern) +
                      "' invalid or incompatible with argument");
}

// A width or precision of -1 means none was given; type holds the lowercased conversion letter.
struct Spec {
  bool left = false;
  int width = -1;
  int precision = -1;
  char type = 0;
};

// Widths count characters, not bytes: a UTF-8 sequence ("²") takes one column.
size_t CharacterCount(std::string_view s) {
  // Only bytes of the form 10xxxxxx continue a sequence, so every other byte starts one: "a²" is
  // three bytes ('a', 0xC2, 0xB2) and counts 2.
  size_t count = 0;
  for (char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

// The first `characters` characters of s, never cutting a UTF-8 sequence.
std::string_view FirstCharacters(std::string_view s, int characters) {
  int seen = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    // The cut is made only at a lead byte, after `characters` lead bytes have been passed, so a
    // sequence is never split; a shorter s comes back whole.
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
    if (seen == characters) return s.substr(0, i);
    ++seen;
  }
  return s;
}

void AppendPadded(std::string& out, std::string_view text, bool left, int width) {
  const size_t length = CharacterCount(text);
  // With no width (<= 0) or text already that wide there is no fill; the text itself is never
  // shortened.
  const size_t fill = width > 0 && length < static_cast<size_t>(width) ? width - length : 0;
  if (!left) out.append(fill, ' ');
  out.append(text);
  if (left) out.append(fill, ' ');
}

// NaN and infinities are written as words, like the rest of the program's reports.
const char* NonFiniteWord(double x) {
  if (std::isnan(x)) return "NAN";
  if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
  return nullptr;
}

bool NonFinite(double x, std::string& out) {
  const char* word = NonFiniteWord(x);
  // For a finite x, out is left as it was.
  if (word) out = word;
  return word != nullptr;
}

// A value that rounds to zero is written without a minus sign.
void DropNegativeZero(std::string& s) {
  if (s.empty() || s[0] != '-') return;
  // Only the mantissa is scanned, stopping at 'E', so "-0.00" loses its sign while "-1.5E-05"
  // keeps it.
  for (char c : s) {
    if (c >= '1' && c <= '9') return;
    if (c == 'E') break;
  }
  s.erase(0, 1);
}

void UseDecimalChar(std::string& s) {
  if (g_decimal == '.') return;
  for (char& c : s)
    if (c == '.') c = g_decimal;
}

// Room for the longest fixed text: 309 integer digits, a sign, a point and 300 decimals.
constexpr size_t kFixedRoom = 640;
// Decimals are clamped to this so that the longest fixed text fits kFixedRoom.
constexpr int kMaxDecimals = 300;

// Fixed notation of a finite x into buf (kFixedRoom long): exactly rounded like printf's
// "%.*f", a value that rounds to zero without its minus sign. Returns the length.
size_t FixedChars(char* buf, double x, int decimals, char decimalChar) {
  // Negative decimals become 0.
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  const auto result = std::to_chars(buf, buf + kFixedRoom, x, std::chars_format::fixed, decimals);
  size_t length = static_cast<size_t>(result.ptr - buf);
  // If nothing after the sign is a nonzero digit, the value rounded to zero: -0.004 with 2
  // decimals gives "-0.00", which becomes "0.00" by moving everything one place left.
  if (buf[0] == '-' &&
      std::all_of(buf + 1, buf + length, [](char c) { return c < '1' || c > '9'; })) {
    std::memmove(buf, buf + 1, length - 1);
    --length;
  }
  // The point sits decimals + 1 places before the end: "12.50" has length 5 and 2 decimals, so
  // index 2.
  if (decimals > 0 && decimalChar != '.')
    buf[length - static_cast<size_t>(decimals) - 1] = decimalChar;
  return length;
}

// Mantissa with `digits` significant digits (exactly rounded like printf's "%.*e"), "E", sign and
// at least three exponent digits, into buf (kExponentRoom long). Returns the length.
constexpr size_t kExponentRoom = 48;
constexpr int kMaxDigits = 18;

size_t ExponentChars(char* buf, double x, int digits, char decimalChar) {
  // Significant digits are held to 1..18.
  digits = std::clamp(digits, 1, kMaxDigits);
  // -0 compares equal to 0, so this assignment turns it into +0.
  if (x == 0) x = 0; // -0 is written without its sign
  const auto result =
      std::to_chars(buf, buf + kExponentRoom, x, std::chars_format::scientific, digits - 1);
  char* e = result.ptr;
  // Scientific output always has an exponent, so the backward scan stops at its 'e'.
  while (*--e != 'e') {
  }
  // The mantissa has digits - 1 decimals, so the point is `digits` places before 'e': "1.50e+00"
  // with 3 digits puts e at index 4 and the point at index 1, a leading '-' not changing that
  // distance.
  if (digits > 1 && decimalChar != '.') e[-digits] = decimalChar;
  // to_chars writes "e+05" or "e-123": at least two exponent digits; three are wanted.
  char* digit = e + 2;
  const size_t exponentDigits = static_cast<size_t>(result.ptr - digit);
  *e = 'E';
  if (exponentDigits >= 3) return static_cast<size_t>(result.ptr - buf);
  // A double's exponent has at most three digits, so only the two-digit case reaches here: "e+05"
  // has its digits moved right one place behind an inserted '0', giving "E+005", one character
  // longer.
  digit[2] = digit[1];
  digit[1] = digit[0];
  digit[0] = '0';
  return static_cast<size_t>(result.ptr - buf) + 1;
}

std::string FixedText(double x, int decimals, bool localDecimal = true) {
  if (const char* word = NonFiniteWord(x)) return word;
  char buf[kFixedRoom];
  return std::string(buf, FixedChars(buf, x, decimals, localDecimal ? g_decimal : '.'));
}

std::string ExponentText(double x, int digits) {
  if (const char* word = NonFiniteWord(x)) return word;
  char buf[kExponentRoom];
  return std::string(buf, ExponentChars(buf, x, digits, g_decimal));
}

// Shortest of fixed and exponent notation with `digits` significant digits, no trailing zeros.
std::string GeneralText(double x, int digits) {
  std::string out;
  if (NonFinite(x, out)) return out;
  // Digits outside 1..18, including 0 from "%.0g", become 15.
  if (digits < 1 || digits > 18) digits = 15;
  char buf[64];
  // The exponent form is printed first to learn the decimal exponent after rounding: 99999.5 with
  // 5 digits rounds to 1.0000e+05, exponent 5.
  std::snprintf(buf, sizeof buf, "%.*e", digits - 1, x);
  const int exponent = std::atoi(std::string(buf).substr(std::string(buf).find('e') + 1).c_str());
  // Fixed notation is chosen for exponents from -5 up to digits - 1; the 99999.5 example, exponent
  // 5 with 5 digits, goes to exponent notation.
  if (x == 0 || (exponent >= -5 && exponent < digits)) {
    // digits - 1 - exponent decimals keep exactly `digits` significant digits: 123.456 with 4
    // digits has exponent 2, so 1 decimal, "123.5"; trailing zeros are stripped only when there is
    // a point, so "100" stays.
    std::snprintf(buf, sizeof buf, "%.*f", std::max(0, digits - 1 - exponent), x);
    out = buf;
    if (out.find('.') != std::string::npos) {
      while (out.back() == '0')
        out.pop_back();
      if (out.back() == '.') out.pop_back();
    }
  } else {
    std::string s = buf;
    const size_t e = s.find('e');
    std::string mantissa = s.substr(0, e);
    if (mantissa.find('.') != std::string::npos) {
      while (mantissa.back() == '0')
        mantissa.pop_back();
      if (mantissa.back() == '.') mantissa.pop_back();
    }
    char expbuf[16];
    // The exponent here is written with as few digits as it needs ("E+20"), unlike ExponentText's
    // three.
    std::snprintf(expbuf, sizeof expbuf, "E%c%d", exponent < 0 ? '-' : '+', std::abs(exponent));
    out = mantissa + expbuf;
  }
  DropNegativeZero(out);
  UseDecimalChar(out);
  return out;
}

// Fixed notation with thousands separators ("," or "." opposite to the decimal character).
std::string NumberText(double x, int decimals) {
  std::string fixed = FixedText(x, decimals);
  // The non-finite words have no digits to group.
  if (fixed == "NAN" || fixed.find("INF") != std::string::npos) return fixed;
  const char thousands = g_decimal == '.' ? ',' : '.';
  size_t start = fixed[0] == '-' ? 1 : 0;
  size_t end = fixed.find(g_decimal);
  if (end == std::string::npos) end = fixed.size();
  std::string grouped;
  for (size_t i = start; i < end; ++i) {
    // A separator goes before each digit whose distance from the decimal character is a multiple
    // of three: "1234567.89" gets them before positions 1 and 4, giving "1,234,567.89".
    if (i > start && (end - i) % 3 == 0) grouped += thousands;
    grouped += fixed[i];
  }
  return fixed.substr(0, start) + grouped + fixed.substr(end);
}

// The power of ten of the leading digit of a validated number text ("0.001e2" gives -1).
long long DecimalOrder(std::string_view number) {
  const size_t e = number.find('e');
  long long exponent = 0;
  if (e != std::string_view::npos) {
    bool negative = false;
    for (size_t i = e + 1; i < number.size(); ++i) {
      if (number[i] == '-') negative = true;
      // Exponent digits stop accumulating once the value reaches 100000, keeping the sum bounded
      // for any length of input.
      if (number[i] >= '0' && number[i] <= '9' && exponent < 100000)
        exponent = exponent * 10 + (number[i] - '0');
    }
    if (negative) exponent = -exponent;
    number = number.substr(0, e);
  }
  const size_t point = std::min(number.find('.'), number.size());
  for (size_t i = 0; i < number.size(); ++i) {
    if (number[i] < '1' || number[i] > '9') continue;
    // Left of the point, the order is the digit's distance to the point minus one; right of it,
    // minus the distance. A text with no nonzero digit has order 0.
    const long long order =
        i < point ? static_cast<long long>(point - i) - 1 : -static_cast<long long>(i - point);
    return order + exponent;
  }
  return 0;
}

} // namespace

char DecimalChar() {
  return g_decimal;
}

void SetDecimalChar(char c) {
  if (c != '.' && c != ',') throw ElmkException(std::string("Invalid decimal character: ") + c);
  g_decimal = c;
}

char CsvSeparator() {
  // A "," decimal character would clash with a "," field separator.
  return g_decimal == '.' ? ',' : ';';
}

std::string Format(std::string_view pattern, std::initializer_list<FormatArg> args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  const FormatArg* arg = args.begin();
  // Arguments are used strictly in order; running out is a format error, while arguments beyond
  // those the pattern uses are ignored.
  auto next = [&]() -> const FormatArg& {
    if (arg == args.end()) BadFormat(pattern);
    return *arg++;
  };
  // A "*" width or precision must take an Integer argument, narrowed to int.
  auto nextInt = [&]() -> int {
    const FormatArg& a = next();
    if (a.kind() != FormatArg::Kind::Integer) BadFormat(pattern);
    return static_cast<int>(a.integer());
  };
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c != '%') {
      out += c;
      continue;
    }
    if (++i >= pattern.size()) BadFormat(pattern);
    if (pattern[i] == '%') {
      out += '%';
      continue;
    }
    Spec spec;
    if (pattern[i] == '-') {
      spec.left = true;
      ++i;
    }
    // "*" takes the next argument; digits are read with a cap of 100000. With neither, the value
    // is left as it was: -1 for the width, 0 for a precision after ".".
    auto readNumber = [&](int& value) {
      if (i < pattern.size() && pattern[i] == '*') {
        value = nextInt();
        ++i;
        return;
      }
      if (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9') {
        value = 0;
        while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9') {
          value = value * 10 + (pattern[i] - '0');
          if (value > 100000) BadFormat(pattern);
          ++i;
        }
      }
    };
    readNumber(spec.width);
    // A negative starred width left-aligns, like printf; a starred -1 cannot be told from "no
    // width" and stays without padding.
    if (spec.width < 0 && spec.width != -1) {
      spec.left = true;
      spec.width = -spec.width;
    }
    if (i < pattern.size() && pattern[i] == '.') {
      ++i;
      spec.precision = 0;
      readNumber(spec.precision);
    }
    if (i >= pattern.size()) BadFormat(pattern);
    // The conversion letter is case-insensitive: "%E" works like "%e", and "%x" always writes
    // uppercase hex.
    spec.type = static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[i])));
    const FormatArg& a = next();
    std::string text;
    switch (spec.type) {
    case 'd':
    case 'u': {
      if (a.kind() != FormatArg::Kind::Integer) BadFormat(pattern);
      long long v = a.integer();
      // A negative "%u" value is read as 32-bit unsigned: -1 gives 4294967295.
      if (spec.type == 'u' && v < 0) v = static_cast<long long>(static_cast<std::uint32_t>(v));
      // The precision pads the digits, not the sign, with zeros: "%.3d" of -7 gives "-007".
      std::string digits = std::to_string(v < 0 ? -v : v);
      if (spec.precision > 0 && static_cast<int>(digits.size()) < spec.precision)
        digits.insert(0, spec.precision - digits.size(), '0');
      text = (v < 0 ? "-" : "") + digits;
      break;
    }
    case 'x': {
      if (a.kind() != FormatArg::Kind::Integer) BadFormat(pattern);
      char buf[32];
      // A negative value is written as its 64-bit two's complement.
      std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(a.integer()));
      text = buf;
      if (spec.precision > 0 && static_cast<int>(text.size()) < spec.precision)
        text.insert(0, spec.precision - text.size(), '0');
      break;
    }
    case 's': {
      if (a.kind() != FormatArg::Kind::Text) BadFormat(pattern);
      const std::string_view shown =
          spec.precision >= 0 ? FirstCharacters(a.text(), spec.precision) : a.text();
      AppendPadded(out, shown, spec.left, spec.width);
      // Text is padded here directly, so the shared padding step below is skipped.
      continue;
    }
    case 'f':
    case 'e':
    case 'g':
    case 'n': {
      if (a.kind() != FormatArg::Kind::Real) BadFormat(pattern);
      const double x = a.real();
      // Defaults: 2 decimals for f and n, 15 significant digits for e and g.
      if (spec.type == 'f') text = FixedText(x, spec.precision < 0 ? 2 : spec.precision);
      if (spec.type == 'n') text = NumberText(x, spec.precision < 0 ? 2 : spec.precision);
      if (spec.type == 'e') text = ExponentText(x, spec.precision < 0 ? 15 : spec.precision);
      if (spec.type == 'g') text = GeneralText(x, spec.precision < 0 ? 15 : spec.precision);
      break;
    }
    default:
      BadFormat(pattern);
    }
    // Padding is always with spaces; there is no zero-fill flag.
    AppendPadded(out, text, spec.left, spec.width);
  }
  return out;
}

bool TryParseDouble(std::string_view text, double& value) {
  size_t b = 0, e = text.size();
  // Bytes up to ' ' (controls and space) count as blanks at both ends.
  while (b < e && static_cast<unsigned char>(text[b]) <= ' ')
    ++b;
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ')
    --e;
  // Each accepted input character becomes at most one byte in buf, so the 400-character cap keeps
  // n within its 416 bytes.
  if (b == e || e - b > 400) return false;
  // Validate the grammar ourselves: sign, digits, one decimal character, exponent.
  char buf[416];
  size_t n = 0;
  size_t i = b;
  // from_chars takes no leading '+', so it is dropped; an exponent's sign is copied as it is.
  if (text[i] == '+' || text[i] == '-') {
    if (text[i] == '-') buf[n++] = '-';
    ++i;
  }
  size_t mantissaDigits = 0;
  while (i < e && text[i] >= '0' && text[i] <= '9') {
    buf[n++] = text[i++];
    ++mantissaDigits;
  }
  // Only g_decimal is accepted as the point ("1.5" fails when it is ','), and it is written as '.'
  // for from_chars; "5." and ".5" pass, "." alone does not.
  if (i < e && text[i] == g_decimal) {
    buf[n++] = '.';
    ++i;
    while (i < e && text[i] >= '0' && text[i] <= '9') {
      buf[n++] = text[i++];
      ++mantissaDigits;
    }
  }
  if (mantissaDigits == 0) return false;
  if (i < e && (text[i] == 'e' || text[i] == 'E')) {
    buf[n++] = 'e';
    ++i;
    if (i < e && (text[i] == '+' || text[i] == '-')) buf[n++] = text[i++];
    size_t expDigits = 0;
    while (i < e && text[i] >= '0' && text[i] <= '9') {
      buf[n++] = text[i++];
      ++expDigits;
    }
    if (expDigits == 0) return false;
  }
  if (i != e) return false;
  double v = 0;
  const auto result = std::from_chars(buf, buf + n, v);
  // Out of range with the whole text consumed is underflow when the leading digit's order is
  // negative: "1e-400" (order -400) gives 0.0, while "1e400" is refused below.
  if (result.ec == std::errc::result_out_of_range && result.ptr == buf + n &&
      DecimalOrder(std::string_view(buf, n)) < 0) {
    value = 0.0; // too small for a double: zero, not an error
    return true;
  }
  // value is left unchanged on every failure.
  if (result.ec != std::errc() || result.ptr != buf + n || !std::isfinite(v)) return false;
  value = v;
  return true;
}

std::string InvalidFloatMessage(std::string_view text) {
  std::string message = "'";
  // At most 200 bytes of the input are quoted.
  message.append(text.substr(0, 200));
  message.append("' is not a valid floating point value");
  return message;
}

double ParseDouble(std::string_view text) {
  double v = 0;
  if (!TryParseDouble(text, v)) throw ElmkException(InvalidFloatMessage(text));
  return v;
}

bool TryParseInt(std::string_view text, std::int32_t& value) {
  size_t b = 0, e = text.size();
  while (b < e && static_cast<unsigned char>(text[b]) <= ' ')
    ++b;
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ')
    --e;
  if (b == e) return false;
  // from_chars accepts '-' but not '+', so one leading '+' is skipped here and "++5" and "+-5" are
  // refused on the next line; out-of-range values and trailing characters make from_chars fail.
  if (text[b] == '+') ++b;
  if (b == e || text[b] == '+' || (text[b] == '-' && b > 0 && text[b - 1] == '+')) return false;
  std::int32_t v = 0;
  const auto result = std::from_chars(text.data() + b, text.data() + e, v);
  if (result.ec != std::errc() || result.ptr != text.data() + e) return false;
  value = v;
  return true;
}

double RoundHalfEven(double x) {
  // In the default rounding mode nearbyint rounds halves to even: 2.5 gives 2, 3.5 gives 4.
  return std::nearbyint(x);
}

std::int32_t RoundToInt32(double x) {
  const double r = RoundHalfEven(x);
  // Written as a negated test so that NaN, which fails every comparison, is also refused.
  if (!(r >= std::numeric_limits<std::int32_t>::min() &&
        r <= std::numeric_limits<std::int32_t>::max()))
    throw ElmkException(Format("Value out of integer range: %g", {x}));
  return static_cast<std::int32_t>(r);
}

std::string FormatFixedDot(double x, int width, int decimals) {
  std::string out;
  AppendFixedDot(out, x, width, decimals);
  return out;
}

void AppendExponent(std::string& out, double x, int digits) {
  if (const char* word = NonFiniteWord(x)) {
    out += word;
    return;
  }
  char buf[kExponentRoom];
  out.append(buf, ExponentChars(buf, x, digits, g_decimal));
}

namespace {

void AppendFixedIn(std::string& out, double x, int width, int decimals, char decimalChar) {
  if (const char* word = NonFiniteWord(x)) {
    // Non-finite values appear as right-aligned words.
    AppendPadded(out, word, false, width);
    return;
  }
  char buf[kFixedRoom];
  const size_t length = FixedChars(buf, x, decimals, decimalChar);
  if (width > 0 && length < static_cast<size_t>(width)) out.append(width - length, ' ');
  out.append(buf, length);
}

} // namespace

void AppendFixed(std::string& out, double x, int width, int decimals) {
  // Negative widths and decimals go through Format: a width of -8 left-aligns in 8 columns,
  // negative decimals give the default 2.
  if (width < 0 || decimals < 0) {
    out += Format("%*.*f", {width, decimals, x}); // Format's own rules for these
    return;
  }
  AppendFixedIn(out, x, width, decimals, g_decimal);
}

void AppendFixedDot(std::string& out, double x, int width, int decimals) {
  // Negative decimals become 0 here rather than the default 2 that AppendFixed gives them.
  AppendFixedIn(out, x, width, std::max(decimals, 0), '.');
}

} // namespace plexwarp
