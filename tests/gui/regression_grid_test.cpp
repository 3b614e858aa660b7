// The deformation grids of the shape regression's predicted shapes, drawn by the deformation
// plot procedure on the gorilla sample: the landmarks the grid maps lie where the regression
// predicts them (the consensus moved by the coefficient vector times the distance from the mean
// of the variable), and from the smallest to the largest value they move by the coefficient
// vector times the range.
#include <gtest/gtest.h>
#include <memory>

#include "analysis/analysis_state.h"
#include "analysis/regression_shapes.h"
#include "core/exception.h"
#include "drawing/deformation_plot.h"
#include "drawing/plot_render.h"
#include "gui_test_support.h"
#include "options/grid_plot_options.h"
#include "services/qt_ui_hooks.h"

namespace plexwarp {
namespace {

// The gorilla sample regressed on log centroid size; with partialWarps false the state has no
// L inverse of its own.
std::unique_ptr<AnalysisState> RegressedGorilla(bool partialWarps) {
  auto state = std::make_unique<AnalysisState>(AddProc{});
  state->LoadData(PLEXWARP_FIXTURE_DIR "/samples/gorilla.lmk", DesktopPump());
  EXPECT_TRUE(state->Consensus(DesktopPump()));
  if (partialWarps) {
    EXPECT_TRUE(state->PartialWarps(DesktopPump()));
  }
  GroupTestOptions noPermutations;
  noPermutations.permutations = 0;
  state->Regress(RegressionVariable{}, false, noPermutations, DesktopPump());
  return state;
}

// The landmarks the grid drawing mapped with these coefficients.
std::vector<Tcoords> DrawnLandmarks(const AnalysisState& state, const Txy& coefficients) {
  GridPlotOptions options(QStringLiteral("PlotRelativeWarpVisualizationOp"));
  DeformationPlot plot(DeformationKind::RelativeWarp, options);
  plot.reference = state.Reference.get();
  plot.coefficients = &coefficients;
  RenderPlotImage(plot, 640, 480, true);
  std::vector<Tcoords> points;
  if (const Txy* drawn = plot.estimatedConfiguration())
    for (int k = 1; k <= drawn->n(); ++k)
      points.push_back(drawn->GetXY(k));
  return points;
}

TEST(RegressionGrid, TheGridAtTheLargestValueShowsTheCoefficientsTimesTheRange) {
  const test::ScratchSettings settings;
  for (const bool partialWarps : {true, false}) {
    SCOPED_TRACE(partialWarps ? "with the state's L inverse" : "with its own L inverse");
    const std::unique_ptr<AnalysisState> state = RegressedGorilla(partialWarps);
    const ShapeRegression& r = *state->Regression;
    const int p = state->Reference->nLM();
    ASSERT_EQ(r.nLandmarks(), p);
    std::unique_ptr<Txy> atLargest, atSmallest;
    RegressionCoefficients(*state, r.largest, atLargest);
    RegressionCoefficients(*state, r.smallest, atSmallest);
    const std::vector<Tcoords> largest = DrawnLandmarks(*state, *atLargest);
    const std::vector<Tcoords> smallest = DrawnLandmarks(*state, *atSmallest);
    ASSERT_EQ(largest.size(), static_cast<size_t>(p));
    ASSERT_EQ(smallest.size(), static_cast<size_t>(p));
    // The coefficients are of the order of 0.1 per unit; the range of log size about 0.3.
    const auto b = [&r](int k, int xy) { return r.coefficients[static_cast<size_t>(2 * k + xy)]; };
    const auto c = [&r](int k, int xy) { return r.consensus[static_cast<size_t>(2 * k + xy)]; };
    double moved = 0;
    for (int k = 0; k < p; ++k) {
      const Tcoords big = largest[static_cast<size_t>(k)];
      const Tcoords small = smallest[static_cast<size_t>(k)];
      EXPECT_NEAR(big.x, c(k, 0) + b(k, 0) * (r.largest - r.mean), 1e-9) << k;
      EXPECT_NEAR(big.y, c(k, 1) + b(k, 1) * (r.largest - r.mean), 1e-9) << k;
      EXPECT_NEAR(big.x - small.x, b(k, 0) * (r.largest - r.smallest), 1e-9) << k;
      EXPECT_NEAR(big.y - small.y, b(k, 1) * (r.largest - r.smallest), 1e-9) << k;
      moved = std::max(moved, std::abs(big.x - small.x) + std::abs(big.y - small.y));
    }
    // A real change, far above the tolerance.
    EXPECT_GT(moved, 1e-3);

    // The sweep runs from the one grid to the other.
    const std::vector<std::unique_ptr<Txy>> sweep = RegressionSweepCoefficients(*state, 5);
    ASSERT_EQ(sweep.size(), 5u);
    EXPECT_EQ(RegressionSweepValues(*state, 5).front(), r.smallest);
    EXPECT_EQ(RegressionSweepValues(*state, 5).back(), r.largest);
    const std::vector<Tcoords> first = DrawnLandmarks(*state, *sweep.front());
    const std::vector<Tcoords> last = DrawnLandmarks(*state, *sweep.back());
    const std::vector<Tcoords> middle = DrawnLandmarks(*state, *sweep[2]);
    const double halfway = (r.smallest + r.largest) / 2;
    for (int k = 0; k < p; ++k) {
      EXPECT_NEAR(first[static_cast<size_t>(k)].x, smallest[static_cast<size_t>(k)].x, 1e-12);
      EXPECT_NEAR(last[static_cast<size_t>(k)].y, largest[static_cast<size_t>(k)].y, 1e-12);
      EXPECT_NEAR(middle[static_cast<size_t>(k)].x, c(k, 0) + b(k, 0) * (halfway - r.mean), 1e-9);
    }
  }
}

TEST(RegressionGrid, NoGridsWithoutARegression) {
  AnalysisState state(AddProc{});
  std::unique_ptr<Txy> coefficients;
  EXPECT_THROW(RegressionCoefficients(state, 1.0, coefficients), ElmkException);
  EXPECT_THROW(RegressionSweepCoefficients(state, 21), ElmkException);
  EXPECT_FALSE(coefficients);
}

} // namespace
} // namespace plexwarp
