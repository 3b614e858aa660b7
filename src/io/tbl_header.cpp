/*
 * Parses and checks the count and flag fields of a TBL header, and bounds how much memory a
 * header's counts may reserve.
 */
#include "io/tbl_header.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "core/exception.h"
#include "core/number_format.h"

namespace plexwarp {

int TblInt(std::string_view text) {
  std::int32_t value = 0;
  if (!TryParseInt(text, value))
    throw ElmkException("'" + std::string(text.substr(0, 200)) + "' is not a valid integer value");
  return value;
}

int TblCount(std::string_view field, std::string_view letters, char& letter) {
  letter = 0;
  // The letter is stripped only from fields longer than one character, so "12l" gives 12 and 'L',
  // while a lone "L" reaches TblInt and fails.
  if (field.size() > 1) {
    const char last = static_cast<char>(std::toupper(static_cast<unsigned char>(field.back())));
    if (letters.find(last) != std::string_view::npos) {
      letter = last;
      field.remove_suffix(1);
    }
  }
  return TblInt(field);
}

void CheckTblCounts(const std::string& what, int rows, int columns) {
  if (rows < 0 || columns < 0)
    throw ElmkException(what + Format(": invalid size (%d rows, %d columns).", {rows, columns}));
}

std::size_t TblRoom(long long count, std::size_t bytesLeft) {
  // Each value needs at least one byte and a separator, so bytesLeft / 2 + 1 values fit at most;
  // with 10 bytes left and count 1000 the result is 6.
  const auto capacity = static_cast<long long>(bytesLeft / 2 + 1);
  return static_cast<std::size_t>(std::min(count, capacity));
}

} // namespace plexwarp
