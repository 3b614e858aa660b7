/*
 * Checks how window placements are saved to and restored from the WinPos section: the ten-integer
 * text, which stored texts are refused, how fixed-size and maximized windows come back, and how a
 * placement too large or hanging off the edge is fitted to the primary screen. Every position is
 * built from the primary screen's available area so that the expectations hold on any display.
 */
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include "gui_test_support.h"
#include "services/window_placement.h"

namespace plexwarp {
namespace {

TEST(WindowPlacement, SavedAsTenIntegersAndRestoredWhenTheWindowOpens) {
  const test::ScratchSettings scratch;
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  {
    QWidget window;
    window.setGeometry(QRect(screen.topLeft() + QPoint(40, 60), QSize(300, 200)));
    // The placement is saved when the window closes, under the name given; the read below uses its
    // lowercase form.
    KeepWindowPlacement(&window, QStringLiteral("ConsensusF"));
    window.show();
    window.close();
  }
  const QString stored = scratch.settings().ReadString("WinPos", "consensusf", {});
  const auto placement = WindowPlacement::Parse(stored);
  ASSERT_TRUE(placement) << stored.toStdString();
  // The second number is the show state and the last four the normal rectangle's edges, left and
  // top before right and bottom.
  EXPECT_EQ(stored.split(' ').size(), 10);
  EXPECT_EQ(placement->showState, kShowNormal);
  EXPECT_EQ(placement->normal.size(), QSize(300, 200));

  QWidget again;
  again.resize(100, 100);
  // A window given the same name takes the saved rectangle when shown, whatever size it had first.
  KeepWindowPlacement(&again, QStringLiteral("ConsensusF"));
  again.show();
  EXPECT_EQ(again.geometry(), placement->normal);
}

TEST(WindowPlacement, CorruptOrOffScreenPlacementsAreIgnored) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // QRect's right and bottom are the last pixels inside, so one more is the first coordinate past
  // the screen.
  const int right = screen.right() + 1, bottom = screen.bottom() + 1;
  const QString onScreen = QStringLiteral("0 1 -1 -1 -1 -1 %1 %2 %3 %4")
                               .arg(screen.left() + 10)
                               .arg(screen.top() + 10)
                               .arg(screen.left() + 410)
                               .arg(screen.top() + 310);
  struct Case {
    QString stored;
    bool restored;
  };
  // Refused texts: wholly right of or below the screen, far off at negative coordinates, a wrong
  // count of numbers, reversed or zero width, a non-number, a value too large for an int, and the
  // empty text.
  const Case cases[] = {
      {onScreen, true},
      {QStringLiteral("0 1 -1 -1 -1 -1 %1 10 %2 300").arg(right + 50).arg(right + 450), false},
      {QStringLiteral("0 1 -1 -1 -1 -1 10 %1 400 %2").arg(bottom + 5).arg(bottom + 300), false},
      {QStringLiteral("0 1 -1 -1 -1 -1 -5000 -5000 -4600 -4700"), false},
      {QStringLiteral("0 1 -1 -1 -1 -1 10 10 400"), false},       // nine numbers
      {QStringLiteral("0 1 -1 -1 -1 -1 10 10 400 300 7"), false}, // eleven
      {QStringLiteral("0 1 -1 -1 -1 -1 400 10 10 300"), false},   // right before left
      {QStringLiteral("0 1 -1 -1 -1 -1 10 10 10 300"), false},    // no width
      {QStringLiteral("0 x -1 -1 -1 -1 10 10 400 300"), false},   // not a number
      {QStringLiteral("0 1 -1 -1 -1 -1 10 10 99999999999 300"), false},
      {QString(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.toStdString());
    const test::ScratchSettings scratch("[WinPos]\r\nw=" + c.stored.toUtf8() + "\r\n");
    QWidget window;
    const QRect designed(screen.topLeft() + QPoint(100, 100), QSize(200, 150));
    window.setGeometry(designed);
    EXPECT_EQ(RestoreWindowPlacement(&window, QStringLiteral("w")), c.restored);
    if (!c.restored) {
      EXPECT_EQ(window.geometry(), designed);
    }
  }
}

TEST(WindowPlacement, AFixedSizeWindowIsOnlyMovedAndAMaximizedOneComesBackMaximized) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const QString stored = QStringLiteral("0 3 -1 -1 -1 -1 %1 %2 %3 %4")
                             .arg(screen.left() + 20)
                             .arg(screen.top() + 30)
                             .arg(screen.left() + 620)
                             .arg(screen.top() + 530);
  const test::ScratchSettings scratch("[WinPos]\r\nw=" + stored.toUtf8() + "\r\n");
  QWidget fixed;
  fixed.setFixedSize(375, 192);
  ASSERT_TRUE(RestoreWindowPlacement(&fixed, QStringLiteral("w")));
  // The fixed size 375 by 192 stays; only the stored top-left, 20 and 30 from the screen's corner,
  // is taken, and show state 3 comes back maximized.
  EXPECT_EQ(fixed.geometry(), QRect(screen.topLeft() + QPoint(20, 30), QSize(375, 192)));
  EXPECT_TRUE(fixed.windowState() & Qt::WindowMaximized);
}

// A placement saved on a larger screen, or at another scale factor, opens whole on this one.
TEST(WindowPlacement, APlacementLargerThanTheScreenIsFittedToIt) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const struct {
    const char* what;
    QRect stored, expected;
  } cases[] = {
      {"too wide and tall",
       QRect(screen.topLeft() + QPoint(40, 30), screen.size() + QSize(400, 520)), screen},
      {"hanging over the right and bottom edges",
       QRect(screen.topLeft() + QPoint(screen.width() - 100, screen.height() - 60),
             QSize(300, 200)),
       QRect(screen.topLeft() + QPoint(screen.width() - 300, screen.height() - 200),
             QSize(300, 200))},
      {"inside the screen: as it was", QRect(screen.topLeft() + QPoint(10, 20), QSize(300, 200)),
       QRect(screen.topLeft() + QPoint(10, 20), QSize(300, 200))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // In the overhanging case the 300 by 200 window starts 100 and 60 before the right and bottom
    // edges, so it moves left and up until it ends flush with them; the too-large one becomes the
    // screen itself.
    EXPECT_EQ(FitToScreen(c.stored, screen), c.expected);
    const WindowPlacement placement{0, kShowNormal, -1, -1, -1, -1, c.stored};
    const test::ScratchSettings scratch("[WinPos]\r\nw=" + placement.Text().toUtf8() + "\r\n");
    QWidget window;
    ASSERT_TRUE(RestoreWindowPlacement(&window, QStringLiteral("w")));
    EXPECT_EQ(window.geometry(), c.expected);
  }
}

} // namespace
} // namespace plexwarp
