/*
 * Builds the option controls of an ordination plot and copies values between them and the
 * OrdinationPlotOptions it was given. The constructor lays out the margin and point controls and
 * the Axes, Background and Groups groups through the base dialog's helpers, keeping each control
 * it gets back. LoadForm copies the options into those controls, and StoreForm writes them back
 * field by field as its mirror.
 */
#include "windows/ordination_options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QSpinBox>

#include "options/ordination_plot_options.h"

namespace plexwarp {

// ord_ binds the same options object that the base dialog receives, typed as
// OrdinationPlotOptions, so that LoadForm and StoreForm can reach the axes, background and group
// settings.
OrdinationOptionsDialog::OrdinationOptionsDialog(OrdinationPlotOptions& options,
                                                 const QString& objectName, const QString& caption,
                                                 const Hints& hints, QWidget* owner)
    : PlotOptionsDialog(options, objectName, caption, owner), ord_(options) {
  points_ = AddMarginsAndPoints(hints.xMargin, hints.yMargin, 1, QStringLiteral("PointsColorBtn"));
  // Each AddGroup call sets g to the new group's grid. Every later Add call places its rows in the
  // group added most recently, so the order of these calls decides where each control appears.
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
  AddGroup(QStringLiteral("Groups"), 2, 0, g);
  hullsCheck_ = AddCheck(g, 0, QStringLiteral("Convex hulls"), QStringLiteral("GroupHullsCheck"),
                         QStringLiteral("Outline each group's scores by their convex hull"));
  ellipsesCheck_ =
      AddCheck(g, 1, QStringLiteral("95 % ellipses"), QStringLiteral("GroupEllipsesCheck"),
               QStringLiteral("Draw the ellipse that holds 95 % of each group's scores"));
  meansCheck_ = AddCheck(g, 2, QStringLiteral("Group means"), QStringLiteral("GroupMeansCheck"),
                         QStringLiteral("Mark each group's mean with a larger marker"));
  identifierLabelsCheck_ =
      AddCheck(g, 3, QStringLiteral("Label by identifier"), QStringLiteral("IdentifierLabelsCheck"),
               QStringLiteral("Label the points by the specimens' identifiers, not numbers"));
}

void OrdinationOptionsDialog::LoadForm() {
  points_.xMargSpin->setValue(ord_.xMargin());
  LoadPointControls(points_);
  LoadPen(axesPen_, ord_.Axes());
  LoadAxesText(axesText_, ord_);
  backgroundColorBtn_->setColor(ord_.BackgroundColor());
  hullsCheck_->setChecked(ord_.GroupHulls());
  ellipsesCheck_->setChecked(ord_.GroupEllipses());
  meansCheck_->setChecked(ord_.GroupMeans());
  identifierLabelsCheck_->setChecked(ord_.IdentifierLabels());
}

// This must stay in step with LoadForm. A control added in the constructor needs a read here and a
// write there, or its value is shown but never stored, or stored but never shown.
void OrdinationOptionsDialog::StoreForm() {
  ord_.setXMargin(points_.xMargSpin->value());
  StorePointControls(points_);
  ord_.setAxes(StoredPen(axesPen_, ord_.Axes()));
  StoreAxesText(axesText_, ord_);
  ord_.setBackgroundColor(backgroundColorBtn_->color());
  ord_.setGroupHulls(hullsCheck_->isChecked());
  ord_.setGroupEllipses(ellipsesCheck_->isChecked());
  ord_.setGroupMeans(meansCheck_->isChecked());
  ord_.setIdentifierLabels(identifierLabelsCheck_->isChecked());
}

} // namespace plexwarp
