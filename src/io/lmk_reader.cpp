#include "io/lmk_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "core/exception.h"
#include "core/number_format.h"
#include "io/line_parsing.h"

namespace plexwarp {

namespace {

// A count field that is empty or -1 ends the read without a message.
struct SilentFailure {};

// Room is reserved only for as many items as the rest of the file could hold at the least
// possible size (a line of one character and its line end, a radius of one digit and a blank);
// a larger count is read as far as the file goes, so that it ends with the message of the line
// or of the end of the file where it falls short, and never reserves more than the file's size.
constexpr std::int64_t kLine = 2;
constexpr std::int64_t kRadiusValue = 2;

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
  LmkReader(TextFile& file, TdataList* data, const WorkPump& pump)
      : file_(file), data_(data), pump_(pump) {}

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
  template <class Point, class MakeStorage>
  void ReadPointBlock(int n, bool curve, const std::string& id, MakeStorage makeStorage);
  void ReadPointLine(Tcoords& point);
  void ReadPointLine(Tcoords3& point);
  [[noreturn]] void PointsEnded(bool curve, int read, int n, const std::string& id) const;
  bool NextParamLine(); // false at the end of the file
  void StoreSingleLine();

  int Count(const std::string& text) const;
  // Refuses a count that no storage can have: negative, or beyond the 32-bit range.
  void RefuseCount(const char* keyword, std::int64_t count, const std::string& id) const;
  // The number of items to reserve room for: count, or fewer when the rest of the file cannot
  // hold that many.
  std::size_t Room(std::int64_t count, std::int64_t bytesPerItem) const;
  std::string CurrentId() const { return current_ ? current_->ID : std::string(); }
  [[noreturn]] void CurveError() const;
  [[noreturn]] void OutlineError() const;

  TextFile& file_;
  TdataList* data_;
  const WorkPump& pump_;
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

void LmkReader::RefuseCount(const char* keyword, std::int64_t count, const std::string& id) const {
  if (count < 0 || count > std::numeric_limits<std::int32_t>::max())
    throw ElmkException(Format("Error in specimen %d (ID=%s),\ninvalid count %s=%d",
                               {counter_, id, keyword, static_cast<long long>(count)}));
}

std::size_t LmkReader::Room(std::int64_t count, std::int64_t bytesPerItem) const {
  const auto capacity = (static_cast<std::int64_t>(file_.Remaining()) + 1) / bytesPerItem;
  return static_cast<std::size_t>(std::min(count, capacity));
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
  return ReadParamLine(file_, keyword_, value1_, value2_);
}

void LmkReader::PointsEnded(bool curve, int read, int n, const std::string& id) const {
  if (curve) CurveError();
  throw ElmkException(Format("Error in reading landmarks for specimen %d (ID=%s),\nthe file "
                             "ends after %d of %d points",
                             {counter_, id, read, n}));
}

// Coordinates: exactly two numbers with the program's decimal character.
void LmkReader::ReadPointLine(Tcoords& point) {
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
  point.x = ParseWithHint(x, kCoordinatesHint);
  point.y = ParseWithHint(y, kCoordinatesHint);
}

// Coordinates of a 3-D landmark: exactly three numbers.
void LmkReader::ReadPointLine(Tcoords3& point) {
  const std::string_view line = file_.ReadLine();
  if (SplitLine(line, ' ', tokens_) != 3)
    throw ElmkException("Error in reading coordinates: " + Quoted(line));
  point = {ParseWithHint(tokens_[0], kCoordinatesHint), ParseWithHint(tokens_[1], kCoordinatesHint),
           ParseWithHint(tokens_[2], kCoordinatesHint)};
}

// Reads n point lines into the storage that makeStorage() creates (it returns the first point).
// When the rest of the file could hold them all, they go straight into the storage; otherwise
// they are gathered first, so that a count larger than the file never reserves room for it.
template <class Point, class MakeStorage>
void LmkReader::ReadPointBlock(int n, bool curve, const std::string& id, MakeStorage makeStorage) {
  if (Room(n, kLine) == static_cast<std::size_t>(n)) {
    Point* points = makeStorage();
    for (int i = 0; i < n; ++i) {
      if (file_.Eof()) PointsEnded(curve, i, n, id);
      ReadPointLine(points[i]);
    }
    return;
  }
  std::vector<Point> points;
  points.reserve(Room(n, kLine));
  for (int i = 0; i < n; ++i) {
    if (file_.Eof()) PointsEnded(curve, i, n, id);
    ReadPointLine(points.emplace_back());
  }
  std::copy(points.begin(), points.end(), makeStorage());
}

void LmkReader::ReadSpecimenStart(bool threeD) {
  if (!threeD) pump_.Pump();
  ++counter_;
  if (!data_ && counter_ > 1) {
    stop_ = true;
    return;
  }
  const int n = Count(value1_);
  // The identifier the specimen will get, for the messages about its size.
  const std::string id = data_ ? std::to_string(data_->Count()) : (threeD ? "" : "Ref");
  RefuseCount(threeD ? "LM3" : "LM", n, id);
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
  // The specimen joins the data set once its points have been read; a failed read discards the
  // whole set anyway.
  const auto addSpecimen = [&] {
    auto specimen = std::make_unique<TSpecimen>(n, threeD ? 3 : 2);
    specimen->ID = id;
    if (data_) {
      current_ = &data_->Add(std::move(specimen));
    } else {
      first_ = std::move(specimen);
      current_ = first_.get();
    }
  };
  if (n == 0) {
    addSpecimen();
    return;
  }
  if (threeD) {
    ReadPointBlock<Tcoords3>(n, false, id, [&] {
      addSpecimen();
      return current_->xyz()->data();
    });
  } else {
    ReadPointBlock<Tcoords>(n, false, id, [&] {
      addSpecimen();
      return current_->xy()->data();
    });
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
  RefuseCount("CURVES", c, current_->ID);
  for (int k = 0; k < c; ++k) {
    if (!NextParamLine()) CurveError();
    if (keyword_ != "POINTS") throw ElmkException("Error in file,\nPOINTS= not found");
    const int m = Count(value1_);
    RefuseCount("POINTS", m, current_->ID);
    ReadPointBlock<Tcoords>(m, true, current_->ID, [&] { return current_->CreateCurve(m).data(); });
  }
}

void LmkReader::ReadOutlines() {
  if (!current_) throw ElmkException("Error in file,\nOUTLINES given before LM");
  if (current_->OutlineList)
    throw ElmkException("Error in file,\nOUTLINES given more than once\nfor same specimen");
  const int k = Count(value1_);
  RefuseCount("OUTLINES", k, current_->ID);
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

// Outline points and radius end points: integer pairs, gathered before the outline is made so
// that its capacity is only taken once the file has given every pair.
void LmkReader::ReadOutlinePoints(int m) {
  RefuseCount("POINTS", m, current_->ID);
  const std::string hint =
      std::string("\nBad decimal character in XY points? should be:") + DecimalChar();
  std::vector<Ticoords> points;
  points.reserve(Room(m, kLine));
  for (int i = 1; i <= m; ++i) {
    if (file_.Eof()) OutlineError();
    const std::string_view line = file_.ReadLine();
    if (SplitLine(line, ' ', tokens_) < 2)
      throw ElmkException("Error in reading outline points: " + Quoted(line) +
                          "\nTwo numbers x and y expected");
    points.push_back({RoundWithHint(tokens_[0], hint), RoundWithHint(tokens_[1], hint)});
  }
  auto& outline = current_->OutlineList->Add(
      std::make_unique<TOutline>(m, 0, 0, TOutlineKind::OutlineXY, 0, 0));
  for (int i = 1; i <= m; ++i) {
    outline.putPij(i, 1, points[i - 1].x);
    outline.putPij(i, 2, points[i - 1].y);
  }
}

void LmkReader::ReadRadii(int r) {
  const std::int64_t count = std::llabs(static_cast<long long>(r));
  const std::string hint =
      std::string("\nBad decimal character in radii? should be:") + DecimalChar();
  if (file_.Eof()) OutlineError();
  std::string header(file_.ReadLine());
  if (CountParamTokens(header) != 4) throw SilentFailure{};
  std::int32_t x1 = 0, y1 = 0;
  double xBar = 0, yBar = 0;
  try {
    x1 = ParamInt(ParamToken(header, 1, pump_));
    y1 = ParamInt(ParamToken(header, 2, pump_));
  } catch (const ElmkException& e) {
    throw ElmkException(e.what() + hint);
  }
  xBar = ParseWithHint(ParamToken(header, 3, pump_), hint);
  yBar = ParseWithHint(ParamToken(header, 4, pump_), hint);
  RefuseCount("RADII", count, current_->ID);
  std::vector<double> radii;
  radii.reserve(Room(count, kRadiusValue));
  while (static_cast<std::int64_t>(radii.size()) < count) {
    if (file_.Eof()) OutlineError();
    std::string line(file_.ReadLine());
    const int words = CountParamTokens(line);
    for (int w = 1; w <= words && static_cast<std::int64_t>(radii.size()) < count; ++w)
      radii.push_back(ParseWithHint(ParamToken(line, w, pump_), hint));
  }
  auto& outline = current_->OutlineList->Add(std::make_unique<TOutline>(
      static_cast<int>(count), x1, y1, TOutlineKind::OutlineRadii, xBar, yBar));
  outline.clockwise = r < 0;
  for (int i = 1; i <= static_cast<int>(count); ++i)
    outline.putri(i, radii[i - 1]);
}

void LmkReader::ReadRadiiXY(int r) {
  RefuseCount("RADIIXY", r, current_->ID);
  const std::string hint = "\nBad decimal character in XY radii?";
  std::vector<Ticoords> ends;
  ends.reserve(Room(r, kLine));
  for (int i = 1; i <= r; ++i) {
    if (file_.Eof()) OutlineError();
    const std::string line(file_.ReadLine());
    ends.push_back({RoundWithHint(ParamToken(line, 1, pump_), hint),
                    RoundWithHint(ParamToken(line, 2, pump_), hint)});
  }
  auto& outline = current_->OutlineList->Add(
      std::make_unique<TOutline>(r, 0, 0, TOutlineKind::OutlineRadiiXY, 0, 0));
  for (int i = 1; i <= r; ++i) {
    outline.putRij(i, 1, ends[i - 1].x);
    outline.putRij(i, 2, ends[i - 1].y);
  }
}

// A chain outline holds at most 12000 codes, so its storage is small whatever the file says. A
// chain cut off by the end of the file keeps the codes read; the rest of its length stays 0.
void LmkReader::ReadChain(int c) {
  RefuseCount("CHAIN", c, current_->ID);
  if (c > kMaxChainCodes)
    throw ElmkException(Format("Error in specimen %d (ID=%s),\nCHAIN=%d is longer than %d codes",
                               {counter_, current_->ID, c, kMaxChainCodes}));
  std::int32_t x1 = 0, y1 = 0;
  if (!file_.ReadInteger(x1) || !file_.ReadInteger(y1)) OutlineError();
  file_.SkipLine();
  auto& outline = current_->OutlineList->Add(
      std::make_unique<TOutline>(c, x1, y1, TOutlineKind::OutlineChain, 0, 0));
  int read = 0;
  while (read < c && !file_.Eof()) {
    if (file_.Eoln()) {
      file_.SkipLine();
      continue;
    }
    const char ch = file_.ReadChar();
    if (ch >= '0' && ch <= '7') outline.Puti(++read, ch - '0');
  }
  outline.n = static_cast<std::uint32_t>(c);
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
    if (kind == ParamLineKind::NoEquals) throw ElmkException(kNoEqualsMessage);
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

bool ReadLmkFile(TextFile& file, TdataList& data, const WorkPump& pump) {
  LmkReader reader(file, &data, pump);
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

bool ReadLmkFile(TextFile& file, std::unique_ptr<TSpecimen>& reference, const WorkPump& pump) {
  reference.reset();
  LmkReader reader(file, nullptr, pump);
  try {
    reader.Run();
  } catch (const SilentFailure&) {
    return false;
  }
  reference = std::move(reader.first_);
  return true;
}

} // namespace plexwarp
