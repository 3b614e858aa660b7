#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>
#include <vector>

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
// The desktop's work pump goes through the installed message pump and shows its warnings in the
// error box.
TEST(QtUiHooks, DesktopPumpRunsPendingTimersAndPaints) {
  QLineEdit edit;
  edit.show();
  bool timerFired = false;
  QTimer::singleShot(0, &edit, [&timerFired] { timerFired = true; });
  edit.update();
  DesktopPump().Pump();
  EXPECT_TRUE(timerFired);
}

TEST(QtUiHooks, DesktopPumpUsesTheInstalledMessagePumpAndTheErrorBox) {
  int pumps = 0;
  MessagePump previous = InstallMessagePump([&pumps] { ++pumps; });
  DesktopPump().Pump();
  InstallMessagePump(std::move(previous));
  EXPECT_EQ(pumps, 1);
  std::vector<std::string> shown;
  const UiHooks hooks = CurrentUiHooks();
  InstallUiHooks({{}, {}, [&shown](const std::string& m) { shown.push_back(m); }});
  DesktopPump().Warn("Too few tokens in input parameter line");
  InstallUiHooks(hooks);
  EXPECT_EQ(shown, std::vector<std::string>{"Too few tokens in input parameter line"});
}

} // namespace
} // namespace plexwarp
