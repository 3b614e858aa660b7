// The whole chain into the report window: the gorilla analysis reports through add, and the
// window holds the same text as the batch command's report. The documentation's screenshot of
// the window is taken here too (screenshot_support.h).
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>

#include "analysis/analysis_state.h"
#include "app/report_window.h"
#include "core/report_text.h"
#include "screenshot_support.h"
#include "services/qt_ui_hooks.h"

namespace plexwarp {
namespace {

void RunGorillaAnalysis(const AddProc& report) {
  AnalysisState state(report);
  state.LoadData(PLEXWARP_FIXTURE_DIR "/samples/gorilla.lmk", DesktopPump());
  state.LoadLinks(PLEXWARP_FIXTURE_DIR "/samples/gorilla-links.tbl", DesktopPump());
  ASSERT_TRUE(state.Consensus(DesktopPump()));
  ASSERT_TRUE(state.PartialWarps(DesktopPump()));
  ASSERT_TRUE(state.RelativeWarps(DesktopPump()));
}

TEST(ReportAnalysis, GorillaReportInTheWindowIsTheBatchReport) {
  ReportWindow window;
  window.Setup("Plexwarp", "1.75", "2021", 7);
  RunGorillaAnalysis(window.AddProcedure());
  PlainTextReport engine;
  RunGorillaAnalysis(engine.AddProcedure());
  ASSERT_GT(engine.Lines().size(), 50u);
  EXPECT_EQ(window.PlainTextBytes(), engine.Text("\r\n"));

  if (test::ScreenshotFolder().isEmpty()) return;
  ReportWindow shown;
  shown.Setup("Plexwarp", "1.75", "2021", 7);
  shown.Initialize();
  RunGorillaAnalysis(shown.AddProcedure());
  shown.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
  // Show the consensus from its heading on: headings, tables and a warning.
  QTextCursor heading = shown.Editor()->document()->find("Compute consensus");
  shown.Editor()->moveCursor(QTextCursor::End);
  if (!heading.isNull()) {
    heading.clearSelection();
    shown.Editor()->setTextCursor(heading);
    shown.Editor()->ensureCursorVisible();
    shown.Editor()->verticalScrollBar()->setValue(
        shown.Editor()->cursorRect().top() + shown.Editor()->verticalScrollBar()->value() - 20);
  }
  QTest::qWait(300);
  EXPECT_TRUE(test::SaveScreenshot(shown, QStringLiteral("report-window.png")));
}

} // namespace
} // namespace plexwarp
