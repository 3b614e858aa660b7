#pragma once
// What every plot option dialog shares: OK, Cancel and Apply; colour buttons that edit a
// working copy of their colour (only Apply writes it into the options); width spins that set
// the style combo of their group to "Solid" when they leave 1; Apply writes the form into the
// options object through its setters, saves the options and thereby repaints the plot. The
// form is refilled from the options whenever they change, unless the change came from Apply.
#include <QColor>
#include <QString>
#include <Qt>
#include <functional>
#include <vector>

#include "options/axes_plot_options.h"
#include "options/int_range.h"
#include "options/pen.h"
#include "options/plot_options.h"
#include "services/command_dialog.h"
#include "windows/color_button.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QGridLayout;
class QPushButton;
class QSpinBox;

namespace plexwarp {

class PlotOptionsDialog : public CommandDialog {
  Q_OBJECT
public:
  PlotOptionsDialog(PlotOptions& options, const QString& objectName, const QString& caption,
                    QWidget* owner);

  // Fills every control from the options object.
  void Load();
  // Writes every control into the options object and saves it to its section. False when a
  // control holds text that is no value (the message has been shown; nothing was saved).
  bool Apply();

  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }
  QPushButton* applyButton() const { return apply_; }

protected:
  // The form's contents: each dialog puts its groups into the grid (the buttons go below).
  QGridLayout* grid() const { return grid_; }
  virtual void LoadForm() = 0;
  // Raises ElmkException for text that is no value; the setters before it have run.
  virtual void StoreForm() = 0;

  // The "Margins" and "Points" groups every scatter plot dialog has, at rows 0 and 1 of the
  // first column.
  struct PointControls {
    QSpinBox *xMargSpin, *yMargSpin, *radiusSpin, *labelSizeSpin;
    ColorButton* colorBtn;
    QCheckBox *labelPointsCheck, *pointFillCheck;
  };
  // The groups' texts and limits: the scatter plots' by default; the deformation windows name
  // their controls a little differently.
  struct PointGroupTexts {
    QString xMarginHint, yMarginHint;
    int minMargin = PlotOptions::kMarginRange.min;
    int minRadius = 1, maxRadius = 99;
    QString radiusHint = QStringLiteral("Radius of dot at landmark");
    QString colorButtonName;
    QString labelCaption = QStringLiteral("Label points");
    QString sizeCaption = QStringLiteral("Size");
    QString fillCaption = QStringLiteral("Fill");
  };
  PointControls AddMarginsAndPoints(const PointGroupTexts& texts);
  PointControls AddMarginsAndPoints(const QString& xMarginHint, const QString& yMarginHint,
                                    int minRadius, const QString& colorButtonName);
  // Every control but the x margin, whose option differs between the plots.
  void LoadPointControls(const PointControls& controls);
  void StorePointControls(const PointControls& controls);

  // "Tick values" and "Axis titles" of the plots with axes, at row and row + 1 of an axes group.
  struct AxesTextChecks {
    QCheckBox *tickValues, *axisTitles;
  };
  AxesTextChecks AddAxesTextChecks(QGridLayout* layout, int row);
  static void LoadAxesText(const AxesTextChecks& checks, const AxesPlotOptions& options);
  static void StoreAxesText(const AxesTextChecks& checks, AxesPlotOptions& options);

  // The controls that edit one pen: a width spin (absent where the pen's width is not chosen),
  // a style combo and a colour button. With wideIsSolid, a width other than 1 stores the pen
  // solid (and shows "Solid"), whatever the combo said.
  struct PenControls {
    QSpinBox* width = nullptr;
    QComboBox* style = nullptr;
    ColorButton* color = nullptr;
    bool wideIsSolid = false;
  };
  // The texts of a pen group of rows Width, Style and Color: the labels, object names and hints.
  struct PenTexts {
    QString widthLabel, widthName, widthHint;
    QString styleName, styleHint;
    QString colorName, colorHint;
  };
  // The rows Width, Style and Color from row on; leaving width 1 sets the style to "Solid".
  PenControls AddPenControls(QGridLayout* layout, int row, const PenTexts& texts, IntRange widths,
                             bool wideIsSolid = false);
  static void LoadPen(const PenControls& controls, const Pen& pen);
  // The pen the controls show; the parts without a control keep their value in old.
  static Pen StoredPen(const PenControls& controls, const Pen& old);

  // Helpers to build the form.
  QSpinBox* AddSpin(QGridLayout* layout, int row, const QString& label, const QString& name,
                    const QString& hint, int min, int max);
  QCheckBox* AddCheck(QGridLayout* layout, int row, const QString& text, const QString& name,
                      const QString& hint);
  QComboBox* AddStyleCombo(QGridLayout* layout, int row, const QString& label, const QString& name,
                           const QString& hint);
  ColorButton* AddColor(QGridLayout* layout, int row, const QString& text, const QString& name,
                        const QString& hint);
  // A width other than 1 sets the group's style to "Solid".
  static void LinkWidthToStyle(QSpinBox* width, QComboBox* style);
  static void LoadStyle(QComboBox* combo, Qt::PenStyle style);
  // The pen style named by the combo's text; `old` when the text names none.
  static Qt::PenStyle StyleOf(const QComboBox* combo, Qt::PenStyle old);
  QGroupBox* AddGroup(const QString& title, int row, int column, QGridLayout*& layout);

  PlotOptions& options_;

private:
  QGridLayout* grid_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QPushButton* apply_;
  bool applying_ = false;
};

} // namespace plexwarp
