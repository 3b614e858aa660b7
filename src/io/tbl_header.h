#pragma once
// Pieces of a TBL header line that the matrix reader and the link reader share.
#include <cstddef>
#include <string>
#include <string_view>

namespace plexwarp {

// A count or flag of the header: a signed decimal integer, else the integer conversion error
// "'text' is not a valid integer value".
int TblInt(std::string_view text);

// A row or column count with its optional trailing label letter removed. `letters` lists the
// letters allowed (upper case; the lower case is accepted as well); the letter found is stored
// upper-cased in `letter` (0 when none). The letter counts only after at least one digit.
int TblCount(std::string_view field, std::string_view letters, char& letter);

// Refuses negative counts and counts that the rest of the file cannot hold (every value and
// every label of a row takes at least one byte), before anything is allocated for them.
// `what` opens the message.
void CheckTblCounts(const std::string& what, int rows, int columns, int labelsPerRow,
                    std::size_t bytesLeft);

} // namespace plexwarp
