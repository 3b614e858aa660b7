#pragma once
// Scores of the specimens as a table that R reads with read.csv (or read.csv2) and nothing else:
// a header row, then one row per specimen whose first two columns are its identifier and its
// group. The separator and the decimal character are the program's (number_format.h): with the
// "." decimal character the fields are separated by "," (read.csv), with "," by ";" (read.csv2),
// so a decimal comma never splits a number. Text fields are always in double quotes (a quote
// inside is doubled), numbers are in exponent notation.
#include <string>
#include <vector>

#include "core/matrix.h"

namespace plexwarp {

// Writes the table: identifiers and groups have one entry per row of scores (an empty group for
// specimens without one), columnNames one per column. Raises ElmkException for mismatched sizes
// (before the disk is touched) and for a failed write (the previous file stays).
void SaveScoreTable(const Tmatrix& scores, const std::vector<std::string>& identifiers,
                    const std::vector<std::string>& groups,
                    const std::vector<std::string>& columnNames, const std::string& fileName);

} // namespace plexwarp
