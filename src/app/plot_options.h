#pragma once
// The options of the plot windows, each kept in its own section of the settings file. Fields
// are private and change through setters, which keep every value inside what the option
// dialogs allow and announce each change with `changed`: the plot repaints on it, an open
// options dialog refills its form. A stored value that cannot be read takes the key's default,
// one outside the allowed range is brought into it, so a hand-edited settings file never stops
// a window from opening.
#include <QColor>
#include <QObject>
#include <QString>
#include <Qt>

namespace plexwarp {

class TSettings;

struct TIntRange {
  int min, max;
  int Clamp(int value) const { return value < min ? min : value > max ? max : value; }
};

// The five pen styles of the option dialogs; anything else becomes solid.
Qt::PenStyle ValidPenStyle(Qt::PenStyle style);

class TOptions : public QObject {
  Q_OBJECT
public:
  // Reads the base keys from section of the program-wide settings file (defaults when none is
  // open).
  explicit TOptions(const QString& section, QObject* parent = nullptr)
      : TOptions(section, TIntRange{0, 99}, parent) {}
  ~TOptions() override = default;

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
  QColor SizeColor() const { return sizeColor_; }
  Qt::PenStyle SizeStyle() const { return sizeStyle_; }

  void setPointColor(const QColor& value) { Set(pointColor_, value); }
  void setRadius(int value) { Set(radius_, radiusRange_.Clamp(value)); }
  void setPointFill(bool value) { Set(pointFill_, value); }
  void setLabelPoints(bool value) { Set(labelPoints_, value); }
  void setLabelSize(int value) { Set(labelSize_, kLabelSizeRange.Clamp(value)); }
  void setXMargin(int value) { Set(xMargin_, kMarginRange.Clamp(value)); }
  void setYMargin(int value) { Set(yMargin_, kMarginRange.Clamp(value)); }
  void setBackgroundColor(const QColor& value) { Set(backgroundColor_, value); }
  void setShowSize(bool value) { Set(showSize_, value); }
  void setSizeColor(const QColor& value) { Set(sizeColor_, value); }
  void setSizeStyle(Qt::PenStyle value) { Set(sizeStyle_, ValidPenStyle(value)); }

  // Writes the stored keys to the section (nothing when no settings file is open).
  virtual void Save() const;
  // Erases the section and goes back to the values of a new object: Options > Defaults.
  void RestoreDefaults();

  // The scale of the last drawing (set by the plot procedure at every paint, never stored).
  double min_x = 0, min_y = 0, max_x = 0, max_y = 0;
  double range_x = 0, range_y = 0, FactX = 0, FactY = 0;

  static constexpr TIntRange kLabelSizeRange{3, 72};
  static constexpr TIntRange kMarginRange{0, 999};

signals:
  void changed();

protected:
  TOptions(const QString& section, TIntRange radiusRange, QObject* parent);

  // Sets the values of a new object and reads the stored keys over them; each class its own.
  virtual void Reload();

  template <typename T> void Set(T& field, const T& value) {
    if (field == value) return;
    field = value;
    emit changed();
  }

private:
  void ReloadBase();

  QString name_;
  TIntRange radiusRange_;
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
  QColor sizeColor_;
  Qt::PenStyle sizeStyle_ = Qt::SolidLine;
};

// What the consensus plot and the deformation grids share: the pens of curves and links.
class TOptionsLines : public TOptions {
  Q_OBJECT
public:
  int CurveWidth() const { return curveWidth_; }
  Qt::PenStyle CurveStyle() const { return curveStyle_; }
  QColor CurveColor() const { return curveColor_; }
  int LinksWidth() const { return linksWidth_; }
  Qt::PenStyle LinksStyle() const { return linksStyle_; }
  QColor LinksColor() const { return linksColor_; }

  void setCurveWidth(int value) { Set(curveWidth_, kLineWidthRange.Clamp(value)); }
  void setCurveStyle(Qt::PenStyle value) { Set(curveStyle_, ValidPenStyle(value)); }
  void setCurveColor(const QColor& value) { Set(curveColor_, value); }
  void setLinksWidth(int value) { Set(linksWidth_, kLineWidthRange.Clamp(value)); }
  void setLinksStyle(Qt::PenStyle value) { Set(linksStyle_, ValidPenStyle(value)); }
  void setLinksColor(const QColor& value) { Set(linksColor_, value); }

  // The base keys, then CurveColor, CurveWidth, CurveStyle, LinksColor, LinksWidth, LinksStyle.
  void Save() const override;

  static constexpr TIntRange kLineWidthRange{1, 5};

protected:
  TOptionsLines(const QString& section, TIntRange radiusRange, QObject* parent);
  void Reload() override;

private:
  void ReloadLines();

  int curveWidth_ = 1;
  Qt::PenStyle curveStyle_ = Qt::DotLine;
  QColor curveColor_;
  int linksWidth_ = 1;
  Qt::PenStyle linksStyle_ = Qt::DotLine;
  QColor linksColor_;
};

// Deformation grid windows.
class TOptionsGrid : public TOptionsLines {
  Q_OBJECT
public:
  explicit TOptionsGrid(const QString& section, QObject* parent = nullptr);

  QColor GridColor() const { return gridColor_; }
  int GridWidth() const { return gridWidth_; }
  Qt::PenStyle GridStyle() const { return gridStyle_; }
  int nX() const { return nX_; }
  int nY() const { return nY_; }
  bool SquareGrid() const { return squareGrid_; }
  bool Vectors() const { return vectors_; }
  double MaxArrowProp() const { return maxArrowProp_; }
  int SeqDelay() const { return seqDelay_; }

  void setGridColor(const QColor& value) { Set(gridColor_, value); }
  void setGridWidth(int value) { Set(gridWidth_, kLineWidthRange.Clamp(value)); }
  void setGridStyle(Qt::PenStyle value) { Set(gridStyle_, ValidPenStyle(value)); }
  void setNX(int value) { Set(nX_, kGridLinesRange.Clamp(value)); }
  void setNY(int value) { Set(nY_, kGridLinesRange.Clamp(value)); }
  void setSquareGrid(bool value) { Set(squareGrid_, value); }
  void setVectors(bool value) { Set(vectors_, value); }
  void setMaxArrowProp(double value);
  void setSeqDelay(int value) { Set(seqDelay_, kSeqDelayRange.Clamp(value)); }

  void Save() const override;

  // Paint size of the last drawing (run time).
  int PaintWidth = 0, PaintHeight = 0;

  static constexpr TIntRange kGridLinesRange{2, 20};
  // Milliseconds between the frames of a sequence: never a timer without pause.
  static constexpr TIntRange kSeqDelayRange{10, 65535};

protected:
  void Reload() override;

private:
  void ReloadGrid();

  QColor gridColor_;
  int gridWidth_ = 1;
  Qt::PenStyle gridStyle_ = Qt::DotLine;
  int nX_ = 15, nY_ = 15;
  bool squareGrid_ = true;
  bool vectors_ = false;
  double maxArrowProp_ = 0.03;
  int seqDelay_ = 500;
};

// Consensus plot.
class TOptionsConsen : public TOptionsLines {
  Q_OBJECT
public:
  explicit TOptionsConsen(const QString& section, QObject* parent = nullptr);

  QColor ArrowColor() const { return arrowColor_; }
  int ArrowWidth() const { return arrowWidth_; }
  Qt::PenStyle ArrowStyle() const { return arrowStyle_; }
  double MaxArrowProp() const { return maxArrowProp_; }
  QColor unslidRefColor() const { return unslidRefColor_; }
  int unslidRefRadius() const { return unslidRefRadius_; }

  void setArrowColor(const QColor& value) { Set(arrowColor_, value); }
  void setArrowWidth(int value) { Set(arrowWidth_, kArrowWidthRange.Clamp(value)); }
  void setArrowStyle(Qt::PenStyle value) { Set(arrowStyle_, ValidPenStyle(value)); }
  void setMaxArrowProp(double value);
  void setUnslidRefColor(const QColor& value) { Set(unslidRefColor_, value); }
  void setUnslidRefRadius(int value) { Set(unslidRefRadius_, kUnslidRadiusRange.Clamp(value)); }

  void Save() const override;

  static constexpr TIntRange kArrowWidthRange{0, 9};
  static constexpr TIntRange kUnslidRadiusRange{0, 99};

protected:
  void Reload() override;

private:
  void ReloadConsen();

  QColor arrowColor_;
  int arrowWidth_ = 1;
  Qt::PenStyle arrowStyle_ = Qt::DashLine;
  double maxArrowProp_ = 30;
  QColor unslidRefColor_;
  int unslidRefRadius_ = 1;
};

// What the ordination plots and the variance plot share: the pen of the axes.
class TOptionsAxes : public TOptions {
  Q_OBJECT
public:
  QColor AxesColor() const { return axesColor_; }
  int AxesWidth() const { return axesWidth_; }
  Qt::PenStyle AxesStyle() const { return axesStyle_; }
  QColor VisPointColor() const { return visPointColor_; }
  // The values beside the ticks and the titles of the axes (keys "TickValues" and "AxisTitles",
  // both on where the settings have no such key).
  bool TickValues() const { return tickValues_; }
  bool AxisTitles() const { return axisTitles_; }

  void setAxesColor(const QColor& value) { Set(axesColor_, value); }
  void setAxesWidth(int value) { Set(axesWidth_, kAxesWidthRange.Clamp(value)); }
  void setAxesStyle(Qt::PenStyle value) { Set(axesStyle_, ValidPenStyle(value)); }
  void setVisPointColor(const QColor& value) { Set(visPointColor_, value); }
  void setTickValues(bool value) { Set(tickValues_, value); }
  void setAxisTitles(bool value) { Set(axisTitles_, value); }

  // The base keys, then AxesColor, AxesWidth, AxesStyle.
  void Save() const override;

  static constexpr TIntRange kAxesWidthRange{1, 9};

protected:
  TOptionsAxes(const QString& section, QObject* parent);
  void Reload() override;
  // TickValues and AxisTitles, after every key of the class.
  void SaveAxesText() const;

private:
  void ReloadAxes();

  QColor axesColor_;
  int axesWidth_ = 1;
  Qt::PenStyle axesStyle_ = Qt::SolidLine;
  QColor visPointColor_;
  bool tickValues_ = true;
  bool axisTitles_ = true;
};

// Partial and relative warp ordination plots.
class TOptionsOrd : public TOptionsAxes {
  Q_OBJECT
public:
  explicit TOptionsOrd(const QString& section, QObject* parent = nullptr);
  void Save() const override;

protected:
  void Reload() override;

private:
  void ReloadOrd();
};

// Log variance against log bending energy plot.
class TOptionsBEVar : public TOptionsAxes {
  Q_OBJECT
public:
  explicit TOptionsBEVar(const QString& section, QObject* parent = nullptr);

  bool ShowUniform() const { return showUniform_; }
  bool RefLineShow() const { return refLineShow_; }
  QColor RefLineColor() const { return refLineColor_; }
  int RefLineWidth() const { return refLineWidth_; }
  Qt::PenStyle RefLineStyle() const { return refLineStyle_; }
  bool RegrLineShow() const { return regrLineShow_; }
  QColor RegrLineColor() const { return regrLineColor_; }
  int RegrLineWidth() const { return regrLineWidth_; }
  Qt::PenStyle RegrLineStyle() const { return regrLineStyle_; }
  int BExMargin() const { return bexMargin_; }

  void setShowUniform(bool value) { Set(showUniform_, value); }
  void setRefLineShow(bool value) { Set(refLineShow_, value); }
  void setRefLineColor(const QColor& value) { Set(refLineColor_, value); }
  void setRefLineWidth(int value) { Set(refLineWidth_, kAxesWidthRange.Clamp(value)); }
  void setRefLineStyle(Qt::PenStyle value) { Set(refLineStyle_, ValidPenStyle(value)); }
  void setRegrLineShow(bool value) { Set(regrLineShow_, value); }
  void setRegrLineColor(const QColor& value) { Set(regrLineColor_, value); }
  void setRegrLineWidth(int value) { Set(regrLineWidth_, kAxesWidthRange.Clamp(value)); }
  void setRegrLineStyle(Qt::PenStyle value) { Set(regrLineStyle_, ValidPenStyle(value)); }
  void setBExMargin(int value) { Set(bexMargin_, kMarginRange.Clamp(value)); }

  void Save() const override;

protected:
  void Reload() override;

private:
  void ReloadBEVar();

  bool showUniform_ = false;
  bool refLineShow_ = false;
  QColor refLineColor_;
  int refLineWidth_ = 1;
  Qt::PenStyle refLineStyle_ = Qt::DashLine;
  bool regrLineShow_ = false;
  QColor regrLineColor_;
  int regrLineWidth_ = 1;
  Qt::PenStyle regrLineStyle_ = Qt::SolidLine;
  int bexMargin_ = 45;
};

} // namespace plexwarp
