#include "options/plot_options.h"

#include <QSignalBlocker>
#include <cmath>
#include <memory>
#include <utility>

#include "core/number_format.h"
#include "options/settings.h"

namespace plexwarp {

namespace {

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kRed = ColorFromInt(255);
const QColor kGreen = ColorFromInt(0x8000);
const QColor kGrey = ColorFromInt(0x808080);
// Longer arrowheads than this are no drawing any more, and 100 times it must fit an integer.
constexpr double kMaxArrowProp = 1e6;

bool ValidArrowProp(double value) {
  return std::isfinite(value) && value >= 0 && value <= kMaxArrowProp;
}

// A key's reader: the stored value read by read, or the default when there is nothing to read.
template <typename T, typename Read, typename Valid>
auto ReaderOf(T& field, T fallback, TOptionKey::Use use, Read read, Valid valid) {
  return [&field, fallback, use, read, valid](const TSettings* settings, const QString& section,
                                              const QString& key) {
    const bool stored = settings && use != TOptionKey::Use::RunTime;
    field = valid(stored ? read(*settings, section, key, fallback) : fallback);
  };
}

template <typename T> auto Same() {
  return [](const T& value) { return value; };
}

} // namespace

Qt::PenStyle ValidPenStyle(Qt::PenStyle style) {
  return PenStyleFromInt(PenStyleToInt(style)) == style ? style : Qt::SolidLine;
}

TPen ValidPen(const TPen& pen, TIntRange widthRange) {
  return {pen.color, widthRange.Clamp(pen.width), ValidPenStyle(pen.style)};
}

// ---- TOptionKey

TOptionKey::TOptionKey(const QString& key, Use use, Reader read, Writer write)
    : key_(key), use_(use), read_(std::move(read)), write_(std::move(write)) {}

void TOptionKey::Read(const TSettings* settings, const QString& section) const {
  read_(settings, section, key_);
}

void TOptionKey::Write(TSettings& settings, const QString& section) const {
  if (use_ == Use::Stored) write_(settings, section, key_);
}

TOptionKey TOptionKey::Color(const QString& key, QColor& field, const QColor& fallback, Use use) {
  return {key, use,
          ReaderOf(field, fallback, use, std::mem_fn(&TSettings::ReadColor), Same<QColor>()),
          [&field](TSettings& settings, const QString& section, const QString& name) {
            settings.WriteColor(section, name, field);
          }};
}

TOptionKey TOptionKey::Int(const QString& key, int& field, int fallback, TIntRange range, Use use) {
  return {key, use,
          ReaderOf(field, fallback, use, std::mem_fn(&TSettings::ReadInt),
                   [range](int value) { return range.Clamp(value); }),
          [&field](TSettings& settings, const QString& section, const QString& name) {
            settings.WriteInt(section, name, field);
          }};
}

TOptionKey TOptionKey::Margin(const QString& key, int& field, int fallback, TIntRange range) {
  TOptionKey margin = Int(key, field, fallback, range);
  margin.read_ = ReaderOf(field, fallback, Use::Stored, std::mem_fn(&TSettings::ReadInt),
                          [range, fallback](int value) {
                            if (value < range.min) return range.min;
                            return value > range.max ? fallback : value;
                          });
  return margin;
}

TOptionKey TOptionKey::Style(const QString& key, Qt::PenStyle& field, Qt::PenStyle fallback,
                             Use use) {
  return {key, use,
          ReaderOf(field, fallback, use, std::mem_fn(&TSettings::ReadPenStyle), ValidPenStyle),
          [&field](TSettings& settings, const QString& section, const QString& name) {
            settings.WritePenStyle(section, name, field);
          }};
}

TOptionKey TOptionKey::Bool(const QString& key, bool& field, bool fallback, Use use) {
  return {key, use, ReaderOf(field, fallback, use, std::mem_fn(&TSettings::ReadBool), Same<bool>()),
          [&field](TSettings& settings, const QString& section, const QString& name) {
            settings.WriteBool(section, name, field);
          }};
}

TOptionKey TOptionKey::Percent(const QString& key, double& field, double fallback) {
  const auto readPercent = [](const TSettings& settings, const QString& section,
                              const QString& name, double proportion) {
    return settings.ReadDouble(section, name, proportion * 100) / 100;
  };
  return {key, Use::Stored,
          ReaderOf(field, fallback, Use::Stored, readPercent,
                   [fallback](double value) { return ValidArrowProp(value) ? value : fallback; }),
          [&field](TSettings& settings, const QString& section, const QString& name) {
            settings.WriteInt(section, name, static_cast<int>(RoundHalfEven(field * 100)));
          }};
}

std::vector<TOptionKey> PenKeys(const char* prefix, TPen& pen, const TPen& fallback,
                                TIntRange widthRange, TPenUses uses) {
  const auto name = [prefix](const char* part) {
    return QLatin1String(prefix) + QLatin1String(part);
  };
  return {TOptionKey::Color(name("Color"), pen.color, fallback.color, uses.color),
          TOptionKey::Int(name("Width"), pen.width, fallback.width, widthRange, uses.width),
          TOptionKey::Style(name("Style"), pen.style, fallback.style, uses.style)};
}

// ---- TOptions

TOptions::TOptions(const QString& section, TIntRange radiusRange, QObject* parent)
    : QObject(parent), name_(section), radiusRange_(radiusRange) {
  using Use = TOptionKey::Use;
  Declare({TOptionKey::Int("Radius", radius_, 3, radiusRange_),
           TOptionKey::Bool("PointFill", pointFill_, false),
           TOptionKey::Bool("LabelPoints", labelPoints_, false),
           TOptionKey::Int("LabelSize", labelSize_, 10, kLabelSizeRange),
           TOptionKey::Margin("xMargin", xMargin_, 25, kMarginRange),
           TOptionKey::Margin("yMargin", yMargin_, 25, kMarginRange),
           TOptionKey::Color("BackgroundColor", backgroundColor_, kWhite),
           TOptionKey::Color("PointColor", pointColor_, kBlack),
           TOptionKey::Bool("Image", showImage_, false, Use::ReadOnly),
           TOptionKey::Bool("ShowSize", showSize_, false, Use::RunTime)});
  Declare(PenKeys("Size", size_, {kBlack, 1, Qt::SolidLine}, kSizeWidthRange,
                  {Use::RunTime, Use::RunTime, Use::RunTime}));
}

void TOptions::Declare(std::vector<TOptionKey> keys) {
  for (TOptionKey& key : keys)
    keys_.push_back(std::move(key));
}

std::vector<TOptionKey> TOptions::SizeKeys(bool showSize) {
  return {TOptionKey::Bool("ShowSize", showSize_, showSize, TOptionKey::Use::RunTime),
          TOptionKey::Style("SizeStyle", size_.style, Qt::SolidLine),
          TOptionKey::Color("SizeColor", size_.color, kRed)};
}

void TOptions::Reload() {
  const TSettings* settings = IniFile();
  for (const TOptionKey& key : keys_)
    key.Read(settings, name_);
}

void TOptions::RestoreDefaults() {
  if (TSettings* settings = IniFile()) settings->EraseSection(name_);
  Reload();
  emit changed();
}

void TOptions::Save() const {
  TSettings* settings = IniFile();
  if (!settings) return;
  const TSettings::UpdateGroup group(*settings);
  for (const TOptionKey& key : keys_)
    key.Write(*settings, name_);
}

// ---- TOptionsLines

TOptionsLines::TOptionsLines(const QString& section, TIntRange radiusRange, QObject* parent)
    : TOptions(section, radiusRange, parent) {
  Declare(PenKeys("Curve", curve_, {kRed, 1, Qt::DotLine}, kLineWidthRange));
  Declare(PenKeys("Links", links_, {kBlack, 1, Qt::DotLine}, kLineWidthRange));
}

// ---- TOptionsGrid

TOptionsGrid::TOptionsGrid(const QString& section, QObject* parent)
    : TOptionsLines(section, TIntRange{1, 20}, parent) {
  Declare(PenKeys("Grid", grid_, {kGreen, 1, Qt::DotLine}, kLineWidthRange));
  Declare({TOptionKey::Int("nX", nX_, 15, kGridLinesRange),
           TOptionKey::Int("nY", nY_, 15, kGridLinesRange),
           TOptionKey::Bool("Square", squareGrid_, true),
           TOptionKey::Bool("Vectors", vectors_, false),
           TOptionKey::Percent("MaxArrowPropX100", maxArrowProp_, kMaxArrowPropDefault),
           TOptionKey::Int("SeqDelay", seqDelay_, 500, kSeqDelayRange)});
  Reload();
}

void TOptionsGrid::setMaxArrowProp(double value) {
  Set(maxArrowProp_, ValidArrowProp(value) ? value : kMaxArrowPropDefault);
}

// ---- TOptionsConsen

TOptionsConsen::TOptionsConsen(const QString& section, QObject* parent)
    : TOptionsLines(section, TIntRange{0, 99}, parent) {
  Declare(PenKeys("Arrow", arrow_, {kGreen, 1, Qt::DashLine}, kArrowWidthRange));
  Declare({TOptionKey::Percent("MaxArrowPropX100", maxArrowProp_, kMaxArrowPropDefault),
           TOptionKey::Color("UnslidRefColor", unslidRefColor_, kGreen),
           TOptionKey::Int("UnslidRefRadiusWidth", unslidRefRadius_, 1, kUnslidRadiusRange)});
  Reload();
}

void TOptionsConsen::setMaxArrowProp(double value) {
  Set(maxArrowProp_, ValidArrowProp(value) ? value : kMaxArrowPropDefault);
}

// ---- TOptionsAxes

TOptionsAxes::TOptionsAxes(const QString& section, TOptionKey::Use visPointUse,
                           const QColor& visPointFallback, QObject* parent)
    : TOptions(section, TIntRange{1, 99}, parent) {
  Declare(PenKeys("Axes", axes_, {kBlack, 1, Qt::SolidLine}, kAxesWidthRange));
  Declare({TOptionKey::Color("VisPointColor", visPointColor_, visPointFallback, visPointUse)});
  Declare(SizeKeys(true));
}

std::vector<TOptionKey> TOptionsAxes::AxesTextKeys() {
  return {TOptionKey::Bool("TickValues", tickValues_, true),
          TOptionKey::Bool("AxisTitles", axisTitles_, true)};
}

// ---- TOptionsOrd

TOptionsOrd::TOptionsOrd(const QString& section, QObject* parent)
    : TOptionsAxes(section, TOptionKey::Use::Stored, kRed, parent) {
  Declare(AxesTextKeys());
  Reload();
}

// ---- TOptionsBEVar

TOptionsBEVar::TOptionsBEVar(const QString& section, QObject* parent)
    : TOptionsAxes(section, TOptionKey::Use::RunTime, kBlack, parent) {
  using Use = TOptionKey::Use;
  // Only the widths of the two lines are stored: the plot's option dialog sets the rest for the
  // run (a key that a settings file has all the same is taken). The reference line is dashed
  // grey and the regression line solid red, so that the two differ at a glance.
  Declare(PenKeys("RefLine", refLine_, {kGrey, 1, Qt::DashLine}, kAxesWidthRange,
                  {Use::ReadOnly, Use::Stored, Use::ReadOnly}));
  Declare(PenKeys("RegrLine", regrLine_, {kRed, 1, Qt::SolidLine}, kAxesWidthRange,
                  {Use::ReadOnly, Use::Stored, Use::ReadOnly}));
  Declare({TOptionKey::Int("BExMargin", bexMargin_, 45, kMarginRange),
           TOptionKey::Bool("ShowUniform", showUniform_, false, Use::RunTime),
           TOptionKey::Bool("RefLineShow", refLineShow_, false, Use::RunTime),
           TOptionKey::Bool("RegrLineShow", regrLineShow_, false, Use::RunTime)});
  Declare(AxesTextKeys());
  Reload();
}

} // namespace plexwarp
