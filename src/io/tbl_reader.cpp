/*
 * Reads a TBL matrix into text cells. FindHeader skips blank and comment lines and returns the
 * header. ReadHeader sets the counts, the missing-value fields, DIM= and the row-label mode.
 * Optional row-label and column-label blocks follow, and then ReadRow adds rows × columns cells to
 * the matrix pool. Split fills tokens_, and next_ is the cursor that ReadRow and NextTokenLine
 * share; a row's values may span several lines, but each row begins on a new line.
 */
#include "io/tbl_reader.h"

#include <cctype>

#include "core/exception.h"
#include "core/number_format.h"
#include "io/line_parsing.h"
#include "io/tbl_header.h"

namespace plexwarp {

std::string_view TblMatrix::Cell(int i, int j) const {
  if (i < 1 || i > rows || j < 1 || j > columns)
    ThrowOutOfBounds(Format("TblMatrix.Cell: %d %d", {i, j}));
  // Cells are stored in row order: with 3 columns, cell (2, 1) has k = 3 and runs from ends_[2] to
  // ends_[3].
  const std::size_t k = static_cast<std::size_t>(i - 1) * columns + (j - 1);
  // This guards cells within the header counts that have not been added yet.
  if (k >= ends_.size()) ThrowOutOfBounds(Format("TblMatrix.Cell: %d %d", {i, j}));
  const std::size_t begin = k == 0 ? 0 : ends_[k - 1];
  return std::string_view(pool_).substr(begin, ends_[k] - begin);
}

void TblMatrix::AddCell(std::string_view text) {
  pool_.append(text);
  // The cell's position comes only from the order of the calls, so cells must be added row by row.
  ends_.push_back(pool_.size());
}

namespace {

// Block takes all row labels in a block after the header (L), Begin takes the first token of the
// row (B), and End takes the token after the row's values (E).
enum class RowLabelMode { None, Block, Begin, End };

// Run pumps before reading rows 200, 400 and so on.
constexpr int kRowsPerPump = 200;

bool StartsWithLm(std::string_view line) {
  return line.size() >= 2 && std::toupper(static_cast<unsigned char>(line[0])) == 'L' &&
         std::toupper(static_cast<unsigned char>(line[1])) == 'M';
}

// Empty, or exactly one blank.
bool IsEmptyLine(std::string_view line) {
  return line.empty() || line == " ";
}

class TblMatrixReader {
public:
  TblMatrixReader(TextFile& file, TblMatrix& m, const WorkPump& pump)
      : file_(file), m_(m), pump_(pump) {}

  void Run();

private:
  std::string_view FindHeader();
  void ReadHeader(std::string_view line);
  void ReadLabelBlock(TLabels& labels, int count, const char* endOfFileMessage);
  void ReadRow(int i);
  // Moves to the next line holding tokens; false at the end of the file. Empty lines are
  // passed over; a line of blanks only cannot be part of a row and fails.
  bool NextTokenLine(int row);
  int Split(std::string_view line);

  TextFile& file_;
  TblMatrix& m_;
  const WorkPump& pump_;
  RowLabelMode mode_ = RowLabelMode::None;
  std::vector<std::string_view> tokens_;
  std::vector<std::string> quoted_;
  std::size_t next_ = 0; // next token of the current line
};

// Quoted tokens need the full token rules; plain lines are split without allocating.
int TblMatrixReader::Split(std::string_view line) {
  next_ = 0;
  if (line.find('"') == std::string_view::npos) return SplitViews(line, tokens_);
  SplitLine(line, ' ', quoted_);
  // tokens_ then views strings in quoted_, which the next Split overwrites, so a token must be
  // copied before the next Split.
  tokens_.assign(quoted_.begin(), quoted_.end());
  return static_cast<int>(tokens_.size());
}

std::string_view TblMatrixReader::FindHeader() {
  bool first = true;
  for (;;) {
    // A file holding only blank and comment lines also ends here.
    if (file_.Eof()) throw ElmkException("Empty file");
    const std::string_view line = file_.ReadLine();
    // Only the file's first physical line is checked, even if it is blank.
    if (first && StartsWithLm(line))
      throw ElmkException("Wrong format, perhaps this is a lmk file?");
    first = false;
    // Lines starting with " or ' before the header are comments.
    if (IsEmptyLine(line) || line[0] == '"' || line[0] == '\'') continue;
    return line;
  }
}

void TblMatrixReader::ReadHeader(std::string_view line) {
  const int n = Split(line);
  if (n < 4) throw ElmkException("Bad format for TBL header line.");
  if (tokens_[0] != "1") throw ElmkException("Must be Tabulon matrix type = 1");
  char rowLetter = 0, colLetter = 0;
  // For example, "1 5L 6 0 DIM=3" gives 5 rows in Block mode, 6 columns, missing flag 0 and 3
  // dimensions.
  m_.rows = TblCount(tokens_[1], "LBE", rowLetter);
  mode_ = rowLetter == 'L'   ? RowLabelMode::Block
          : rowLetter == 'B' ? RowLabelMode::Begin
          : rowLetter == 'E' ? RowLabelMode::End
                             : RowLabelMode::None;
  m_.columns = TblCount(tokens_[2], "L", colLetter);
  m_.missingFlag = TblInt(tokens_[3]);
  int next = 4;
  // Any nonzero flag needs a fifth token as the code, and DIM= is then looked for after it.
  if (m_.missingFlag != 0) {
    if (n < 5) throw ElmkException("Missing value code must be provided.");
    m_.missingCode = std::string(tokens_[4]);
    next = 5;
  }
  // DIM= is recognised in any letter case, and only at this single position; later tokens are
  // ignored.
  if (n > next && tokens_[next].size() >= 4) {
    std::string key(tokens_[next].substr(0, 4));
    for (char& c : key)
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (key == "DIM=") m_.dimensions = TblInt(tokens_[next].substr(4));
  }
  CheckTblCounts("TBL header line", m_.rows, m_.columns);
  // Label lists are created only after the counts have been checked.
  if (mode_ != RowLabelMode::None) m_.rowLabels = std::make_unique<TLabels>();
  if (colLetter) m_.colLabels = std::make_unique<TLabels>();
}

void TblMatrixReader::ReadLabelBlock(TLabels& labels, int count, const char* endOfFileMessage) {
  // Labels are taken one whole line at a time until at least count are held, so tokens beyond
  // count on the last line are kept as well; empty lines add nothing.
  while (static_cast<int>(labels.size()) < count) {
    if (file_.Eof()) throw ElmkException(endOfFileMessage);
    Split(file_.ReadLine());
    for (std::string_view token : tokens_)
      labels.emplace_back(token);
  }
}

bool TblMatrixReader::NextTokenLine(int row) {
  for (;;) {
    if (file_.Eof()) return false;
    const std::string_view line = file_.ReadLine();
    if (IsEmptyLine(line)) continue;
    if (Split(line) == 0)
      throw ElmkException(Format("Line of blanks only among the values of row %d.", {row}));
    return true;
  }
}

void TblMatrixReader::ReadRow(int i) {
  // Every row starts on a new line.
  if (!NextTokenLine(i)) throw ElmkException(Format("End of file reading row %d.", {i}));
  // In Begin mode the label is the first token of the row's first line.
  if (mode_ == RowLabelMode::Begin) m_.rowLabels->emplace_back(tokens_[next_++]);
  // A cell holding only the decimal character is missing: it is stored as missingCode (with the
  // default code, "." becomes "9999") and sets missingFlag.
  const std::string marker(1, DecimalChar());
  for (int j = 1; j <= m_.columns; ++j) {
    // A row's values may continue on the following lines.
    while (next_ >= tokens_.size())
      if (!NextTokenLine(i)) throw ElmkException(Format("End of file reading row %d.", {i}));
    std::string_view token = tokens_[next_++];
    if (token == marker) {
      m_.missingFlag = 1;
      token = m_.missingCode;
    }
    double value = 0;
    // The value is parsed only to check it; the cell keeps the token text.
    if (!TryParseDouble(token, value))
      throw ElmkException(
          Format("Invalid data value (%s) for row %d, column %d", {token.substr(0, 200), i, j}));
    m_.AddCell(token);
  }
  if (mode_ == RowLabelMode::End) {
    // In End mode the label may be on the next line after the last value.
    while (next_ >= tokens_.size())
      if (!NextTokenLine(i))
        throw ElmkException(Format("End of file reading end label for row %d.", {i}));
    m_.rowLabels->emplace_back(tokens_[next_++]);
  }
  // Tokens left on the row's last line are ignored.
  next_ = tokens_.size();
}

void TblMatrixReader::Run() {
  ReadHeader(FindHeader());
  if (mode_ == RowLabelMode::Block)
    ReadLabelBlock(*m_.rowLabels, m_.rows, "End of file reading row labels.");
  if (m_.colLabels) ReadLabelBlock(*m_.colLabels, m_.columns, "End of file reading column labels.");
  // The product is computed in long long so it cannot overflow int, and TblRoom caps it so that
  // huge header counts in a small file do not reserve huge memory.
  m_.ReserveCells(TblRoom(static_cast<long long>(m_.rows) * m_.columns, file_.Remaining()));
  for (int i = 1; i <= m_.rows; ++i) {
    if (i % kRowsPerPump == 0) pump_.Pump();
    ReadRow(i);
  }
}

} // namespace

bool ReadTblMatrix(TextFile& file, TblMatrix& matrix, const WorkPump& pump) {
  // The matrix is reset first so that no labels or cells from earlier use remain; if reading
  // throws, it holds what was read so far.
  matrix = TblMatrix();
  TblMatrixReader(file, matrix, pump).Run();
  return true;
}

} // namespace plexwarp
