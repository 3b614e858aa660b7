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

// Refuses negative counts; `what` opens the message. Counts larger than the file are read as far
// as the file goes and end with the reader's end-of-file message.
void CheckTblCounts(const std::string& what, int rows, int columns);

// How many values to reserve room for: `count`, or fewer when the rest of the file cannot hold
// that many (each value takes at least one byte and a separator).
std::size_t TblRoom(long long count, std::size_t bytesLeft);

} // namespace plexwarp
