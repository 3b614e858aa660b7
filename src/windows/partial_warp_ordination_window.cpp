/*
 * Plots, for every specimen, the pair of weight-matrix score columns of one partial warp or of the
 * uniform component, and the warp spin steps through them. currentWarp_ is the only state: 0 for
 * uniform, otherwise 1..nWarps(). The column pair, lambda text, titles, picked-point scores and
 * print title are all derived from it on demand. A step changes it, refreshes the texts, resets
 * the picked point and repaints, and the paint then reads the scores through FillScores.
 */
#include "windows/partial_warp_ordination_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <algorithm>

#include "analysis/analysis_state.h"
#include "analysis/ordination_scores.h"
#include "core/number_format.h"
#include "drawing/ordination_titles.h"
#include "drawing/plot_text.h"
#include "options/ordination_plot_options.h"
#include "windows/partial_warp_options_dialog.h"
#include "windows/vis_picking.h"
#include "windows/warp_spin.h"

namespace plexwarp {

PartialWarpOrdinationWindow::PartialWarpOrdinationWindow(AnalysisState& state,
                                                         OrdinationPlotOptions& options,
                                                         PlotWindowLinks links, QWidget* parent)
    : OrdinationWindow(QStringLiteral("PartialWarpOrdF"),
                       QStringLiteral("Partial warp ordination plot"), OrdinationKind::PartialWarp,
                       state, options, std::move(links), parent) {
  tools()->addWidget(new QLabel(QStringLiteral("Warp:"), this));
  warpSpin_ = new WarpSpin(this);
  warpSpin_->setObjectName(QStringLiteral("warpSpin"));
  tools()->addWidget(warpSpin_);
  // A positive count calls WarpUp that many times and a negative one calls WarpDown; for example,
  // -2 makes two WarpDown calls, each of which repaints.
  connect(warpSpin_, &WarpSpin::stepped, this, [this](int steps) {
    for (int k = 0; k < steps; ++k)
      WarpUp();
    for (int k = 0; k > steps; --k)
      WarpDown();
  });
  // The lambda of the bending energy.
  tools()->addWidget(new QLabel(QString::fromUtf8(" \u03BB="), this));
  lambdaLab_ = new QLabel(this);
  lambdaLab_->setObjectName(QStringLiteral("lambdaLab"));
  lambdaLab_->setMinimumWidth(60);
  tools()->addWidget(lambdaLab_);
  AddToolTail();
  BuildMenus(
      QStringLiteral("Save principal warps..."), [this] { SavePrincipalWarps(); },
      QStringLiteral("Save weight matrix"), [this] { SaveWeightMatrix(); },
      QStringLiteral("View report..."));
  // Whether the weight matrix has the uniform columns decides the start, not the uniform
  // method chosen since.
  currentWarp_ = OffersUniform() || nWarps() == 0 ? 0 : 1;
  ShowWarp();
}

int PartialWarpOrdinationWindow::nWarps() const {
  // The bending energies hold p values, the last three (the affine part) zero.
  if (!state_.WeightMatrix || !state_.BendingEnergies || !state_.Reference) return 0;
  // The result is the smallest of p - 3, the number of energies and half the column count, floored
  // at 0; for example, 8 landmarks, 8 energies and 12 columns give min(5, 8, 6) = 5. Any missing
  // matrix gives 0.
  const int warps = state_.Reference->nLM() - 3;
  return std::max(0,
                  std::min({warps, state_.BendingEnergies->n(), state_.WeightMatrix->nCols() / 2}));
}

bool PartialWarpOrdinationWindow::OffersUniform() const {
  // The uniform pair follows the warp pairs, so it needs two columns beyond 2 × nWarps(); with 5
  // warps, 12 columns offer it and 10 do not.
  return state_.WeightMatrix && state_.WeightMatrix->nCols() >= 2 * nWarps() + 2;
}

QString PartialWarpOrdinationWindow::warpText() const {
  return currentWarp_ == 0 ? QStringLiteral("Uni")
                           : QString::fromStdString(Format("%d", {currentWarp_}));
}

QString PartialWarpOrdinationWindow::lambdaText() const {
  return lambdaLab_->text();
}

void PartialWarpOrdinationWindow::ShowWarp() {
  warpSpin_->setDisplay(warpText());
  // Uniform, or no energies, shows λ as 0; otherwise the energy at the warp's pair index is shown,
  // so warp 1 of 5 reads entry 5.
  if (currentWarp_ == 0 || !state_.BendingEnergies)
    lambdaLab_->setText(QStringLiteral(" 0"));
  else
    lambdaLab_->setText(QString::fromStdString(
        Format("%6.4f", {state_.BendingEnergies->geti(CurrentWarpIndex())})));
}

void PartialWarpOrdinationWindow::WarpUp() {
  if (!painted()) return;
  // WarpChanged runs even when the warp is already at the top.
  if (currentWarp_ < nWarps()) ++currentWarp_;
  WarpChanged();
}

void PartialWarpOrdinationWindow::WarpDown() {
  if (!painted()) return;
  // The lower bound is 0 when the uniform pair exists, else 1.
  if (currentWarp_ > (OffersUniform() ? 0 : 1)) --currentWarp_;
  WarpChanged();
}

void PartialWarpOrdinationWindow::WarpChanged() {
  ShowWarp();
  // VisScores maps the point through the plotted pair, which has just changed, so the point
  // returns to the origin.
  PickingAxesChanged(QPointF(0, 0));
  plotArea()->update();
}

std::unique_ptr<TVect> PartialWarpOrdinationWindow::VisScores(QPointF point) const {
  return PartialWarpPointScores(state_.nWeightColumns, PlottedPair(), point.x(), point.y());
}

void PartialWarpOrdinationWindow::FillScores(std::vector<double>& x, std::vector<double>& y) {
  const OrdinationTitles titles = PartialWarpTitles(state_, currentWarp_);
  plot_.xTitle = titles.x;
  plot_.yTitle = titles.y;
  // The titles and the notice are set before the early return, so an empty plot still shows them.
  plot_.notice = state_.ShapeVaries() ? QString() : NoShapeVariationNotice();
  const Tmatrix* w = state_.WeightMatrix.get();
  // Scores of rounding noise are not plotted.
  if (!w || !state_.ShapeVaries()) return;
  const int j = PlottedPair();
  // Pair j holds the 1-based columns 2j-1 and 2j; with 5 warps, warp 1 reads columns 9 and 10 and
  // the uniform pair reads columns 11 and 12.
  SpecimenScores(*w, 2 * j - 1, 2 * j, x, y);
}

PlotOptionsDialog* PartialWarpOrdinationWindow::CreateOptionsDialog() {
  return new PartialWarpOptionsDialog(options_, this);
}

QString PartialWarpOrdinationWindow::PrintTitle() const {
  return currentWarp_ == 0 ? QStringLiteral("Partial warp: Uniform")
                           : QStringLiteral("Partial warp: %1").arg(currentWarp_);
}

void PartialWarpOrdinationWindow::SavePrincipalWarps() {
  SaveMatrixAs(state_.PrincipalWarps.get(), QStringLiteral("Save principal warps matrix"),
               QStringLiteral("*.TBL"));
}

void PartialWarpOrdinationWindow::SaveWeightMatrix() {
  SaveMatrixAs(state_.WeightMatrix.get(), QStringLiteral("Save weight matrix"),
               QStringLiteral("*.TBL"));
}

} // namespace plexwarp
