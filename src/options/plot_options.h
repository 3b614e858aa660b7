#pragma once
// The options of the plot windows, each kept in its own section of the settings file. Fields
// are private and change through setters, which keep every value inside what the option
// dialogs allow and announce each change with `changed`: the plot repaints on it, an open
// options dialog refills its form. Each class declares its keys once, in a table of
// `OptionKey` with their defaults and ranges; reading, saving and Options > Defaults follow
// from the table. A stored value that cannot be read takes the key's default, one outside the
// allowed range is brought into it, so a hand-edited settings file never stops a window from
// opening.
#include <QColor>
#include <QObject>
#include <QString>
#include <Qt>
#include <functional>
#include <initializer_list>
#include <vector>

namespace plexwarp {

class SettingsStore;

struct IntRange {
  int min, max;
  int Clamp(int value) const { return value < min ? min : value > max ? max : value; }
};

// The five pen styles of the option dialogs; anything else becomes solid.
Qt::PenStyle ValidPenStyle(Qt::PenStyle style);

// How a line is drawn. In the settings file the pen "Curve" is the three keys CurveColor,
// CurveWidth and CurveStyle.
struct Pen {
  QColor color;
  int width = 1;
  Qt::PenStyle style = Qt::SolidLine;
  bool operator==(const Pen&) const = default;
};

// The pen with its width in range and a style the dialogs offer.
Pen ValidPen(const Pen& pen, IntRange widthRange);

// One key of an options section: the field it fills, its default and how its stored text is
// read and written. Stored keys are read and saved; read-only keys are read but never saved;
// run-time fields have no key and take their default at every reload.
class OptionKey {
public:
  enum class Use { Stored, ReadOnly, RunTime };

  static OptionKey Color(const QString& key, QColor& field, const QColor& fallback,
                         Use use = Use::Stored);
  static OptionKey Int(const QString& key, int& field, int fallback, IntRange range,
                       Use use = Use::Stored);
  // A margin: negative is 0, within the range it is kept, beyond it the default.
  static OptionKey Margin(const QString& key, int& field, int fallback, IntRange range);
  static OptionKey Style(const QString& key, Qt::PenStyle& field, Qt::PenStyle fallback,
                         Use use = Use::Stored);
  static OptionKey Bool(const QString& key, bool& field, bool fallback, Use use = Use::Stored);
  // A proportion stored as a hundred times itself, written as an integer ("MaxArrowPropX100");
  // one that is no usable arrow length reads as the default.
  static OptionKey Percent(const QString& key, double& field, double fallback);

  // Reads the field from the section of settings, or sets its default (settings null, or a
  // run-time field).
  void Read(const SettingsStore* settings, const QString& section) const;
  // Writes a stored key; nothing for the others.
  void Write(SettingsStore& settings, const QString& section) const;

private:
  using Reader = std::function<void(const SettingsStore*, const QString&, const QString&)>;
  using Writer = std::function<void(SettingsStore&, const QString&, const QString&)>;
  OptionKey(const QString& key, Use use, Reader read, Writer write);

  QString key_;
  Use use_;
  Reader read_;
  Writer write_;
};

// The keys of a pen named prefix, in the order Color, Width, Style, each with its use.
struct PenUses {
  OptionKey::Use color = OptionKey::Use::Stored;
  OptionKey::Use width = OptionKey::Use::Stored;
  OptionKey::Use style = OptionKey::Use::Stored;
};
std::vector<OptionKey> PenKeys(const char* prefix, Pen& pen, const Pen& fallback,
                               IntRange widthRange, PenUses uses = {});

class PlotOptions : public QObject {
  Q_OBJECT
public:
  // Reads the base keys from section of the program-wide settings file (defaults when none is
  // open).
  explicit PlotOptions(const QString& section, QObject* parent = nullptr)
      : PlotOptions(section, IntRange{0, 99}, parent) {
    Reload();
  }
  ~PlotOptions() override = default;

  const QString& name() const { return name_; }

  QColor PointColor() const { return pointColor_; }
  int radius() const { return radius_; }
  bool PointFill() const { return pointFill_; }
  bool LabelPoints() const { return labelPoints_; }
  int LabelSize() const { return labelSize_; }
  int xMargin() const { return xMargin_; }
  int yMargin() const { return yMargin_; }
  QColor BackgroundColor() const { return backgroundColor_; }
  bool ShowImage() const { return showImage_; }
  bool ShowSize() const { return showSize_; }
  // The size vector has no width of its own: it is drawn one pixel wide.
  const Pen& Size() const { return size_; }

  void setPointColor(const QColor& value) { Set(pointColor_, value); }
  void setRadius(int value) { Set(radius_, radiusRange_.Clamp(value)); }
  void setPointFill(bool value) { Set(pointFill_, value); }
  void setLabelPoints(bool value) { Set(labelPoints_, value); }
  void setLabelSize(int value) { Set(labelSize_, kLabelSizeRange.Clamp(value)); }
  void setXMargin(int value) { Set(xMargin_, kMarginRange.Clamp(value)); }
  void setYMargin(int value) { Set(yMargin_, kMarginRange.Clamp(value)); }
  void setBackgroundColor(const QColor& value) { Set(backgroundColor_, value); }
  void setShowSize(bool value) { Set(showSize_, value); }
  void setSize(const Pen& value) { Set(size_, ValidPen(value, kSizeWidthRange)); }

  // Writes the stored keys to the section in the order of the table (nothing when no settings
  // file is open).
  void Save() const;
  // Erases the section and goes back to the values of a new object: Options > Defaults.
  void RestoreDefaults();

  static constexpr IntRange kLabelSizeRange{3, 72};
  static constexpr IntRange kMarginRange{0, 999};
  static constexpr IntRange kSizeWidthRange{1, 1};

signals:
  void changed();

protected:
  // Declares the base keys; the most derived class declares its own and calls Reload.
  PlotOptions(const QString& section, IntRange radiusRange, QObject* parent);

  // Appends keys to the table: their place in it is their place in the section.
  void Declare(std::vector<OptionKey> keys);
  // Sets every field of the table from the settings file (or its default), without a signal.
  void Reload();

  template <typename T> void Set(T& field, const T& value) {
    if (field == value) return;
    field = value;
    emit changed();
  }

  // SizeStyle and SizeColor, for the classes that store them, and ShowSize with its value at
  // every reload.
  std::vector<OptionKey> SizeKeys(bool showSize);

private:
  QString name_;
  IntRange radiusRange_;
  std::vector<OptionKey> keys_;
  QColor pointColor_;
  int radius_ = 3;
  bool pointFill_ = false;
  bool labelPoints_ = false;
  int labelSize_ = 10;
  int xMargin_ = 25;
  int yMargin_ = 25;
  QColor backgroundColor_;
  bool showImage_ = false;
  bool showSize_ = false;
  Pen size_;
};

// What the consensus plot and the deformation grids share: the pens of curves and links.
class LinePlotOptions : public PlotOptions {
  Q_OBJECT
public:
  const Pen& Curve() const { return curve_; }
  const Pen& Links() const { return links_; }

  void setCurve(const Pen& value) { Set(curve_, ValidPen(value, kLineWidthRange)); }
  void setLinks(const Pen& value) { Set(links_, ValidPen(value, kLineWidthRange)); }

  static constexpr IntRange kLineWidthRange{1, 5};

protected:
  // The base keys, then the pens Curve and Links.
  LinePlotOptions(const QString& section, IntRange radiusRange, QObject* parent);

private:
  Pen curve_;
  Pen links_;
};

// Deformation grid windows.
class GridPlotOptions : public LinePlotOptions {
  Q_OBJECT
public:
  explicit GridPlotOptions(const QString& section, QObject* parent = nullptr);

  const Pen& Grid() const { return grid_; }
  int nX() const { return nX_; }
  int nY() const { return nY_; }
  bool SquareGrid() const { return squareGrid_; }
  bool Vectors() const { return vectors_; }
  double MaxArrowProp() const { return maxArrowProp_; }
  int SeqDelay() const { return seqDelay_; }

  void setGrid(const Pen& value) { Set(grid_, ValidPen(value, kLineWidthRange)); }
  void setNX(int value) { Set(nX_, kGridLinesRange.Clamp(value)); }
  void setNY(int value) { Set(nY_, kGridLinesRange.Clamp(value)); }
  void setSquareGrid(bool value) { Set(squareGrid_, value); }
  void setVectors(bool value) { Set(vectors_, value); }
  void setMaxArrowProp(double value);
  void setSeqDelay(int value) { Set(seqDelay_, kSeqDelayRange.Clamp(value)); }

  static constexpr IntRange kGridLinesRange{2, 20};
  // Milliseconds between the frames of a sequence: never a timer without pause.
  static constexpr IntRange kSeqDelayRange{10, 65535};
  static constexpr double kMaxArrowPropDefault = 0.03;

private:
  Pen grid_;
  int nX_ = 15, nY_ = 15;
  bool squareGrid_ = true;
  bool vectors_ = false;
  double maxArrowProp_ = kMaxArrowPropDefault;
  int seqDelay_ = 500;
};

// Consensus plot.
class ConsensusPlotOptions : public LinePlotOptions {
  Q_OBJECT
public:
  explicit ConsensusPlotOptions(const QString& section, QObject* parent = nullptr);

  const Pen& Arrow() const { return arrow_; }
  double MaxArrowProp() const { return maxArrowProp_; }
  QColor unslidRefColor() const { return unslidRefColor_; }
  int unslidRefRadius() const { return unslidRefRadius_; }

  void setArrow(const Pen& value) { Set(arrow_, ValidPen(value, kArrowWidthRange)); }
  void setMaxArrowProp(double value);
  void setUnslidRefColor(const QColor& value) { Set(unslidRefColor_, value); }
  void setUnslidRefRadius(int value) { Set(unslidRefRadius_, kUnslidRadiusRange.Clamp(value)); }

  static constexpr IntRange kArrowWidthRange{0, 9};
  static constexpr IntRange kUnslidRadiusRange{0, 99};
  static constexpr double kMaxArrowPropDefault = 30;

private:
  Pen arrow_;
  double maxArrowProp_ = kMaxArrowPropDefault;
  QColor unslidRefColor_;
  int unslidRefRadius_ = 1;
};

// What the ordination plots and the variance plot share: the pen of the axes.
class AxesPlotOptions : public PlotOptions {
  Q_OBJECT
public:
  const Pen& Axes() const { return axes_; }
  QColor VisPointColor() const { return visPointColor_; }
  // The values beside the ticks and the titles of the axes (keys "TickValues" and "AxisTitles",
  // both on where the settings have no such key).
  bool TickValues() const { return tickValues_; }
  bool AxisTitles() const { return axisTitles_; }

  void setAxes(const Pen& value) { Set(axes_, ValidPen(value, kAxesWidthRange)); }
  void setVisPointColor(const QColor& value) { Set(visPointColor_, value); }
  void setTickValues(bool value) { Set(tickValues_, value); }
  void setAxisTitles(bool value) { Set(axisTitles_, value); }

  static constexpr IntRange kAxesWidthRange{1, 9};

protected:
  // The base keys, the pen Axes, VisPointColor (stored or not, as the class wants), SizeStyle
  // and SizeColor.
  AxesPlotOptions(const QString& section, OptionKey::Use visPointUse,
                  const QColor& visPointFallback, QObject* parent);
  // TickValues and AxisTitles, which follow every key of the class.
  std::vector<OptionKey> AxesTextKeys();

private:
  Pen axes_;
  QColor visPointColor_;
  bool tickValues_ = true;
  bool axisTitles_ = true;
};

// Partial and relative warp ordination plots.
class OrdinationPlotOptions : public AxesPlotOptions {
  Q_OBJECT
public:
  explicit OrdinationPlotOptions(const QString& section, QObject* parent = nullptr);
};

// Log variance against log bending energy plot.
class VarBEPlotOptions : public AxesPlotOptions {
  Q_OBJECT
public:
  explicit VarBEPlotOptions(const QString& section, QObject* parent = nullptr);

  bool ShowUniform() const { return showUniform_; }
  bool RefLineShow() const { return refLineShow_; }
  const Pen& RefLine() const { return refLine_; }
  bool RegrLineShow() const { return regrLineShow_; }
  const Pen& RegrLine() const { return regrLine_; }
  int BExMargin() const { return bexMargin_; }

  void setShowUniform(bool value) { Set(showUniform_, value); }
  void setRefLineShow(bool value) { Set(refLineShow_, value); }
  void setRefLine(const Pen& value) { Set(refLine_, ValidPen(value, kAxesWidthRange)); }
  void setRegrLineShow(bool value) { Set(regrLineShow_, value); }
  void setRegrLine(const Pen& value) { Set(regrLine_, ValidPen(value, kAxesWidthRange)); }
  void setBExMargin(int value) { Set(bexMargin_, kMarginRange.Clamp(value)); }

private:
  bool showUniform_ = false;
  bool refLineShow_ = false;
  Pen refLine_;
  bool regrLineShow_ = false;
  Pen regrLine_;
  int bexMargin_ = 45;
};

} // namespace plexwarp
