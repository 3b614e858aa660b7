#include "io/lmk_reader.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/exception.h"
#include "core/number_format.h"
#include "core/ui_hooks.h"
#include "io/line_parsing.h"

namespace plexwarp {

namespace {

// A count field that is empty or -1 ends the read without a message.
struct SilentFailure {};

// Counts are refused when the rest of the file cannot hold them even at the least possible
// size (a line of one character and its line end, a radius of one digit and a blank), before
// anything is allocated. Malformed lines then still get their own messages.
constexpr std::int64_t kLine = 2;
constexpr std::int64_t kRadiusValue = 2;
constexpr std::int64_t kChainCode = 1;

// A number of a block; text that is no number fails with the parser's message and the hint.
// The hint is a view: it is called for every coordinate, and building a string for it each
// time would allocate twice per point.
double ParseWithHint(std::string_view token, std::string_view hint) {
  double v = 0;
  if (!TryParseDouble(token, v)) throw ElmkException(InvalidFloatMessage(token).append(hint));
  return v;
}

std::int32_t RoundWithHint(std::string_view token, std::string_view hint) {
  return RoundToInt32(ParseWithHint(token, hint));
}

// A data line quoted in a message: a line of megabytes would bury the message itself.
std::string Quoted(std::string_view line) {
  return std::string(line.substr(0, 200));
}

const char* const kCoordinatesHint = "\nBad decimal character in coordinates?";

class LmkReader {
public:
  LmkReader(TextFile& file, TdataList* data) : file_(file), data_(data) {}

  // Reads the file; the first specimen read stays in first_ (reference mode).
  bool Run();

  std::unique_ptr<TSpecimen> first_;

private:
  void ReadSpecimenStart(bool threeD);
  void ReadCurves();
  void ReadOutlines();
  void ReadOutlinePoints(int m);
  void ReadRadii(int r);
  void ReadRadiiXY(int r);
  void ReadChain(int c);
  void ReadPointLines(Txy& points, const char* blockError);
  void ReadPointLines(Txyz& points);
  bool NextParamLine(); // false at the end of the file
  void StoreSingleLine();

  int Count(const std::string& text) const;
  void CheckFits(const char* keyword, std::int64_t count, std::int64_t bytesPerItem,
                 const std::string& id) const;
  std::string CurrentId() const { return current_ ? current_->ID : std::string(); }
  [[noreturn]] void CurveError() const;
  [[noreturn]] void OutlineError() const;

  TextFile& file_;
  TdataList* data_;
  TSpecimen* current_ = nullptr;
  int counter_ = 0;
  int previousCount_ = 0;
  bool stop_ = false;
  std::string keyword_, value1_, value2_;
  std::vector<std::string_view> views_;
  std::vector<std::string> tokens_;
};

int LmkReader::Count(const std::string& text) const {
  const int n = ParamInt(text);
  if (n == -1) throw SilentFailure{};
  return n;
}

void LmkReader::CheckFits(const char* keyword, std::int64_t count, std::int64_t bytesPerItem,
                          const std::string& id) const {
  if (count < 0)
    throw ElmkException(Format("Error in specimen %d (ID=%s),\ninvalid count %s=%d",
                               {counter_, id, keyword, static_cast<long long>(count)}));
  const auto capacity = (static_cast<std::int64_t>(file_.Remaining()) + 1) / bytesPerItem;
  if (count > capacity)
    throw ElmkException(
        Format("Error in specimen %d (ID=%s),\n%s=%d is more than the rest of the file can hold",
               {counter_, id, keyword, static_cast<long long>(count)}));
}

void LmkReader::CurveError() const {
  throw ElmkException(
      Format("Error in reading curve for specimen %d (ID=%s)", {counter_, CurrentId()}));
}

void LmkReader::OutlineError() const {
  throw ElmkException(
      Format("Error in reading outline for specimen %d (ID=%s", {counter_, CurrentId()}));
}

bool LmkReader::NextParamLine() {
  while (!file_.Eof())
    if (ReadParamLine(file_, keyword_, value1_, value2_) == ParamLineKind::Param) return true;
  return false;
}

// Coordinates: exactly two (three) numbers with the program's decimal character.
void LmkReader::ReadPointLines(Txy& points, const char* blockError) {
  Tcoords* p = points.data();
  for (int i = 0; i < points.n(); ++i) {
    if (file_.Eof()) {
      if (blockError) CurveError();
      throw ElmkException(Format("Error in reading landmarks for specimen %d (ID=%s),\nthe file "
                                 "ends after %d of %d points",
                                 {counter_, CurrentId(), i, points.n()}));
    }
    const std::string_view line = file_.ReadLine();
    std::string_view x, y;
    if (line.find('"') == std::string_view::npos) {
      if (SplitViews(line, views_) != 2)
        throw ElmkException("Error in reading coordinates: " + Quoted(line));
      x = views_[0];
      y = views_[1];
    } else {
      if (SplitLine(line, ' ', tokens_) != 2)
        throw ElmkException("Error in reading coordinates: " + Quoted(line));
      x = tokens_[0];
      y = tokens_[1];
    }
    p[i].x = ParseWithHint(x, kCoordinatesHint);
    p[i].y = ParseWithHint(y, kCoordinatesHint);
  }
}

void LmkReader::ReadPointLines(Txyz& points) {
  Tcoords3* p = points.data();
  for (int i = 0; i < points.n(); ++i) {
    if (file_.Eof())
      throw ElmkException(Format("Error in reading landmarks for specimen %d (ID=%s),\nthe file "
                                 "ends after %d of %d points",
                                 {counter_, CurrentId(), i, points.n()}));
    const std::string_view line = file_.ReadLine();
    if (SplitLine(line, ' ', tokens_) != 3)
      throw ElmkException("Error in reading coordinates: " + Quoted(line));
    p[i] = {ParseWithHint(tokens_[0], kCoordinatesHint),
            ParseWithHint(tokens_[1], kCoordinatesHint),
            ParseWithHint(tokens_[2], kCoordinatesHint)};
  }
}

void LmkReader::ReadSpecimenStart(bool threeD) {
  if (!threeD) PumpMessages();
  ++counter_;
  if (!data_ && counter_ > 1) {
    stop_ = true;
    return;
  }
  const int n = Count(value1_);
  // The identifier the specimen will get, for the messages about its size.
  const std::string id = data_ ? std::to_string(data_->Count()) : (threeD ? "" : "Ref");
  CheckFits(threeD ? "LM3" : "LM", n, kLine, id);
  if (previousCount_ == 0) {
    if (n < 3) {
      if (threeD)
        throw ElmkException(
            Format("Error in specimen %d (ID=%s),\ntoo few landmarks", {counter_, ""}));
      throw ElmkException(
          Format("Error in specimen %d (ID=%s),\ntoo few landmarks (%d)", {counter_, "", n}));
    }
  } else if (n != previousCount_) {
    if (threeD)
      throw ElmkException(Format("Error in specimen %d (ID=%s),\nnumber of landmarks not\nthe same "
                                 "as for previous specimen",
                                 {counter_, ""}));
    throw ElmkException(Format("Error in specimen %d, number of landmarks (%d)\nnot the same as "
                               "for previous specimen (%d)",
                               {counter_, n, previousCount_}));
  }
  auto specimen = std::make_unique<TSpecimen>(n, threeD ? 3 : 2);
  specimen->ID = id;
  if (data_) {
    current_ = &data_->Add(std::move(specimen));
  } else {
    first_ = std::move(specimen);
    current_ = first_.get();
  }
  if (n == 0) return;
  if (threeD) {
    ReadPointLines(*current_->xyz());
  } else {
    ReadPointLines(*current_->xy(), nullptr);
    current_->Centroids();
    current_->MinMax();
  }
  previousCount_ = n;
}

void LmkReader::ReadCurves() {
  if (!current_) throw ElmkException("Error in file,\nCURVES given before LM");
  if (current_->Curves)
    throw ElmkException("Error in file,\nCURVES given more than once\nfor same specimen");
  const int c = Count(value1_);
  CheckFits("CURVES", c, kLine, current_->ID);
  for (int k = 0; k < c; ++k) {
    if (!NextParamLine()) CurveError();
    if (keyword_ != "POINTS") throw ElmkException("Error in file,\nPOINTS= not found");
    const int m = Count(value1_);
    CheckFits("POINTS", m, kLine, current_->ID);
    ReadPointLines(current_->CreateCurve(m), "curve");
  }
}

void LmkReader::ReadOutlines() {
  if (!current_) throw ElmkException("Error in file,\nOUTLINES given before LM");
  if (current_->OutlineList)
    throw ElmkException("Error in file,\nOUTLINES given more than once\nfor same specimen");
  const int k = Count(value1_);
  CheckFits("OUTLINES", k, kLine, current_->ID);
  current_->OutlineList = std::make_unique<TOutlineList>();
  for (int o = 0; o < k; ++o) {
    if (!NextParamLine()) OutlineError();
    if (keyword_ == "POINTS")
      ReadOutlinePoints(Count(value1_));
    else if (keyword_ == "RADII")
      ReadRadii(Count(value1_));
    else if (keyword_ == "RADIIXY")
      ReadRadiiXY(Count(value1_));
    else if (keyword_ == "CHAIN")
      ReadChain(Count(value1_));
    else
      throw ElmkException("Error in file,\nPOINTS= or CHAIN= or RADII= not found");
  }
}

void LmkReader::ReadOutlinePoints(int m) {
  CheckFits("POINTS", m, kLine, current_->ID);
  auto& outline = current_->OutlineList->Add(
      std::make_unique<TOutline>(m, 0, 0, TOutlineKind::OutlineXY, 0, 0));
  const std::string hint =
      std::string("\nBad decimal character in XY points? should be:") + DecimalChar();
  for (int i = 1; i <= m; ++i) {
    if (file_.Eof()) OutlineError();
    const std::string_view line = file_.ReadLine();
    if (SplitLine(line, ' ', tokens_) < 2)
      throw ElmkException("Error in reading outline points: " + Quoted(line) +
                          "\nTwo numbers x and y expected");
    outline.putPij(i, 1, RoundWithHint(tokens_[0], hint));
    outline.putPij(i, 2, RoundWithHint(tokens_[1], hint));
  }
}

void LmkReader::ReadRadii(int r) {
  const std::int64_t count = std::llabs(static_cast<long long>(r));
  const std::string hint =
      std::string("\nBad decimal character in radii? should be:") + DecimalChar();
  if (file_.Eof()) OutlineError();
  std::string header(file_.ReadLine());
  if (CountParamTokens(header) != 4) throw SilentFailure{};
  CheckFits("RADII", count, kRadiusValue, current_->ID);
  std::int32_t x1 = 0, y1 = 0;
  double xBar = 0, yBar = 0;
  try {
    x1 = ParamInt(ParamToken(header, 1));
    y1 = ParamInt(ParamToken(header, 2));
  } catch (const ElmkException& e) {
    throw ElmkException(e.what() + hint);
  }
  xBar = ParseWithHint(ParamToken(header, 3), hint);
  yBar = ParseWithHint(ParamToken(header, 4), hint);
  auto& outline = current_->OutlineList->Add(std::make_unique<TOutline>(
      static_cast<int>(count), x1, y1, TOutlineKind::OutlineRadii, xBar, yBar));
  outline.clockwise = r < 0;
  std::int64_t done = 0;
  while (done < count) {
    if (file_.Eof()) OutlineError();
    std::string line(file_.ReadLine());
    const int words = CountParamTokens(line);
    for (int w = 1; w <= words && done < count; ++w)
      outline.putri(static_cast<int>(++done), ParseWithHint(ParamToken(line, w), hint));
  }
}

void LmkReader::ReadRadiiXY(int r) {
  CheckFits("RADIIXY", r, kLine, current_->ID);
  auto& outline = current_->OutlineList->Add(
      std::make_unique<TOutline>(r, 0, 0, TOutlineKind::OutlineRadiiXY, 0, 0));
  for (int i = 1; i <= r; ++i) {
    if (file_.Eof()) OutlineError();
    const std::string line(file_.ReadLine());
    const std::string hint = "\nBad decimal character in XY radii?";
    outline.putRij(i, 1, RoundWithHint(ParamToken(line, 1), hint));
    outline.putRij(i, 2, RoundWithHint(ParamToken(line, 2), hint));
  }
}

void LmkReader::ReadChain(int c) {
  CheckFits("CHAIN", c, kChainCode, current_->ID);
  if (c > kMaxChainCodes)
    throw ElmkException(Format("Error in specimen %d (ID=%s),\nCHAIN=%d is longer than %d codes",
                               {counter_, current_->ID, c, kMaxChainCodes}));
  std::int32_t x1 = 0, y1 = 0;
  if (!file_.ReadInteger(x1) || !file_.ReadInteger(y1)) OutlineError();
  file_.SkipLine();
  auto& outline = current_->OutlineList->Add(
      std::make_unique<TOutline>(c, x1, y1, TOutlineKind::OutlineChain, 0, 0));
  int read = 0;
  while (read < c) {
    if (file_.Eof()) OutlineError();
    if (file_.Eoln()) {
      file_.SkipLine();
      continue;
    }
    const char ch = file_.ReadChar();
    if (ch >= '0' && ch <= '7') outline.Puti(++read, ch - '0');
  }
  file_.SkipLine();
}

void LmkReader::StoreSingleLine() {
  const std::string& k = keyword_;
  if (k == "IMAGE") {
    if (data_) data_->AnyImages = true;
    if (!current_) throw ElmkException("Error in file,\nIMAGE given before LM");
    if (!current_->ImageFn.empty())
      throw ElmkException("Error in file,\nIMAGE given more than once\nfor same specimen");
    current_->ImageFn = std::string(TrimView(value1_ + " " + value2_));
    return;
  }
  if (k == "ID") {
    if (!current_) throw ElmkException("Error in file,\nID given before LM");
    current_->ID = value1_ + " " + value2_;
    return;
  }
  if (k == "COMMENT" || k == "VARIABLES" || k == "SCALE") {
    if (!current_) throw ElmkException("Error in file,\n" + k + " given before LM");
    const bool alreadySet = k == "COMMENT"     ? !current_->comment.empty()
                            : k == "VARIABLES" ? !current_->Variables.empty()
                                               : current_->scale != 0;
    if (alreadySet)
      throw ElmkException("Error in file,\n" + k + " given more than once\nfor same specimen");
    if (k == "COMMENT")
      current_->comment = value1_ + " " + value2_;
    else if (k == "VARIABLES")
      current_->Variables = value1_ + " " + value2_;
    else
      current_->scale = ParseDouble(value1_);
    return;
  }
  throw ElmkException("Error in file,\nunrecognized parameter: " + k);
}

bool LmkReader::Run() {
  if (data_) data_->AnyImages = false;
  bool firstLine = true;
  while (!stop_ && !file_.Eof()) {
    const ParamLineKind kind = SplitParamLine(file_.ReadLine(), keyword_, value1_, value2_);
    if (kind == ParamLineKind::Blank) continue;
    if (firstLine) {
      // Whatever comes first must start a specimen: this also turns away binary files at once.
      if (kind != ParamLineKind::Param || (keyword_ != "LM" && keyword_ != "LM3"))
        throw ElmkException("Invalid format: a lmk file must begin with LM= or LM3=");
      firstLine = false;
    }
    if (kind == ParamLineKind::NoEquals) {
      ShowErrorBox("Error in input file, \"=\" not found");
      continue;
    }
    if (keyword_ == "LM")
      ReadSpecimenStart(false);
    else if (keyword_ == "LM3")
      ReadSpecimenStart(true);
    else if (keyword_ == "CURVES")
      ReadCurves();
    else if (keyword_ == "OUTLINES")
      ReadOutlines();
    else
      StoreSingleLine();
  }
  return true;
}

} // namespace

bool ReadLmkFile(TextFile& file, TdataList& data) {
  LmkReader reader(file, &data);
  try {
    return reader.Run();
  } catch (const SilentFailure&) {
    data.Clear();
    return false;
  } catch (...) {
    data.Clear();
    throw;
  }
}

bool ReadLmkFile(TextFile& file, std::unique_ptr<TSpecimen>& reference) {
  reference.reset();
  LmkReader reader(file, nullptr);
  try {
    reader.Run();
  } catch (const SilentFailure&) {
    return false;
  }
  reference = std::move(reader.first_);
  return true;
}

} // namespace plexwarp
