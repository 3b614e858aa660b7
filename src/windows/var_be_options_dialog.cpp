/*
 * Builds the options dialog of the ln(Var) against ln(BE) plot and moves values between its
 * controls and a VarBEPlotOptions held by reference. The constructor places group boxes on a grid
 * (column 0: axes at row 2, background at row 3; column 1: reference line, regression line,
 * uniform and size at rows 0 to 3), keeps every control it creates in a field, and calls Load
 * last. LoadForm copies each option into its control and StoreForm writes each control back in the
 * same order, so a control added to one needs its counterpart in the other.
 */
#include "windows/var_be_options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QMenu>
#include <QSpinBox>
#include <QTimer>
#include <exception>

#include "analysis/analysis_state.h"
#include "core/ui_hooks.h"
#include "drawing/plot_text.h"
#include "io/matrix_files.h"
#include "options/var_be_plot_options.h"
#include "services/dialog_folder.h"
#include "services/user_dialogs.h"
#include "services/window_placement.h"

namespace plexwarp {

// bevar_ keeps the options as their own type for the setters and getters of this plot, while the
// base class receives them together with the dialog's name and caption.
VarBEOptionsDialog::VarBEOptionsDialog(VarBEPlotOptions& options, QWidget* owner)
    : PlotOptionsDialog(options, QStringLiteral("lmkPlotVarBEOptions"),
                        QStringLiteral("ln(Var) vs. ln(BE) plot options"), owner),
      bevar_(options) {
  // The returned PointControls go to LoadPointControls and StorePointControls; only its x margin
  // spin is also read and written directly, as BExMargin.
  points_ = AddMarginsAndPoints(QStringLiteral("Change amount of space in X margins"),
                                QStringLiteral("Change amount of space in Y margins"), 1,
                                QStringLiteral("PointsColorBtn"));
  axes_ = AddLineGroup(QStringLiteral("Axes"), 2, 0, QStringLiteral("Axes"));
  axes_.pen.width->setToolTip(QStringLiteral("Width of line for axes"));
  axes_.pen.style->setToolTip(QStringLiteral("Line style for axes"));
  // The axes text checks go in row 3 of the axes group's own grid, the row that the other line
  // groups give to their "Show?" check; this is why LineGroup keeps its layout.
  axesText_ = AddAxesTextChecks(axes_.layout, 3);

  // Each AddGroup call fills g with the new group's grid, so g always points at the group being
  // built.
  QGridLayout* g;
  AddGroup(QStringLiteral("Background"), 3, 0, g);
  backgroundColorBtn_ =
      AddColor(g, 0, QStringLiteral("Color"), QStringLiteral("BackgroundColorBtn"),
               QStringLiteral("Color of background"));

  refLine_ = AddLineGroup(QStringLiteral("Reference line"), 0, 1, QStringLiteral("RefLine"));
  regrLine_ = AddLineGroup(QStringLiteral("Regression line"), 1, 1, QStringLiteral("RegrLine"));

  AddGroup(QStringLiteral("Uniform"), 2, 1, g);
  showUniformCB_ =
      AddCheck(g, 0, QStringLiteral("Show uniform?"), QStringLiteral("ShowUniformCB"), QString());

  // The size vector is not part of this plot: its group is kept, filled and read, but hidden.
  QGroupBox* size = AddGroup(QStringLiteral("Size"), 3, 1, g);
  // The size group is built control by control instead of through AddLineGroup: a "Show?" check, a
  // colour button and a style combo, with no width spin.
  size_.show = AddCheck(g, 0, QStringLiteral("Show?"), QStringLiteral("ShowSizeCB"), QString());
  size_.pen.color =
      AddColor(g, 1, QStringLiteral("Color"), QStringLiteral("ShowSizeBtn"), QString());
  size_.pen.style =
      AddStyleCombo(g, 2, QStringLiteral("Style"), QStringLiteral("SizeStyleCombo"), QString());
  size->hide();
  // Load runs only here, once every control it fills exists.
  Load();
}

// Adds a group box at (row, column) with pen controls from row 0, their object names built from
// prefix; e.g. prefix "RefLine" gives "RefLineSpin", "RefLineStyleCombo", "RefLineColorBtn" and
// "RefLineShowCB", while "Axes" gives "AxesWidthSpin". Every group's width is kept to
// kAxesWidthRange.
VarBEOptionsDialog::LineGroup VarBEOptionsDialog::AddLineGroup(const QString& title, int row,
                                                               int column, const QString& prefix) {
  QGridLayout* g;
  AddGroup(title, row, column, g);
  LineGroup group;
  const bool axes = prefix == QLatin1String("Axes");
  group.pen =
      AddPenControls(g, 0,
                     {QStringLiteral(" Width"),
                      prefix + (axes ? QStringLiteral("WidthSpin") : QStringLiteral("Spin")),
                      QStringLiteral("Width of line for axes"),
                      prefix + QStringLiteral("StyleCombo"), QStringLiteral("Line style for axes"),
                      prefix + QStringLiteral("ColorBtn"), QStringLiteral("Color of axes")},
                     VarBEPlotOptions::kAxesWidthRange);
  // Only the axes group goes without a "Show?" check, so axes_.show stays null; LoadForm and
  // StoreForm never touch it.
  if (!axes)
    group.show = AddCheck(g, 3, QStringLiteral("Show?"), prefix + QStringLiteral("ShowCB"),
                          QStringLiteral("Show size vector?"));
  group.layout = g;
  return group;
}

// Each value goes to the control that StoreForm reads it back from, so opening the dialog and
// storing it unchanged writes the same values back.
void VarBEOptionsDialog::LoadForm() {
  // The plot's horizontal margin is BExMargin; xMargin would change nothing in this plot.
  points_.xMargSpin->setValue(bevar_.BExMargin());
  LoadPointControls(points_);
  LoadPen(axes_.pen, bevar_.Axes());
  LoadAxesText(axesText_, bevar_);
  backgroundColorBtn_->setColor(bevar_.BackgroundColor());
  LoadPen(refLine_.pen, bevar_.RefLine());
  refLine_.show->setChecked(bevar_.RefLineShow());
  LoadPen(regrLine_.pen, bevar_.RegrLine());
  regrLine_.show->setChecked(bevar_.RegrLineShow());
  showUniformCB_->setChecked(bevar_.ShowUniform());
  size_.show->setChecked(bevar_.ShowSize());
  LoadPen(size_.pen, bevar_.Size());
}

// StoreForm mirrors LoadForm, writing into the same options that the plot draws from.
void VarBEOptionsDialog::StoreForm() {
  bevar_.setBExMargin(points_.xMargSpin->value());
  StorePointControls(points_);
  // StoredPen is given the option's current pen along with the controls.
  bevar_.setAxes(StoredPen(axes_.pen, bevar_.Axes()));
  StoreAxesText(axesText_, bevar_);
  bevar_.setBackgroundColor(backgroundColorBtn_->color());
  bevar_.setRefLine(StoredPen(refLine_.pen, bevar_.RefLine()));
  bevar_.setRefLineShow(refLine_.show->isChecked());
  bevar_.setRegrLine(StoredPen(regrLine_.pen, bevar_.RegrLine()));
  bevar_.setRegrLineShow(regrLine_.show->isChecked());
  bevar_.setShowUniform(showUniformCB_->isChecked());
  bevar_.setShowSize(size_.show->isChecked());
  bevar_.setSize(StoredPen(size_.pen, bevar_.Size()));
}

} // namespace plexwarp
