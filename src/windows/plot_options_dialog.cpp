/*
 * Provides the base of the plot options dialogs: a scrolling grid of group boxes above OK, Cancel
 * and Apply, and helpers that add labelled spins, checks, style combos, colour buttons and pen
 * controls to a group. Subclasses build their groups in their constructors and override LoadForm
 * and StoreForm. Load copies the options into the form; Apply stores the form and then saves the
 * options. The form follows the shared options by reloading whenever they change, except while
 * this dialog's own Apply is storing.
 */
#include "windows/plot_options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <exception>

#include "drawing/pen_styles.h"
#include "options/axes_plot_options.h"
#include "options/int_range.h"
#include "options/pen.h"
#include "options/plot_options.h"
#include "options/settings_store.h"
#include "services/form_scroll_area.h"
#include "services/user_dialogs.h"
#include "windows/color_button.h"

namespace plexwarp {

PlotOptionsDialog::PlotOptionsDialog(PlotOptions& options, const QString& objectName,
                                     const QString& caption, QWidget* owner)
    : CommandDialog(owner), options_(options), grid_(new QGridLayout) {
  setObjectName(objectName);
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  // The groups scroll on a screen too small for them; the buttons stay in sight below.
  auto* form = new QWidget(this);
  form->setLayout(grid_);
  grid_->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new FormScrollArea(form, this));
  auto* buttons = new QHBoxLayout;
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setToolTip(QStringLiteral("Save and then close this window"));
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancel_->setToolTip(QStringLiteral("Close this window"));
  apply_ = new QPushButton(QStringLiteral("Apply"), this);
  apply_->setToolTip(QStringLiteral("Save the changes to the plot"));
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  buttons->addWidget(apply_);
  layout->addLayout(buttons);
  connect(ok_, &QPushButton::clicked, this, [this] {
    // OK closes only when Apply succeeded, so a failed store leaves the dialog open with the
    // user's entries.
    if (Apply()) close();
  });
  // Cancel stores nothing; values already applied stay.
  connect(cancel_, &QPushButton::clicked, this, &QDialog::close);
  connect(apply_, &QPushButton::clicked, this, &PlotOptionsDialog::Apply);
  connect(&options_, &PlotOptions::changed, this, [this] {
    // The reload is skipped during this dialog's own store: if a setter emits changed, a reload
    // would overwrite controls that have not been read yet.
    if (!applying_) Load();
  });
}

void PlotOptionsDialog::Load() {
  LoadForm();
}

bool PlotOptionsDialog::Apply() {
  // The windows repaint on the new options, and a repaint may write to the report.
  return RunCommand([this] {
    applying_ = true;
    try {
      StoreForm();
    } catch (const std::exception& error) {
      // applying_ is cleared on the error path as well, so later changes still reload the form.
      applying_ = false;
      Dialogs().error(this, ErrorTitle(), QString::fromStdString(error.what()));
      // Returning false skips the save and keeps OK from closing.
      return false;
    }
    applying_ = false;
    options_.Save();
    return true;
  });
}

PlotOptionsDialog::PointControls
PlotOptionsDialog::AddMarginsAndPoints(const QString& xMarginHint, const QString& yMarginHint,
                                       int minRadius, const QString& colorButtonName) {
  // Fields not set here keep the defaults of PointGroupTexts, such as minMargin, maxRadius and the
  // captions.
  PointGroupTexts texts;
  texts.xMarginHint = xMarginHint;
  texts.yMarginHint = yMarginHint;
  texts.minRadius = minRadius;
  texts.colorButtonName = colorButtonName;
  return AddMarginsAndPoints(texts);
}

PlotOptionsDialog::PointControls
PlotOptionsDialog::AddMarginsAndPoints(const PointGroupTexts& texts) {
  PointControls c;
  QGridLayout* g;
  // Margins sits at row 0 and Points at row 1 of column 0; other groups go elsewhere in the grid.
  AddGroup(QStringLiteral("Margins"), 0, 0, g);
  // The margin spins run from the caller's minimum up to the shared maximum.
  const int maxMargin = PlotOptions::kMarginRange.max;
  c.xMargSpin = AddSpin(g, 0, QStringLiteral("X"), QStringLiteral("XMargSpin"), texts.xMarginHint,
                        texts.minMargin, maxMargin);
  c.yMargSpin = AddSpin(g, 1, QStringLiteral("Y"), QStringLiteral("YMargSpin"), texts.yMarginHint,
                        texts.minMargin, maxMargin);
  AddGroup(QStringLiteral("Points"), 1, 0, g);
  c.radiusSpin = AddSpin(g, 0, QStringLiteral("Radius"), QStringLiteral("RadiusSpin"),
                         texts.radiusHint, texts.minRadius, texts.maxRadius);
  c.colorBtn = AddColor(g, 1, QStringLiteral("Color"), texts.colorButtonName,
                        QStringLiteral("Color of landmark points"));
  c.labelPointsCheck = AddCheck(g, 2, texts.labelCaption, QStringLiteral("LabelPointsCheck"),
                                QStringLiteral("Label the landmarks?"));
  c.labelSizeSpin = AddSpin(g, 3, texts.sizeCaption, QStringLiteral("LabelSizeSpin"),
                            QStringLiteral("Size of labels in points"), 3, 72);
  c.pointFillCheck = AddCheck(g, 4, texts.fillCaption, QStringLiteral("PointFillCheck"),
                              QStringLiteral("Show landmarks as solid dots?"));
  return c;
}

// Copies option values into the controls made by AddMarginsAndPoints; StorePointControls writes
// them back.
void PlotOptionsDialog::LoadPointControls(const PointControls& c) {
  c.yMargSpin->setValue(options_.yMargin());
  c.radiusSpin->setValue(options_.radius());
  c.colorBtn->setColor(options_.PointColor());
  c.labelPointsCheck->setChecked(options_.LabelPoints());
  c.labelSizeSpin->setValue(options_.LabelSize());
  c.pointFillCheck->setChecked(options_.PointFill());
}

void PlotOptionsDialog::StorePointControls(const PointControls& c) {
  options_.setYMargin(c.yMargSpin->value());
  options_.setRadius(c.radiusSpin->value());
  options_.setPointColor(c.colorBtn->color());
  options_.setLabelPoints(c.labelPointsCheck->isChecked());
  options_.setLabelSize(c.labelSizeSpin->value());
  options_.setPointFill(c.pointFillCheck->isChecked());
}

PlotOptionsDialog::AxesTextChecks PlotOptionsDialog::AddAxesTextChecks(QGridLayout* layout,
                                                                       int row) {
  // The two checks take rows row and row + 1 of the given layout.
  return {AddCheck(layout, row, QStringLiteral("Tick values"), QStringLiteral("TickValuesCheck"),
                   QStringLiteral("Write the values beside the ticks?")),
          AddCheck(layout, row + 1, QStringLiteral("Axis titles"),
                   QStringLiteral("AxisTitlesCheck"), QStringLiteral("Write the axis titles?"))};
}

// These take the options as a parameter, so they serve any AxesPlotOptions, not only options_.
void PlotOptionsDialog::LoadAxesText(const AxesTextChecks& checks, const AxesPlotOptions& options) {
  checks.tickValues->setChecked(options.TickValues());
  checks.axisTitles->setChecked(options.AxisTitles());
}

void PlotOptionsDialog::StoreAxesText(const AxesTextChecks& checks, AxesPlotOptions& options) {
  options.setTickValues(checks.tickValues->isChecked());
  options.setAxisTitles(checks.axisTitles->isChecked());
}

QGroupBox* PlotOptionsDialog::AddGroup(const QString& title, int row, int column,
                                       QGridLayout*& layout) {
  auto* group = new QGroupBox(title, this);
  // The group's layout goes back through the reference parameter so the caller can add rows to it.
  layout = new QGridLayout(group);
  grid_->addWidget(group, row, column);
  return group;
}

QSpinBox* PlotOptionsDialog::AddSpin(QGridLayout* layout, int row, const QString& label,
                                     const QString& name, const QString& hint, int min, int max) {
  auto* spin = new QSpinBox(this);
  spin->setObjectName(name);
  // The range is set before any value is loaded, so values loaded later are clamped to min..max.
  spin->setRange(min, max);
  spin->setToolTip(hint);
  layout->addWidget(new QLabel(label, this), row, 0);
  layout->addWidget(spin, row, 1);
  return spin;
}

QCheckBox* PlotOptionsDialog::AddCheck(QGridLayout* layout, int row, const QString& text,
                                       const QString& name, const QString& hint) {
  auto* check = new QCheckBox(text, this);
  check->setObjectName(name);
  check->setToolTip(hint);
  // Checks and colour buttons span both columns, since their text is on the control itself.
  layout->addWidget(check, row, 0, 1, 2);
  return check;
}

QComboBox* PlotOptionsDialog::AddStyleCombo(QGridLayout* layout, int row, const QString& label,
                                            const QString& name, const QString& hint) {
  auto* combo = new QComboBox(this);
  combo->setObjectName(name);
  combo->setToolTip(hint);
  // Items follow PenStyleNames order, so a combo index equals the entry's position and index 0 is
  // its first entry.
  for (const PenStyleEntry& entry : PenStyleNames())
    combo->addItem(QString::fromLatin1(entry.name));
  layout->addWidget(new QLabel(label, this), row, 0);
  layout->addWidget(combo, row, 1);
  return combo;
}

ColorButton* PlotOptionsDialog::AddColor(QGridLayout* layout, int row, const QString& text,
                                         const QString& name, const QString& hint) {
  auto* button = new ColorButton(text, hint, this);
  button->setObjectName(name);
  layout->addWidget(button, row, 0, 1, 2);
  return button;
}

void PlotOptionsDialog::LinkWidthToStyle(QSpinBox* width, QComboBox* style) {
  connect(width, &QSpinBox::valueChanged, style, [style](int value) {
    // Any width but 1 switches to the first style at once; for example, setting width 2 replaces a
    // dashed style. Going back to 1 leaves the style alone.
    if (value != 1) style->setCurrentIndex(0);
  });
}

PlotOptionsDialog::PenControls PlotOptionsDialog::AddPenControls(QGridLayout* layout, int row,
                                                                 const PenTexts& texts,
                                                                 IntRange widths,
                                                                 bool wideIsSolid) {
  PenControls controls;
  // Width, style and colour take rows row, row + 1 and row + 2.
  controls.width = AddSpin(layout, row, texts.widthLabel, texts.widthName, texts.widthHint,
                           widths.min, widths.max);
  controls.style =
      AddStyleCombo(layout, row + 1, QStringLiteral("Style"), texts.styleName, texts.styleHint);
  controls.color =
      AddColor(layout, row + 2, QStringLiteral("Color"), texts.colorName, texts.colorHint);
  controls.wideIsSolid = wideIsSolid;
  LinkWidthToStyle(controls.width, controls.style);
  return controls;
}

void PlotOptionsDialog::LoadPen(const PenControls& controls, const Pen& pen) {
  // A null width spin is allowed: loading skips it, and StoredPen keeps the old width.
  if (controls.width) controls.width->setValue(pen.width);
  LoadStyle(controls.style, pen.style);
  controls.color->setColor(pen.color);
}

Pen PlotOptionsDialog::StoredPen(const PenControls& controls, const Pen& old) {
  Pen pen = old;
  if (controls.width) pen.width = controls.width->value();
  // With wideIsSolid, a width other than 1 forces the first style before the style is read; for
  // example, width 3 with a dash style is stored with the first style.
  if (controls.wideIsSolid && pen.width != 1) controls.style->setCurrentIndex(0);
  pen.style = StyleOf(controls.style, old.style);
  pen.color = controls.color->color();
  return pen;
}

void PlotOptionsDialog::LoadStyle(QComboBox* combo, Qt::PenStyle style) {
  // The style's integer is used directly as the combo index, which holds because the combo lists
  // PenStyleNames in that order.
  combo->setCurrentIndex(PenStyleToInt(style));
}

Qt::PenStyle PlotOptionsDialog::StyleOf(const QComboBox* combo, Qt::PenStyle old) {
  const int ordinal = PenStyleOrdinal(combo->currentText());
  // The lookup goes by the combo's text; an unknown text, giving an ordinal below 0, keeps the old
  // style.
  return ordinal < 0 ? old : PenStyleOf(ordinal);
}

} // namespace plexwarp
