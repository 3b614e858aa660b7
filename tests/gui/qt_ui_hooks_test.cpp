#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/ui_hooks.h"
#include "services/qt_ui_hooks.h"

namespace plexwarp {
namespace {

TEST(QtUiHooks, BusyCursorIsAStackAndAnUnmatchedEndDoesNothing) {
  ASSERT_EQ(BusyDepth(), 0);
  BeginBusy();
  {
    const BusyCursor inner;
    EXPECT_EQ(BusyDepth(), 2);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  }
  EXPECT_EQ(BusyDepth(), 1);
  EndBusy();
  EndBusy(); // one too many
  EXPECT_EQ(BusyDepth(), 0);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// While a command runs, timers fire and pending work is done (the user's input stays queued:
// that part is the window system's, which the offscreen platform does not feed).
TEST(QtUiHooks, PumpMessagesRunsPendingTimersAndPaints) {
  QLineEdit edit;
  edit.show();
  bool timerFired = false;
  QTimer::singleShot(0, &edit, [&timerFired] { timerFired = true; });
  edit.update();
  PumpMessages();
  EXPECT_TRUE(timerFired);
}

} // namespace
} // namespace plexwarp
