#include "windows/ordination_options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QSpinBox>

#include "options/plot_options.h"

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

PartialWarpOptionsDialog::PartialWarpOptionsDialog(OrdinationPlotOptions& options, QWidget* owner)
    : OrdinationOptionsDialog(options, QStringLiteral("PartialWarpOpF"),
                              QStringLiteral("Partial warp ordination plot options"),
                              {QStringLiteral("X margin around plot"),
                               QStringLiteral("Y margin around plot"),
                               QStringLiteral("Width of axes"), QStringLiteral("Axes line style")},
                              owner) {
  QGridLayout* g;
  AddGroup(QStringLiteral("Sequence"), 2, 1, g);
  sequenceColorBtn_ = AddColor(g, 0, QStringLiteral("Color"), QStringLiteral("SequenceColorBtn"),
                               QStringLiteral("Color of sequence points"));
  Load();
}

void PartialWarpOptionsDialog::LoadForm() {
  OrdinationOptionsDialog::LoadForm();
  sequenceColorBtn_->setColor(ord_.VisPointColor());
}

void PartialWarpOptionsDialog::StoreForm() {
  OrdinationOptionsDialog::StoreForm();
  ord_.setVisPointColor(sequenceColorBtn_->color());
}

RelativeWarpOptionsDialog::RelativeWarpOptionsDialog(OrdinationPlotOptions& options, bool formSpace,
                                                     QWidget* owner)
    : OrdinationOptionsDialog(options, QStringLiteral("RelativeWarpOpF"),
                              QStringLiteral("Relative warp ordination plot options"),
                              {QStringLiteral("Change amount of space in X margins"),
                               QStringLiteral("Change amount of space in Y margins"),
                               QStringLiteral("Width of line for axes"),
                               QStringLiteral("Line style for axes")},
                              owner) {
  QGridLayout* g;
  sizeGroup_ = AddGroup(QStringLiteral("Size"), 2, 1, g);
  showSizeCB_ = AddCheck(g, 0, QStringLiteral("Show?"), QStringLiteral("ShowSizeCB"),
                         QStringLiteral("Show size vector?"));
  sizePen_.color = AddColor(g, 1, QStringLiteral("Color"), QStringLiteral("ShowSizeBtn"),
                            QStringLiteral("Color of size vector"));
  sizePen_.style = AddStyleCombo(g, 2, QStringLiteral("Style"), QStringLiteral("SizeStyleCombo"),
                                 QStringLiteral("Line style for size"));
  sizeGroup_->setEnabled(formSpace);
  Load();
}

void RelativeWarpOptionsDialog::LoadForm() {
  OrdinationOptionsDialog::LoadForm();
  showSizeCB_->setChecked(ord_.ShowSize());
  LoadPen(sizePen_, ord_.Size());
}

void RelativeWarpOptionsDialog::StoreForm() {
  OrdinationOptionsDialog::StoreForm();
  ord_.setShowSize(showSizeCB_->isChecked());
  ord_.setSize(StoredPen(sizePen_, ord_.Size()));
}

} // namespace plexwarp
