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
auto ReaderOf(T& field, T fallback, OptionKey::Use use, Read read, Valid valid) {
  return [&field, fallback, use, read, valid](const SettingsStore* settings, const QString& section,
                                              const QString& key) {
    const bool stored = settings && use != OptionKey::Use::RunTime;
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

Pen ValidPen(const Pen& pen, IntRange widthRange) {
  return {pen.color, widthRange.Clamp(pen.width), ValidPenStyle(pen.style)};
}

// ---- OptionKey

OptionKey::OptionKey(const QString& key, Use use, Reader read, Writer write)
    : key_(key), use_(use), read_(std::move(read)), write_(std::move(write)) {}

void OptionKey::Read(const SettingsStore* settings, const QString& section) const {
  read_(settings, section, key_);
}

void OptionKey::Write(SettingsStore& settings, const QString& section) const {
  if (use_ == Use::Stored) write_(settings, section, key_);
}

OptionKey OptionKey::Color(const QString& key, QColor& field, const QColor& fallback, Use use) {
  return {key, use,
          ReaderOf(field, fallback, use, std::mem_fn(&SettingsStore::ReadColor), Same<QColor>()),
          [&field](SettingsStore& settings, const QString& section, const QString& name) {
            settings.WriteColor(section, name, field);
          }};
}

OptionKey OptionKey::Int(const QString& key, int& field, int fallback, IntRange range, Use use) {
  return {key, use,
          ReaderOf(field, fallback, use, std::mem_fn(&SettingsStore::ReadInt),
                   [range](int value) { return range.Clamp(value); }),
          [&field](SettingsStore& settings, const QString& section, const QString& name) {
            settings.WriteInt(section, name, field);
          }};
}

OptionKey OptionKey::Margin(const QString& key, int& field, int fallback, IntRange range) {
  OptionKey margin = Int(key, field, fallback, range);
  margin.read_ = ReaderOf(field, fallback, Use::Stored, std::mem_fn(&SettingsStore::ReadInt),
                          [range, fallback](int value) {
                            if (value < range.min) return range.min;
                            return value > range.max ? fallback : value;
                          });
  return margin;
}

OptionKey OptionKey::Style(const QString& key, Qt::PenStyle& field, Qt::PenStyle fallback,
                           Use use) {
  return {key, use,
          ReaderOf(field, fallback, use, std::mem_fn(&SettingsStore::ReadPenStyle), ValidPenStyle),
          [&field](SettingsStore& settings, const QString& section, const QString& name) {
            settings.WritePenStyle(section, name, field);
          }};
}

OptionKey OptionKey::Bool(const QString& key, bool& field, bool fallback, Use use) {
  return {key, use,
          ReaderOf(field, fallback, use, std::mem_fn(&SettingsStore::ReadBool), Same<bool>()),
          [&field](SettingsStore& settings, const QString& section, const QString& name) {
            settings.WriteBool(section, name, field);
          }};
}

OptionKey OptionKey::Percent(const QString& key, double& field, double fallback) {
  const auto readPercent = [](const SettingsStore& settings, const QString& section,
                              const QString& name, double proportion) {
    return settings.ReadDouble(section, name, proportion * 100) / 100;
  };
  return {key, Use::Stored,
          ReaderOf(field, fallback, Use::Stored, readPercent,
                   [fallback](double value) { return ValidArrowProp(value) ? value : fallback; }),
          [&field](SettingsStore& settings, const QString& section, const QString& name) {
            settings.WriteInt(section, name, static_cast<int>(RoundHalfEven(field * 100)));
          }};
}

std::vector<OptionKey> PenKeys(const char* prefix, Pen& pen, const Pen& fallback,
                               IntRange widthRange, PenUses uses) {
  const auto name = [prefix](const char* part) {
    return QLatin1String(prefix) + QLatin1String(part);
  };
  return {OptionKey::Color(name("Color"), pen.color, fallback.color, uses.color),
          OptionKey::Int(name("Width"), pen.width, fallback.width, widthRange, uses.width),
          OptionKey::Style(name("Style"), pen.style, fallback.style, uses.style)};
}

// ---- PlotOptions

PlotOptions::PlotOptions(const QString& section, IntRange radiusRange, QObject* parent)
    : QObject(parent), name_(section), radiusRange_(radiusRange) {
  using Use = OptionKey::Use;
  Declare({OptionKey::Int("Radius", radius_, 3, radiusRange_),
           OptionKey::Bool("PointFill", pointFill_, false),
           OptionKey::Bool("LabelPoints", labelPoints_, false),
           OptionKey::Int("LabelSize", labelSize_, 10, kLabelSizeRange),
           OptionKey::Margin("xMargin", xMargin_, 25, kMarginRange),
           OptionKey::Margin("yMargin", yMargin_, 25, kMarginRange),
           OptionKey::Color("BackgroundColor", backgroundColor_, kWhite),
           OptionKey::Color("PointColor", pointColor_, kBlack),
           OptionKey::Bool("Image", showImage_, false, Use::ReadOnly),
           OptionKey::Bool("ShowSize", showSize_, false, Use::RunTime)});
  Declare(PenKeys("Size", size_, {kBlack, 1, Qt::SolidLine}, kSizeWidthRange,
                  {Use::RunTime, Use::RunTime, Use::RunTime}));
}

void PlotOptions::Declare(std::vector<OptionKey> keys) {
  for (OptionKey& key : keys)
    keys_.push_back(std::move(key));
}

std::vector<OptionKey> PlotOptions::SizeKeys(bool showSize) {
  return {OptionKey::Bool("ShowSize", showSize_, showSize, OptionKey::Use::RunTime),
          OptionKey::Style("SizeStyle", size_.style, Qt::SolidLine),
          OptionKey::Color("SizeColor", size_.color, kRed)};
}

void PlotOptions::Reload() {
  const SettingsStore* settings = IniFile();
  for (const OptionKey& key : keys_)
    key.Read(settings, name_);
}

void PlotOptions::RestoreDefaults() {
  if (SettingsStore* settings = IniFile()) settings->EraseSection(name_);
  Reload();
  emit changed();
}

void PlotOptions::Save() const {
  SettingsStore* settings = IniFile();
  if (!settings) return;
  const SettingsStore::UpdateGroup group(*settings);
  for (const OptionKey& key : keys_)
    key.Write(*settings, name_);
}

// ---- LinePlotOptions

LinePlotOptions::LinePlotOptions(const QString& section, IntRange radiusRange, QObject* parent)
    : PlotOptions(section, radiusRange, parent) {
  Declare(PenKeys("Curve", curve_, {kRed, 1, Qt::DotLine}, kLineWidthRange));
  Declare(PenKeys("Links", links_, {kBlack, 1, Qt::DotLine}, kLineWidthRange));
}

// ---- GridPlotOptions

GridPlotOptions::GridPlotOptions(const QString& section, QObject* parent)
    : LinePlotOptions(section, IntRange{1, 20}, parent) {
  Declare(PenKeys("Grid", grid_, {kGreen, 1, Qt::DotLine}, kLineWidthRange));
  Declare({OptionKey::Int("nX", nX_, 15, kGridLinesRange),
           OptionKey::Int("nY", nY_, 15, kGridLinesRange),
           OptionKey::Bool("Square", squareGrid_, true),
           OptionKey::Bool("Vectors", vectors_, false),
           OptionKey::Percent("MaxArrowPropX100", maxArrowProp_, kMaxArrowPropDefault),
           OptionKey::Int("SeqDelay", seqDelay_, 500, kSeqDelayRange)});
  Reload();
}

void GridPlotOptions::setMaxArrowProp(double value) {
  Set(maxArrowProp_, ValidArrowProp(value) ? value : kMaxArrowPropDefault);
}

// ---- ConsensusPlotOptions

ConsensusPlotOptions::ConsensusPlotOptions(const QString& section, QObject* parent)
    : LinePlotOptions(section, IntRange{0, 99}, parent) {
  Declare(PenKeys("Arrow", arrow_, {kGreen, 1, Qt::DashLine}, kArrowWidthRange));
  Declare({OptionKey::Percent("MaxArrowPropX100", maxArrowProp_, kMaxArrowPropDefault),
           OptionKey::Color("UnslidRefColor", unslidRefColor_, kGreen),
           OptionKey::Int("UnslidRefRadiusWidth", unslidRefRadius_, 1, kUnslidRadiusRange)});
  Reload();
}

void ConsensusPlotOptions::setMaxArrowProp(double value) {
  Set(maxArrowProp_, ValidArrowProp(value) ? value : kMaxArrowPropDefault);
}

// ---- AxesPlotOptions

AxesPlotOptions::AxesPlotOptions(const QString& section, OptionKey::Use visPointUse,
                                 const QColor& visPointFallback, QObject* parent)
    : PlotOptions(section, IntRange{1, 99}, parent) {
  Declare(PenKeys("Axes", axes_, {kBlack, 1, Qt::SolidLine}, kAxesWidthRange));
  Declare({OptionKey::Color("VisPointColor", visPointColor_, visPointFallback, visPointUse)});
  Declare(SizeKeys(true));
}

std::vector<OptionKey> AxesPlotOptions::AxesTextKeys() {
  return {OptionKey::Bool("TickValues", tickValues_, true),
          OptionKey::Bool("AxisTitles", axisTitles_, true)};
}

// ---- OrdinationPlotOptions

OrdinationPlotOptions::OrdinationPlotOptions(const QString& section, QObject* parent)
    : AxesPlotOptions(section, OptionKey::Use::Stored, kRed, parent) {
  Declare(AxesTextKeys());
  Reload();
}

// ---- VarBEPlotOptions

VarBEPlotOptions::VarBEPlotOptions(const QString& section, QObject* parent)
    : AxesPlotOptions(section, OptionKey::Use::RunTime, kBlack, parent) {
  using Use = OptionKey::Use;
  // Only the widths of the two lines are stored: the plot's option dialog sets the rest for the
  // run (a key that a settings file has all the same is taken). The reference line is dashed
  // grey and the regression line solid red, so that the two differ at a glance.
  Declare(PenKeys("RefLine", refLine_, {kGrey, 1, Qt::DashLine}, kAxesWidthRange,
                  {Use::ReadOnly, Use::Stored, Use::ReadOnly}));
  Declare(PenKeys("RegrLine", regrLine_, {kRed, 1, Qt::SolidLine}, kAxesWidthRange,
                  {Use::ReadOnly, Use::Stored, Use::ReadOnly}));
  Declare({OptionKey::Int("BExMargin", bexMargin_, 45, kMarginRange),
           OptionKey::Bool("ShowUniform", showUniform_, false, Use::RunTime),
           OptionKey::Bool("RefLineShow", refLineShow_, false, Use::RunTime),
           OptionKey::Bool("RegrLineShow", regrLineShow_, false, Use::RunTime)});
  Declare(AxesTextKeys());
  Reload();
}

} // namespace plexwarp
