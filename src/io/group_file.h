#pragma once
// The group file: which group each specimen of the data belongs to; and the covariate file, a
// number per specimen in the same layouts. Two layouts, told apart by the file's lines:
//   - one group name per line, in the order of the specimens;
//   - "identifier<TAB>group" or "identifier,group" per line, in any order, every specimen once;
//     in a file whose first line has a semicolon before any comma and no tab (what a spreadsheet
//     with the decimal comma saves) "identifier;group".
// A first line whose identifier is none of the data's is a header and is passed over when its
// group field is a header word ("group", "groups", "class", "category", "population",
// "species", "sex", any letter case) or the next line starts with an identifier of the data
// ("id,groupe"). After a header of three fields or more, as in the program's score tables
// ("identifier","group","RW1",...: io/score_table.h), every line is a row of that table: its
// fields are split at every separator outside double quotes and the group is the second one.
// Otherwise a line splits at its first tab, else at its first comma (at its first semicolon in a
// semicolon-separated file), and the group is the rest of the line; a name with a comma
// therefore needs the tab layout. Fields are trimmed; a field in double quotes loses them (""
// inside stands for one quote). Blank lines at the end of the file are passed over, blank lines
// before that are lines without a group name. The text is UTF-8 when valid, else Windows-1252,
// with LF, CR LF or CR line ends (TextFile).
#include <string>
#include <vector>

#include "io/text_file.h"

namespace plexwarp {

// The group name of every specimen (one per identifier, in the identifiers' order). Raises
// ElmkException with a message that names the line ("line 7: ...") for a line without a group
// name, an identifier not in the data, an identifier given twice, and a file with too few or
// too many lines for the specimens.
std::vector<std::string> ReadGroupFile(TextFile& file, const std::vector<std::string>& identifiers);

// The number of every specimen, in the identifiers' order. The numbers are in fixed or exponent
// notation with the program's decimal character (a single-column line that is a number with a
// decimal comma is no pair). A first pair line whose identifier is none of the data's and whose
// value is no number is a header. Raises ElmkException naming the line ("Covariate file, line 7:
// ...") for the faults of the group file and for a value that is missing, no number, or not
// finite (NaN, inf); and naming the lines for a variable with one value for every specimen.
// With a name, it receives the header's name of the value column ("age" of "specimen,age"),
// empty when the file has no header.
std::vector<double> ReadCovariateFile(TextFile& file, const std::vector<std::string>& identifiers,
                                      std::string* name = nullptr);

} // namespace plexwarp
