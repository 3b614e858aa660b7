// Screenshots of the consensus, variance, relative warp and regression windows for the gorilla
// sample, for the manual. Taken by scripts/screenshots.sh (see screenshot_support.h).
#include <QAction>
#include <QApplication>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

#include "analysis/analysis_state.h"
#include "gui_test_support.h"
#include "options/consensus_plot_options.h"
#include "options/ordination_plot_options.h"
#include "options/regression_plot_options.h"
#include "options/var_be_plot_options.h"
#include "screenshot_support.h"
#include "services/qt_ui_hooks.h"
#include "windows/consensus_plot_window.h"
#include "windows/regression_window.h"
#include "windows/relative_warp_ordination_window.h"
#include "windows/var_be_window.h"

namespace plexwarp {
namespace {

void Save(QWidget& window, const QString& name) {
  window.resize(640, 520);
  EXPECT_TRUE(test::SaveScreenshot(window, name));
}

TEST(PlotWindowScreenshot, GorillaConsensusAndVariancePlots) {
  if (test::ScreenshotFolder().isEmpty()) GTEST_SKIP();
  const test::ScratchSettings scratch;
  AnalysisState state{AddProc{}};
  state.LoadData(PLEXWARP_FIXTURE_DIR "/samples/gorilla.lmk", DesktopPump());
  state.LoadLinks(PLEXWARP_FIXTURE_DIR "/samples/gorilla-links.tbl", DesktopPump());
  ASSERT_TRUE(state.Consensus(DesktopPump()));
  ASSERT_TRUE(state.PartialWarps(DesktopPump()));

  ConsensusPlotOptions consensusOptions(QStringLiteral("PlotConsensusOp"));
  ConsensusPlotWindow consensus(state, consensusOptions, {});
  consensus.setAttribute(Qt::WA_DeleteOnClose, false);
  consensus.pointsItem()->setChecked(true);
  consensus.vectorsItem()->setChecked(true);
  consensus.showLinksItem()->setChecked(true);
  consensus.plot_consen();
  Save(consensus, QStringLiteral("consensus-plot.png"));

  VarBEPlotOptions varOptions(QStringLiteral("PlotBEVarOp"));
  std::vector<std::string> report;
  VarBEWindow variance(state, varOptions, [&](const std::string& line) { report.push_back(line); },
                       {});
  variance.setAttribute(Qt::WA_DeleteOnClose, false);
  varOptions.setLabelPoints(true);
  varOptions.setRegrLineShow(true);
  varOptions.setRefLineShow(true);
  varOptions.setShowUniform(true);
  Save(variance, QStringLiteral("variance-plot.png"));
  EXPECT_FALSE(report.empty());
}

// The relative warps with the groups from the identifiers (30 females, 29 males): once with the
// convex hulls, once with the 95 % ellipses, each with the group means and the legend; then the
// regression window of shape on log centroid size.
TEST(PlotWindowScreenshot, GorillaRelativeWarpsWithGroups) {
  if (test::ScreenshotFolder().isEmpty()) GTEST_SKIP();
  const test::ScratchSettings scratch;
  AnalysisState state{AddProc{}};
  state.LoadData(PLEXWARP_FIXTURE_DIR "/samples/gorilla.lmk", DesktopPump());
  state.GroupsFromIdentifiers({});
  ASSERT_TRUE(state.Consensus(DesktopPump()));
  ASSERT_TRUE(state.PartialWarps(DesktopPump()));
  ASSERT_TRUE(state.RelativeWarps(DesktopPump()));

  OrdinationPlotOptions options(QStringLiteral("PlotRelativeWarpOrdinationOp"));
  options.setPointFill(true);
  RelativeWarpOrdinationWindow window(state, options, {});
  window.setAttribute(Qt::WA_DeleteOnClose, false);
  options.setGroupHulls(true);
  options.setGroupEllipses(false);
  Save(window, QStringLiteral("groups-hulls.png"));
  options.setGroupHulls(false);
  options.setGroupEllipses(true);
  Save(window, QStringLiteral("groups-ellipses.png"));

  // The consensus above the aligned specimens in their groups' colours and shapes.
  ConsensusPlotOptions consensusOptions(QStringLiteral("PlotConsensusOp"));
  ConsensusPlotWindow consensus(state, consensusOptions, {});
  consensus.setAttribute(Qt::WA_DeleteOnClose, false);
  consensus.pointsItem()->setChecked(true);
  Save(consensus, QStringLiteral("consensus-groups.png"));

  // The regression of shape on log centroid size in the same groups, with the fitted line.
  state.Regress(RegressionVariable{}, false, GroupTestOptions{}, DesktopPump());
  RegressionPlotOptions regressionOptions(QStringLiteral("RegressionPlot"));
  regressionOptions.setPointFill(true);
  RegressionWindow regression(state, regressionOptions, {});
  regression.setAttribute(Qt::WA_DeleteOnClose, false);
  Save(regression, QStringLiteral("regression.png"));
}

} // namespace
} // namespace plexwarp
