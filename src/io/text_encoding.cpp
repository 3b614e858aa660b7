/*
 * Checks whether bytes are well-formed UTF-8 and converts Windows-1252 bytes to UTF-8. DecodeText
 * drops a leading byte-order mark and returns valid UTF-8 unchanged. Any other input is re-encoded
 * byte by byte through Windows1252Character and AppendUtf8.
 */
#include "io/text_encoding.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace plexwarp {

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

bool IsContinuation(unsigned char byte) {
  // Continuation bytes have the form 10xxxxxx.
  return (byte & 0xC0) == 0x80;
}

} // namespace

bool IsValidUtf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  std::size_t i = 0;
  while (i < size) {
    // Plain ASCII, the bulk of every data file, eight bytes at a time.
    std::uint64_t word;
    // Testing size - i instead of i + 8 cannot overflow, and memcpy reads unaligned words; a high
    // bit in any of the eight bytes falls through to the byte-by-byte checks.
    while (size - i >= sizeof word) {
      std::memcpy(&word, p + i, sizeof word);
      if (word & 0x8080808080808080ULL) break;
      i += sizeof word;
    }
    if (i == size) break;
    const unsigned char lead = p[i];
    // Also covers ASCII bytes in the tail shorter than a word, and the ASCII bytes of a word that
    // held a high bit.
    if (lead < 0x80) {
      ++i;
      continue;
    }
    // The length of the sequence and the range its second byte must lie in (which rules out
    // overlong forms, surrogates and characters beyond U+10FFFF).
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF;
    // Leads 0x80..0xC1 (stray continuations and overlong two-byte forms) and 0xF5 and above all
    // reach the final else and fail.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      // E0 needs A0 or more to exclude overlong forms, ED allows at most 9F to exclude surrogates,
      // F0 needs 90 or more, and F4 allows at most 8F to stop at U+10FFFF.
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text fails.
    if (size - i < length) return false;
    if (p[i + 1] < low || p[i + 1] > high) return false;
    for (std::size_t k = 2; k < length; ++k)
      if (!IsContinuation(p[i + k])) return false;
    i += length;
  }
  return true;
}

char32_t Windows1252Character(unsigned char byte) {
  // Windows-1252 differs from ISO Latin-1 only in 0x80..0x9F.
  static constexpr std::array<char16_t, 32> kHigh = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  // Bytes 0x80..0x9F index the table at byte - 0x80; every other byte is its own code point.
  if (byte >= 0x80 && byte < 0xA0) return kHigh[byte - 0x80];
  return byte;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // For example, U+00E9 is below 0x800, so it becomes 0xC3 and then 0xA9.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  // Each byte becomes one to three bytes; the extra eighth avoids growth for mostly ASCII text.
  out.reserve(bytes.size() + bytes.size() / 8);
  for (const char c : bytes)
    AppendUtf8(out, Windows1252Character(static_cast<unsigned char>(c)));
  return out;
}

std::string DecodeText(std::string bytes) {
  // The mark is removed before validation, so a file that is the mark alone yields empty text.
  if (std::string_view(bytes).starts_with(kUtf8ByteOrderMark))
    bytes.erase(0, kUtf8ByteOrderMark.size());
  if (IsValidUtf8(bytes)) return bytes;
  return Windows1252ToUtf8(bytes);
}

} // namespace plexwarp
