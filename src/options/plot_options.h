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
#include <vector>

#include "options/int_range.h"
#include "options/option_key.h"
#include "options/pen.h"

namespace plexwarp {

class SettingsStore;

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

} // namespace plexwarp
