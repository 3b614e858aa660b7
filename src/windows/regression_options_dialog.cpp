/*
 * Builds the regression window's options dialog from the ordination dialog by adding a "Regression
 * line" group at row 2, column 1 with width (1 to 10), style and colour controls for the fitted
 * line. LoadForm and StoreForm each run the ordination dialog's version first and then handle that
 * pen.
 */
#include "windows/regression_options_dialog.h"

#include <QGridLayout>
#include <QGroupBox>

#include "options/regression_plot_options.h"

namespace plexwarp {

RegressionOptionsDialog::RegressionOptionsDialog(RegressionPlotOptions& options, QWidget* owner)
    : OrdinationOptionsDialog(
          options, QStringLiteral("RegressionOpF"), QStringLiteral("Regression plot options"),
          {QStringLiteral("Change amount of space in X margins"),
           QStringLiteral("Change amount of space in Y margins"),
           QStringLiteral("Width of line for axes"), QStringLiteral("Line style for axes")},
          owner),
      regression_(options) {
  QGridLayout* g;
  AddGroup(QStringLiteral("Regression line"), 2, 1, g);
  // wideIsSolid stays false: a wide fitted line is stored with whatever style the combo shows.
  fitLine_ = AddPenControls(
      g, 0,
      {QStringLiteral(" Width"), QStringLiteral("FitLineSpin"),
       QStringLiteral("Width of the fitted line"), QStringLiteral("FitLineStyleCombo"),
       QStringLiteral("Line style of the fitted line"), QStringLiteral("FitLineColorBtn"),
       QStringLiteral("Color of the fitted line")},
      {1, 10});
  // Load runs after the group exists, so the fitted line's controls are filled together with the
  // inherited ones.
  Load();
}

void RegressionOptionsDialog::LoadForm() {
  OrdinationOptionsDialog::LoadForm();
  LoadPen(fitLine_, regression_.FitLine());
}

void RegressionOptionsDialog::StoreForm() {
  OrdinationOptionsDialog::StoreForm();
  // StoredPen keeps from the current fitted line every part that has no control.
  regression_.setFitLine(StoredPen(fitLine_, regression_.FitLine()));
}

} // namespace plexwarp
