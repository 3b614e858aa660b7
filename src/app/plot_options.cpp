/*
 * Loads the options of each plot window from its own settings section and writes them back. Reader
 * and Writer wrap the program-wide settings file: they give the fallbacks, or write nothing, when
 * IniFile() returns null, and a Writer holds an update group for as long as it lives. Each class
 * has a private ReloadX, called by its constructor and by its Reload override after the base class
 * has read its keys. Each Save override writes the base keys first. RestoreDefaults erases the
 * section and reads it again, so every stored key takes its fallback.
 */
#include "app/plot_options.h"

#include <QSignalBlocker>
#include <cmath>
#include <memory>

#include "app/settings.h"
#include "core/number_format.h"

namespace plexwarp {

namespace {

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kRed = ColorFromInt(255);
const QColor kGreen = ColorFromInt(0x8000);
const QColor kGrey = ColorFromInt(0x808080);
// Longer arrowheads than this are no drawing any more, and 100 times it must fit an integer.
constexpr double kMaxArrowProp = 1e6;

// Reads from the program-wide settings file, or gives the defaults when none is open.
class Reader {
public:
  explicit Reader(const QString& section) : settings_(IniFile()), section_(section) {}
  QColor Color(const char* key, const QColor& fallback) const {
    return settings_ ? settings_->ReadColor(section_, QLatin1String(key), fallback) : fallback;
  }
  int Int(const char* key, int fallback) const {
    return settings_ ? settings_->ReadInt(section_, QLatin1String(key), fallback) : fallback;
  }
  Qt::PenStyle Pen(const char* key, Qt::PenStyle fallback) const {
    return settings_ ? settings_->ReadPenStyle(section_, QLatin1String(key), fallback) : fallback;
  }
  double Double(const char* key, double fallback) const {
    return settings_ ? settings_->ReadDouble(section_, QLatin1String(key), fallback) : fallback;
  }
  bool Bool(const char* key, bool fallback) const {
    return settings_ ? settings_->ReadBool(section_, QLatin1String(key), fallback) : fallback;
  }

private:
  const TSettings* settings_;
  // This is a reference to the caller's string. Every Reader here is a local built from name_,
  // which outlives it.
  const QString& section_;
};

// Writes to the program-wide settings file in one go; nothing when none is open.
class Writer {
public:
  // group_ exists only when a settings file is open, and it lasts until the Writer is destroyed at
  // the end of the Save that made it.
  explicit Writer(const QString& section)
      : settings_(IniFile()), section_(section),
        group_(settings_ ? std::make_unique<TSettings::UpdateGroup>(*settings_) : nullptr) {}
  void Color(const char* key, const QColor& value) const {
    if (settings_) settings_->WriteColor(section_, QLatin1String(key), value);
  }
  void Int(const char* key, int value) const {
    if (settings_) settings_->WriteInt(section_, QLatin1String(key), value);
  }
  void Pen(const char* key, Qt::PenStyle value) const {
    if (settings_) settings_->WritePenStyle(section_, QLatin1String(key), value);
  }
  void Bool(const char* key, bool value) const {
    if (settings_) settings_->WriteBool(section_, QLatin1String(key), value);
  }
  // MaxArrowPropX100: a hundred times the proportion, as an integer.
  void Percent(const char* key, double proportion) const {
    // Rounding, instead of truncating, keeps the stored integer exact: 0.29 * 100 is
    // 28.999999999999996, which a cast alone would store as 28, but rounding stores 29.
    // kMaxArrowProp keeps the product at or below 1e8.
    Int(key, static_cast<int>(RoundHalfEven(proportion * 100)));
  }

private:
  TSettings* settings_;
  const QString& section_;
  std::unique_ptr<TSettings::UpdateGroup> group_;
};

// A stored margin: negative is 0; what the option dialogs allow is kept; beyond that, the
// default.
int StoredMargin(int value, int fallback) {
  // For example, -5 gives 0, 500 is kept, and 1000 (above the 999 limit) gives the fallback 25
  // instead of being clamped to 999.
  if (value < 0) return 0;
  return value > TOptions::kMarginRange.max ? fallback : value;
}

bool ValidArrowProp(double value) {
  // This rejects NaN, infinities, negative values and values above 1e6. The setters replace a
  // rejected value with their own default.
  return std::isfinite(value) && value >= 0 && value <= kMaxArrowProp;
}

} // namespace

Qt::PenStyle ValidPenStyle(Qt::PenStyle style) {
  // A style that does not come back unchanged from the round trip through the integer encoding
  // becomes Qt::SolidLine.
  return PenStyleFromInt(PenStyleToInt(style)) == style ? style : Qt::SolidLine;
}

// ---- TOptions

TOptions::TOptions(const QString& section, TIntRange radiusRange, QObject* parent)
    : QObject(parent), name_(section), radiusRange_(radiusRange) {
  // A constructor cannot reach a derived Reload, so each constructor reads only its own class's
  // keys, starting with these base keys.
  ReloadBase();
}

void TOptions::ReloadBase() {
  const Reader in(name_);
  setPointColor(in.Color("PointColor", kBlack));
  setRadius(in.Int("Radius", 3));
  setPointFill(in.Bool("PointFill", false));
  setLabelPoints(in.Bool("LabelPoints", false));
  setLabelSize(in.Int("LabelSize", 10));
  setXMargin(StoredMargin(in.Int("xMargin", 25), 25));
  setYMargin(StoredMargin(in.Int("yMargin", 25), 25));
  setBackgroundColor(in.Color("BackgroundColor", kWhite));
  // showImage_ has no public setter, so Set is called directly; it still emits changed when the
  // value differs.
  Set(showImage_, in.Bool("Image", false));
  // These three values are not stored. They are reset on every reload, and derived classes read or
  // set them after this.
  setShowSize(false);
  setSizeColor(kBlack);
  setSizeStyle(Qt::SolidLine);
}

void TOptions::Reload() {
  ReloadBase();
}

void TOptions::RestoreDefaults() {
  if (TSettings* settings = IniFile()) settings->EraseSection(name_);
  {
    // With signals blocked, the many setter calls and the cleared scale emit nothing. Listeners
    // then get the single changed below, sent even when no value differed.
    const QSignalBlocker quiet(this);
    Reload();
    min_x = min_y = max_x = max_y = range_x = range_y = FactX = FactY = 0;
  }
  emit changed();
}

void TOptions::Save() const {
  const Writer out(name_);
  out.Int("Radius", radius_);
  out.Bool("PointFill", pointFill_);
  out.Bool("LabelPoints", labelPoints_);
  out.Int("LabelSize", labelSize_);
  out.Int("xMargin", xMargin_);
  out.Int("yMargin", yMargin_);
  out.Color("BackgroundColor", backgroundColor_);
  out.Color("PointColor", pointColor_);
}

// ---- TOptionsLines

TOptionsLines::TOptionsLines(const QString& section, TIntRange radiusRange, QObject* parent)
    : TOptions(section, radiusRange, parent) {
  ReloadLines();
}

void TOptionsLines::Reload() {
  // The base keys are read first, then this class's keys, in the same order as the constructors.
  TOptions::Reload();
  ReloadLines();
}

void TOptionsLines::ReloadLines() {
  const Reader in(name());
  setCurveWidth(in.Int("CurveWidth", 1));
  setCurveStyle(in.Pen("CurveStyle", Qt::DotLine));
  setCurveColor(in.Color("CurveColor", kRed));
  setLinksWidth(in.Int("LinksWidth", 1));
  setLinksStyle(in.Pen("LinksStyle", Qt::DotLine));
  setLinksColor(in.Color("LinksColor", kBlack));
}

void TOptionsLines::Save() const {
  // out is created before the base Save runs, so its update group spans the base keys as well; the
  // derived classes below do the same.
  const Writer out(name());
  TOptions::Save();
  out.Color("CurveColor", curveColor_);
  out.Int("CurveWidth", curveWidth_);
  out.Pen("CurveStyle", curveStyle_);
  out.Color("LinksColor", linksColor_);
  out.Int("LinksWidth", linksWidth_);
  out.Pen("LinksStyle", linksStyle_);
}

// ---- TOptionsGrid

TOptionsGrid::TOptionsGrid(const QString& section, QObject* parent)
    : TOptionsLines(section, TIntRange{1, 20}, parent) {
  ReloadGrid();
}

void TOptionsGrid::Reload() {
  TOptionsLines::Reload();
  ReloadGrid();
}

void TOptionsGrid::ReloadGrid() {
  const Reader in(name());
  setGridColor(in.Color("GridColor", kGreen));
  setGridWidth(in.Int("GridWidth", 1));
  setGridStyle(in.Pen("GridStyle", Qt::DotLine));
  setNX(in.Int("nX", 15));
  setNY(in.Int("nY", 15));
  setSquareGrid(in.Bool("Square", true));
  setVectors(in.Bool("Vectors", false));
  // The value is stored in hundredths: a key of 3 gives 0.03. With no key, or an unreadable one,
  // the fallback is also 3.
  setMaxArrowProp(in.Double("MaxArrowPropX100", 3) / 100);
  setSeqDelay(in.Int("SeqDelay", 500));
  // The run-time paint size is cleared on every reload, including RestoreDefaults.
  PaintWidth = PaintHeight = 0;
}

void TOptionsGrid::setMaxArrowProp(double value) {
  // For example, NaN, -1 or 2e6 all become 0.03.
  Set(maxArrowProp_, ValidArrowProp(value) ? value : 0.03);
}

void TOptionsGrid::Save() const {
  const Writer out(name());
  TOptionsLines::Save();
  out.Color("GridColor", gridColor_);
  out.Int("GridWidth", gridWidth_);
  out.Pen("GridStyle", gridStyle_);
  out.Int("nX", nX_);
  out.Int("nY", nY_);
  out.Bool("Square", squareGrid_);
  out.Bool("Vectors", vectors_);
  out.Percent("MaxArrowPropX100", maxArrowProp_);
  out.Int("SeqDelay", seqDelay_);
}

// ---- TOptionsConsen

TOptionsConsen::TOptionsConsen(const QString& section, QObject* parent)
    : TOptionsLines(section, TIntRange{0, 99}, parent) {
  ReloadConsen();
}

void TOptionsConsen::Reload() {
  TOptionsLines::Reload();
  ReloadConsen();
}

void TOptionsConsen::ReloadConsen() {
  const Reader in(name());
  setArrowColor(in.Color("ArrowColor", kGreen));
  setArrowWidth(in.Int("ArrowWidth", 1));
  setArrowStyle(in.Pen("ArrowStyle", Qt::DashLine));
  // The default is 3000 / 100 = 30, unlike the grid's 0.03; an invalid value becomes 30.
  setMaxArrowProp(in.Double("MaxArrowPropX100", 3000) / 100);
  setUnslidRefColor(in.Color("UnslidRefColor", kGreen));
  // The radius lives under the key "UnslidRefRadiusWidth"; Save writes the same key, and the two
  // must stay matched.
  setUnslidRefRadius(in.Int("UnslidRefRadiusWidth", 1));
}

void TOptionsConsen::setMaxArrowProp(double value) {
  Set(maxArrowProp_, ValidArrowProp(value) ? value : 30.0);
}

void TOptionsConsen::Save() const {
  const Writer out(name());
  TOptionsLines::Save();
  out.Color("ArrowColor", arrowColor_);
  out.Int("ArrowWidth", arrowWidth_);
  out.Pen("ArrowStyle", arrowStyle_);
  out.Percent("MaxArrowPropX100", maxArrowProp_);
  out.Color("UnslidRefColor", unslidRefColor_);
  out.Int("UnslidRefRadiusWidth", unslidRefRadius_);
}

// ---- TOptionsAxes

TOptionsAxes::TOptionsAxes(const QString& section, QObject* parent)
    : TOptions(section, TIntRange{1, 99}, parent) {
  ReloadAxes();
}

void TOptionsAxes::Reload() {
  TOptions::Reload();
  ReloadAxes();
}

void TOptionsAxes::ReloadAxes() {
  const Reader in(name());
  setAxesColor(in.Color("AxesColor", kBlack));
  setAxesWidth(in.Int("AxesWidth", 1));
  setAxesStyle(in.Pen("AxesStyle", Qt::SolidLine));
  // These are not stored. ShowSize is switched on for every axes plot, and TOptionsOrd reads
  // VisPointColor over this black.
  setVisPointColor(kBlack);
  setShowSize(true);
  setTickValues(in.Bool("TickValues", true));
  setAxisTitles(in.Bool("AxisTitles", true));
}

// This is kept out of Save so that TOptionsOrd and TOptionsBEVar can write these two keys after
// all of their own.
void TOptionsAxes::SaveAxesText() const {
  const Writer out(name());
  out.Bool("TickValues", tickValues_);
  out.Bool("AxisTitles", axisTitles_);
}

void TOptionsAxes::Save() const {
  const Writer out(name());
  TOptions::Save();
  out.Color("AxesColor", axesColor_);
  out.Int("AxesWidth", axesWidth_);
  out.Pen("AxesStyle", axesStyle_);
}

// ---- TOptionsOrd

TOptionsOrd::TOptionsOrd(const QString& section, QObject* parent) : TOptionsAxes(section, parent) {
  ReloadOrd();
}

void TOptionsOrd::Reload() {
  TOptionsAxes::Reload();
  ReloadOrd();
}

void TOptionsOrd::ReloadOrd() {
  const Reader in(name());
  // ReloadOrd always runs after ReloadAxes, so a stored colour, or red, replaces the black set
  // there.
  setVisPointColor(in.Color("VisPointColor", kRed));
  setSizeStyle(in.Pen("SizeStyle", Qt::SolidLine));
  setSizeColor(in.Color("SizeColor", kRed));
}

void TOptionsOrd::Save() const {
  const Writer out(name());
  TOptionsAxes::Save();
  out.Color("VisPointColor", VisPointColor());
  out.Pen("SizeStyle", SizeStyle());
  out.Color("SizeColor", SizeColor());
  SaveAxesText();
}

// ---- TOptionsBEVar

TOptionsBEVar::TOptionsBEVar(const QString& section, QObject* parent)
    : TOptionsAxes(section, parent) {
  ReloadBEVar();
}

void TOptionsBEVar::Reload() {
  TOptionsAxes::Reload();
  ReloadBEVar();
}

void TOptionsBEVar::ReloadBEVar() {
  const Reader in(name());
  setSizeStyle(in.Pen("SizeStyle", Qt::SolidLine));
  setSizeColor(in.Color("SizeColor", kRed));
  setRefLineWidth(in.Int("RefLineWidth", 1));
  setRegrLineWidth(in.Int("RegrLineWidth", 1));
  // Unlike xMargin, this margin is only clamped: a stored 1200 becomes 999, where xMargin would
  // fall back to 25.
  setBExMargin(in.Int("BExMargin", 45));
  // ShowUniform is not stored and is switched off on every reload.
  setShowUniform(false);
  // Not stored: the plot's option dialog sets them for the run (a key that a settings file has
  // all the same is taken). The reference line is dashed grey and the regression line solid
  // red, so that the two differ at a glance.
  setRefLineShow(false);
  setRefLineColor(in.Color("RefLineColor", kGrey));
  setRefLineStyle(in.Pen("RefLineStyle", Qt::DashLine));
  setRegrLineShow(false);
  setRegrLineColor(in.Color("RegrLineColor", kRed));
  setRegrLineStyle(in.Pen("RegrLineStyle", Qt::SolidLine));
}

void TOptionsBEVar::Save() const {
  const Writer out(name());
  TOptionsAxes::Save();
  out.Pen("SizeStyle", SizeStyle());
  out.Color("SizeColor", SizeColor());
  out.Int("RefLineWidth", refLineWidth_);
  out.Int("RegrLineWidth", regrLineWidth_);
  out.Int("BExMargin", bexMargin_);
  SaveAxesText();
}

} // namespace plexwarp
