/*
 * Writes a score matrix as a delimited text table through SafeFileWriter, so a failed save leaves
 * the earlier file untouched. The sizes are checked first. Then come the quoted header row and one
 * row per specimen, with its identifier and group followed by its scores in exponent form. Commit
 * runs last.
 */
#include "io/score_table.h"

#include "core/exception.h"
#include "core/number_format.h"
#include "io/safe_file_writer.h"

namespace plexwarp {

namespace {

// The field is built whole and written with one Write call, so FlushIfFull runs once per field;
// each quote is doubled, so a"b becomes "a""b".
void WriteQuoted(SafeFileWriter& out, const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  out.Write(quoted + "\"");
}

} // namespace

void SaveScoreTable(const Tmatrix& scores, const std::vector<std::string>& identifiers,
                    const std::vector<std::string>& groups,
                    const std::vector<std::string>& columnNames, const std::string& fileName) {
  const auto rows = static_cast<size_t>(scores.nRows());
  // The sizes are checked before the SafeFileWriter exists, so a mismatch throws without creating
  // any temporary file.
  if (identifiers.size() != rows || groups.size() != rows ||
      columnNames.size() != static_cast<size_t>(scores.nCols()))
    throw ElmkException(Format("The score table of %s does not fit: %d rows, %d identifiers, %d "
                               "groups, %d columns, %d column names.",
                               {fileName, scores.nRows(), static_cast<int>(identifiers.size()),
                                static_cast<int>(groups.size()), scores.nCols(),
                                static_cast<int>(columnNames.size())}));
  const char separator = CsvSeparator();
  SafeFileWriter out(fileName);
  WriteQuoted(out, "identifier");
  out.Write(separator);
  WriteQuoted(out, "group");
  for (const std::string& name : columnNames) {
    out.Write(separator);
    WriteQuoted(out, name);
  }
  out.WriteLine();
  // Tmatrix indices start at 1 and the vectors at 0, hence i - 1.
  for (int i = 1; i <= scores.nRows(); ++i) {
    WriteQuoted(out, identifiers[static_cast<size_t>(i - 1)]);
    out.Write(separator);
    WriteQuoted(out, groups[static_cast<size_t>(i - 1)]);
    for (int j = 1; j <= scores.nCols(); ++j) {
      out.Write(separator);
      out.WriteExponent(scores.Getij(i, j));
    }
    out.WriteLine();
  }
  // Any exception before this line destroys out without Commit, which removes the temporary file
  // and keeps the old target.
  out.Commit();
}

} // namespace plexwarp
