/*
 * Reads one integer matrix for ReadLinkMatrix. LinkReader takes the first header line, checks its
 * four fields, passes over any row and column label blocks, then pulls values token by token
 * across lines until rows times columns have been read. All values are kept in a vector before the
 * Tmatrix is made, so a failure leaves no matrix.
 */
#include "io/link_reader.h"

#include <string_view>
#include <vector>

#include "core/exception.h"
#include "core/number_format.h"
#include "io/line_parsing.h"
#include "io/tbl_header.h"

namespace plexwarp {

namespace {

// A number written with "." whatever the program's decimal character is.
bool TryParseDotDouble(std::string_view token, double& value) {
  const char decimal = DecimalChar();
  if (decimal == '.') return TryParseDouble(token, value);
  // A token that already holds the program's decimal character is refused, so with a comma decimal
  // "1,5" fails instead of being read as 1.5.
  if (token.find(decimal) != std::string_view::npos) return false;
  std::string local(token);
  for (char& c : local)
    if (c == '.') c = decimal;
  return TryParseDouble(local, value);
}

class LinkReader {
public:
  LinkReader(TextFile& file, const std::string& label, int expectedColumns, const WorkPump& pump)
      : file_(file), label_(label), expected_(expectedColumns), pump_(pump) {}

  std::unique_ptr<Tmatrix> Run();

private:
  std::string FindHeader();
  void SkipLabelBlock(int count, const char* what);
  std::int32_t ReadValue(int i, int j);

  TextFile& file_;
  // Held by reference: the caller's label must outlive the reader, as it does inside
  // ReadLinkMatrix.
  const std::string& label_;
  int expected_;
  const WorkPump& pump_;
  // Views into the last line read; next_ indexes the next unused one, so values may be spread over
  // lines in any layout.
  std::vector<std::string_view> tokens_;
  std::size_t next_ = 0;
};

std::string LinkReader::FindHeader() {
  for (;;) {
    if (file_.Eof()) throw ElmkException(label_ + ": no header line found in the file.");
    const std::string_view line = file_.ReadLine();
    if (line.empty() || line[0] == '"' || line[0] == '\'') continue;
    return std::string(line);
  }
}

// The labels of a label block are not kept; the block only has to be passed over.
void LinkReader::SkipLabelBlock(int count, const char* what) {
  int seen = 0;
  while (seen < count) {
    if (file_.Eof()) throw ElmkException(label_ + ": End of file reading " + what + " labels.");
    // Counts tokens, not lines: several labels may share a line, and a line with more tokens than
    // still needed ends the block.
    seen += CountLineTokens(file_.ReadLine());
  }
}

std::int32_t LinkReader::ReadValue(int i, int j) {
  while (next_ >= tokens_.size()) {
    if (file_.Eof())
      throw ElmkException(label_ + Format(": EOF in trying to read row %d, column %d.", {i, j}));
    SplitViews(file_.ReadLine(), tokens_);
    next_ = 0;
  }
  double value = 0;
  if (TryParseDotDouble(tokens_[next_++], value)) {
    const double rounded = RoundHalfEven(value);
    // NaN or a value such as 3e9 fails this range check and gets the matrix message.
    if (rounded >= -2147483648.0 && rounded <= 2147483647.0)
      return static_cast<std::int32_t>(rounded);
  }
  throw ElmkException(label_ + Format(": Error in reading mxtrix[%d,%d]", {i, j}));
}

std::unique_ptr<Tmatrix> LinkReader::Run() {
  const std::string header = FindHeader();
  // All four fields are taken first: each missing one is warned about before a check fails.
  std::string fields[4];
  for (int k = 0; k < 4; ++k)
    fields[k] = ParamToken(header, k + 1, pump_);
  // Compared as text, so "01" or "1.0" is refused.
  if (fields[0] != "1") throw ElmkException(label_ + ": Must be Tabulon matrix type = 1");
  char rowLetter = 0, colLetter = 0;
  const int rows = TblCount(fields[1], "L", rowLetter);
  const int columns = TblCount(fields[2], "L", colLetter);
  if (columns != expected_)
    throw ElmkException(label_ +
                        Format(" file must have just %d columns - not %d.", {expected_, columns}));
  if (fields[3] != "0") throw ElmkException("No misssing values permitted.");
  CheckTblCounts(label_, rows, columns);
  if (rowLetter) SkipLabelBlock(rows, "row");
  if (colLetter) SkipLabelBlock(columns, "column");
  // The values are gathered before the matrix is made: a row count larger than the file ends
  // with the end-of-file message instead of reserving room for it.
  std::vector<std::int32_t> values;
  // The product is taken in 64 bits, so 100000 rows by 100000 columns cannot overflow int.
  values.reserve(TblRoom(static_cast<long long>(rows) * columns, file_.Remaining()));
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= columns; ++j)
      values.push_back(ReadValue(i, j));
  auto matrix = std::make_unique<Tmatrix>(label_ + " matrix", Tkind::Rectangular, rows, columns);
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= columns; ++j)
      matrix->Putij(i, j, values[static_cast<std::size_t>(i - 1) * columns + (j - 1)]);
  return matrix;
}

} // namespace

bool ReadLinkMatrix(TextFile& file, std::unique_ptr<Tmatrix>& matrix, const std::string& label,
                    int expectedColumns, const WorkPump& pump) {
  // Emptied first, so an exception from Run leaves matrix absent.
  matrix.reset();
  if (file.Eof()) return false;
  matrix = LinkReader(file, label, expectedColumns, pump).Run();
  return true;
}

} // namespace plexwarp
