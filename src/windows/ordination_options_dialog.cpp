#include "windows/ordination_options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QSpinBox>

#include "options/ordination_plot_options.h"

namespace plexwarp {

OrdinationOptionsDialog::OrdinationOptionsDialog(OrdinationPlotOptions& options,
                                                 const QString& objectName, const QString& caption,
                                                 const Hints& hints, QWidget* owner)
    : PlotOptionsDialog(options, objectName, caption, owner), ord_(options) {
  points_ = AddMarginsAndPoints(hints.xMargin, hints.yMargin, 1, QStringLiteral("PointsColorBtn"));
  QGridLayout* g;
  AddGroup(QStringLiteral("Axes"), 0, 1, g);
  axesPen_ = AddPenControls(g, 0,
                            {QStringLiteral(" Width"), QStringLiteral("AxesWidthSpin"),
                             hints.axesWidth, QStringLiteral("AxesStyleCombo"), hints.axesStyle,
                             QStringLiteral("AxesColorBtn"), QStringLiteral("Color of axes")},
                            OrdinationPlotOptions::kAxesWidthRange);
  axesText_ = AddAxesTextChecks(g, 3);
  AddGroup(QStringLiteral("Background"), 1, 1, g);
  backgroundColorBtn_ =
      AddColor(g, 0, QStringLiteral("Color"), QStringLiteral("BackgroundColorBtn"),
               QStringLiteral("Color of background"));
}

void OrdinationOptionsDialog::LoadForm() {
  points_.xMargSpin->setValue(ord_.xMargin());
  LoadPointControls(points_);
  LoadPen(axesPen_, ord_.Axes());
  LoadAxesText(axesText_, ord_);
  backgroundColorBtn_->setColor(ord_.BackgroundColor());
}

void OrdinationOptionsDialog::StoreForm() {
  ord_.setXMargin(points_.xMargSpin->value());
  StorePointControls(points_);
  ord_.setAxes(StoredPen(axesPen_, ord_.Axes()));
  StoreAxesText(axesText_, ord_);
  ord_.setBackgroundColor(backgroundColorBtn_->color());
}

} // namespace plexwarp
