// Screenshots of the consensus and variance windows for the gorilla sample, for the manual.
// Runs only when PLEXWARP_SCREENSHOT_DIR names the folder to write them to (under Xvfb:
// QT_QPA_PLATFORM=xcb xvfb-run -a build/tests/test_gui --gtest_filter=PlotWindowScreenshot*).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPixmap>
#include <QTest>

#include "analysis/analysis_state.h"
#include "app/plot_options.h"
#include "gui_test_support.h"
#include "plots/consensus_window.h"
#include "plots/var_be_window.h"

namespace plexwarp {
namespace {

void Save(QWidget& window, const QString& name) {
  window.resize(640, 520);
  window.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTest::qWait(200);
  EXPECT_TRUE(window.grab().save(qEnvironmentVariable("PLEXWARP_SCREENSHOT_DIR") + "/" + name));
}

TEST(PlotWindowScreenshot, GorillaConsensusAndVariancePlots) {
  if (qEnvironmentVariableIsEmpty("PLEXWARP_SCREENSHOT_DIR")) GTEST_SKIP();
  const test::ScratchSettings scratch;
  AnalysisState state{AddProc{}};
  state.LoadData(PLEXWARP_FIXTURE_DIR "/samples/gorilla.lmk");
  state.LoadLinks(PLEXWARP_FIXTURE_DIR "/samples/gorilla-links.tbl");
  ASSERT_TRUE(state.Consensus());
  ASSERT_TRUE(state.PartialWarps());

  TOptionsConsen consensusOptions(QStringLiteral("PlotConsensusOp"));
  TConsensusF consensus(state, consensusOptions, {});
  consensus.setAttribute(Qt::WA_DeleteOnClose, false);
  consensus.pointsItem()->setChecked(true);
  consensus.vectorsItem()->setChecked(true);
  consensus.showLinksItem()->setChecked(true);
  consensus.plot_consen();
  Save(consensus, QStringLiteral("consensus-plot.png"));

  TOptionsBEVar varOptions(QStringLiteral("PlotBEVarOp"));
  std::vector<std::string> report;
  TPlotVarBEF variance(state, varOptions, [&](const std::string& line) { report.push_back(line); },
                       {});
  variance.setAttribute(Qt::WA_DeleteOnClose, false);
  varOptions.setLabelPoints(true);
  varOptions.setRegrLineShow(true);
  varOptions.setRefLineShow(true);
  varOptions.setShowUniform(true);
  Save(variance, QStringLiteral("variance-plot.png"));
  EXPECT_FALSE(report.empty());
}

} // namespace
} // namespace plexwarp
