/*
 * Specialises the ordination window for relative warps. Two spin boxes choose which warps form the
 * X and Y axes. Specimen scores come from the state's relative warp score matrix, and a picked
 * plot point is turned into scores through the right vectors. In Procrustes form space the title
 * says so, an axis showing warp 1 starts picking from the mean first-warp score, and the size
 * direction can be drawn as a slope taken from the last row of the right vectors. The "+" and "-"
 * buttons show only in point mode.
 */
#include "windows/relative_warp_ordination_window.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <cmath>

#include "analysis/analysis_state.h"
#include "analysis/ordination_scores.h"
#include "drawing/ordination_titles.h"
#include "options/ordination_plot_options.h"
#include "windows/relative_warp_options_dialog.h"
#include "windows/speed_buttons.h"
#include "windows/vis_picking.h"

namespace plexwarp {

RelativeWarpOrdinationWindow::RelativeWarpOrdinationWindow(AnalysisState& state,
                                                           OrdinationPlotOptions& options,
                                                           PlotWindowLinks links, QWidget* parent)
    : OrdinationWindow(QStringLiteral("RelativeWarpOrdF"),
                       QStringLiteral("Relative warp ordination plot"),
                       OrdinationKind::RelativeWarp, state, options, std::move(links), parent) {
  // axisX_ and axisY_ are passed by reference, so each spin box's handler writes straight into its
  // own member.
  xSpin_ = AddAxisSpin(QStringLiteral("X:"), QStringLiteral("Xspin"),
                       QStringLiteral("Relative warp to plot along the abscissa"), 1, axisX_);
  ySpin_ = AddAxisSpin(QStringLiteral(" Y:"), QStringLiteral("Yspin"),
                       QStringLiteral("Relative warp to plot along the ordinate"), 2, axisY_);
  AddToolTail();
  plusSB_ = SpeedButton(QStringLiteral("+"), QStringLiteral("PlusSB"),
                        QStringLiteral("Increase exageration"), false, this);
  minusSB_ = SpeedButton(QStringLiteral("-"), QStringLiteral("MinusSB"),
                         QStringLiteral("Decrease exageration"), false, this);
  connect(plusSB_, &QToolButton::clicked, this, [this] { Exaggerate(true); });
  connect(minusSB_, &QToolButton::clicked, this, [this] { Exaggerate(false); });
  // Hiding a tool bar's widget needs its action.
  tools()->addWidget(plusSB_)->setVisible(false);
  tools()->addWidget(minusSB_)->setVisible(false);
  plusSB_->setAutoRaise(false);
  minusSB_->setAutoRaise(false);
  BuildMenus(
      QStringLiteral("Save scores..."), [this] { SaveScores(); }, QStringLiteral("Save R''t ..."),
      [this] { SaveRDoublePrimeT(); }, QStringLiteral("View report"));
  if (state_.options.FormSpace) {
    formSpaceMode_ = true;
    setWindowTitle(windowTitle() + QStringLiteral(" - Procrustes form space"));
    // The mean is computed once, here; a later change to the state's scores does not refresh it.
    if (const Tmatrix* scores = state_.RWScores.get()) firstRWMean_ = MeanScore(*scores, 1);
  }
}

QSpinBox* RelativeWarpOrdinationWindow::AddAxisSpin(const QString& label, const QString& name,
                                                    const QString& hint, int value, int& axis) {
  tools()->addWidget(new QLabel(label, this));
  auto* spin = new QSpinBox(this);
  spin->setObjectName(name);
  spin->setToolTip(hint);
  // The maximum is at least 1, so the range stays valid even when the state has no relative warps.
  spin->setRange(1, std::max(1, state_.nRelativeWarps));
  spin->setValue(value);
  tools()->addWidget(spin);
  connect(spin, &QSpinBox::valueChanged, this, [this, spin, &axis](int v) {
    // Before the first paint the axes stay as they are.
    if (!painted() || v < spin->minimum() || v > spin->maximum()) {
      const QSignalBlocker block(spin);
      spin->setValue(axis);
      return;
    }
    axis = v;
    // The point's coordinate on that axis starts again, the others stay.
    QPointF point = VisPointXY();
    // Example: in form space, switching X to warp 1 sets the point's x to the mean first-warp
    // score; switching it to warp 3 sets x to 0.
    const double start = v == 1 ? firstRWMean_ : 0;
    // Comparing addresses shows which spin box fired, since both share this lambda.
    if (&axis == &axisX_)
      point.setX(start);
    else
      point.setY(start);
    PickingAxesChanged(point);
    plotArea()->update();
  });
  return spin;
}

void RelativeWarpOrdinationWindow::Exaggerate(bool more) {
  // A group shape exaggeration takes precedence. When it reports that it handled the press, the
  // point stays where it is.
  if (!VisPoint() || ExaggerateGroupShape(more)) return;
  // Example: "+" moves the point (0.02, -0.01) to (0.022, -0.011); "-" moves it back.
  MoveVisPoint(more ? VisPointXY() * 1.1 : VisPointXY() / 1.1);
}

std::unique_ptr<TVect> RelativeWarpOrdinationWindow::VisScores(QPointF point) const {
  const Tmatrix* v = state_.RWRightVectors.get();
  return v ? RelativeWarpPointScores(*v, axisX_, axisY_, point.x(), point.y()) : nullptr;
}

QPointF RelativeWarpOrdinationWindow::VisStartPoint() const {
  return {axisX_ == 1 ? firstRWMean_ : 0, axisY_ == 1 ? firstRWMean_ : 0};
}

void RelativeWarpOrdinationWindow::ModeChanged() {
  const bool pointMode = pointsButton()->isChecked();
  for (QAction* action : tools()->actions()) {
    QWidget* widget = tools()->widgetForAction(action);
    // The actions created by addWidget were not kept, so the plus and minus actions are found here
    // through their widgets.
    if (widget == plusSB_ || widget == minusSB_) action->setVisible(pointMode);
  }
}

void RelativeWarpOrdinationWindow::FillScores(std::vector<double>& x, std::vector<double>& y) {
  plot_.sizeSlope = SizeSlope();
  const OrdinationTitles titles = RelativeWarpTitles(state_, axisX_, axisY_);
  plot_.xTitle = titles.x;
  plot_.yTitle = titles.y;
  // Without scores, x and y are left as they were passed in.
  if (const Tmatrix* scores = state_.RWScores.get()) SpecimenScores(*scores, axisX_, axisY_, x, y);
}

std::optional<double> RelativeWarpOrdinationWindow::SizeSlope() const {
  const Tmatrix* v = state_.RWRightVectors.get();
  // An axis number above the column count, or no right vectors at all, means no size line is
  // drawn.
  if (!formSpaceMode_ || !options_.ShowSize() || !v || v->nRows() < 1 || axisX_ > v->nCols() ||
      axisY_ > v->nCols())
    return std::nullopt;
  // The last variable is the log centroid size.
  const int r = v->nRows();
  // Example: if the last row holds 0.4 in the X column and 0.2 in the Y column, the slope is 0.5.
  // A zero X entry gives an infinite or NaN value, which the next line rejects.
  const double slope = v->Getij(r, axisY_) / v->Getij(r, axisX_);
  if (!std::isfinite(slope)) return std::nullopt;
  return slope;
}

PlotOptionsDialog* RelativeWarpOrdinationWindow::CreateOptionsDialog() {
  // The state's form space flag decides whether the dialog's size group is enabled.
  return new RelativeWarpOptionsDialog(options_, state_.options.FormSpace, this);
}

QString RelativeWarpOrdinationWindow::PrintTitle() const {
  return QStringLiteral("Relative warps: %1, %2").arg(axisX_).arg(axisY_);
}

void RelativeWarpOrdinationWindow::SaveScores() {
  SaveMatrixAs(state_.RWScores.get(), QStringLiteral("Save relative warp scores matrix"),
               QString());
}

void RelativeWarpOrdinationWindow::SaveRDoublePrimeT() {
  SaveMatrixAs(state_.RDoublePrimeT.get(), QStringLiteral("Save R't matrix"), QString());
}

} // namespace plexwarp
