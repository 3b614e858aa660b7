#include "io/tbl_header.h"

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
  if (field.size() > 1) {
    const char last = static_cast<char>(std::toupper(static_cast<unsigned char>(field.back())));
    if (letters.find(last) != std::string_view::npos) {
      letter = last;
      field.remove_suffix(1);
    }
  }
  return TblInt(field);
}

void CheckTblCounts(const std::string& what, int rows, int columns, int labelsPerRow,
                    std::size_t bytesLeft) {
  if (rows < 0 || columns < 0)
    throw ElmkException(what + Format(": invalid size (%d rows, %d columns).", {rows, columns}));
  // Both factors are below 2^31, so the product fits.
  const long long perRow = static_cast<long long>(columns) + labelsPerRow;
  if (static_cast<long long>(rows) * perRow > static_cast<long long>(bytesLeft))
    throw ElmkException(
        what + Format(": %d rows of %d values announced,\nmore than the %d bytes left in the file "
                      "can hold.",
                      {rows, perRow, static_cast<long long>(bytesLeft)}));
}

} // namespace plexwarp
