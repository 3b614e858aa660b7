// What the window manager shows: each window's title is its own caption (the platform window's
// title, as the window system gets it), nothing is appended to it, and error boxes carry the
// program's name.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <gtest/gtest.h>
#include <set>

#include "app/main_window.h"
#include "app/plot_window_factories.h"
#include "app/plot_window_registry.h"
#include "app/startup.h"
#include "gui_test_support.h"
#include "services/native_dialogs.h"
#include "services/qt_ui_hooks.h"
#include "services/user_dialogs.h"
#include "window_lookup.h"
#include "windows/ordination_window.h"
#include "windows/plot_options_dialog.h"

namespace plexwarp {
namespace {

const QString kGorilla = QStringLiteral(PLEXWARP_FIXTURE_DIR "/samples/gorilla.lmk");

// The program's start-up, with the application's name put back afterwards.
class StartedApplication {
public:
  StartedApplication() : name_(QCoreApplication::applicationName()) { PrepareApplication(); }
  ~StartedApplication() { QCoreApplication::setApplicationName(name_); }

private:
  QString name_;
};

// The title of every visible top-level window as the window system gets it.
std::set<QString> WindowSystemTitles() {
  std::set<QString> titles;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (!widget->isVisible()) continue;
    EXPECT_NE(widget->windowHandle(), nullptr) << widget->windowTitle().toStdString();
    if (widget->windowHandle()) titles.insert(widget->windowHandle()->title());
  }
  return titles;
}

TEST(WindowTitles, AreEachWindowsOwnCaption) {
  const StartedApplication started;
  // No display name of the application's own, which window systems append to every title.
  const QString name = QCoreApplication::applicationName();
  QCoreApplication::setApplicationName(QStringLiteral("probe"));
  EXPECT_EQ(QGuiApplication::applicationDisplayName().toStdString(), "probe");
  QCoreApplication::setApplicationName(name);

  test::ErrorBoxes().clear();
  QTemporaryDir dir;
  RegisterConsensusAndVarBEWindows();
  RegisterOrdinationWindows();
  {
    MainWindow main(dir.filePath(QStringLiteral("Plexwarp.INI")));
    main.show();
    main.LoadDataFile(kGorilla);
    for (const char* button :
         {"ConsensusBtn", "PartialWarpsBtn", "RelativeWarpsBtn", "PlotRelativeWarpsBtn"})
      main.findChild<QPushButton*>(QLatin1String(button))->click();
    ASSERT_TRUE(test::ErrorBoxes().isEmpty()) << test::ErrorBoxes().join('\n').toStdString();
    main.reportWindow()->show();
    auto* ordination =
        qobject_cast<OrdinationWindow*>(FindForm(QStringLiteral("RelativeWarpOrdF")));
    ASSERT_NE(ordination, nullptr);
    ordination->show();
    ordination->pointsButton()->click();
    ordination->ShowOptions();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ordination));
    QCoreApplication::processEvents();
    EXPECT_EQ(WindowSystemTitles(),
              std::set<QString>(
                  {"Plexwarp ver. 1.75 64 bits", "Report listing",
                   // The options that shaped the warps follow the caption.
                   "Relative warp ordination plot \u2014 alpha = 0, uniform: complement",
                   "Relative warp visualization plot", "Relative warp ordination plot options"}));
    ordination->close();
    main.reportWindow()->hide();
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  UnregisterPlotWindows();
}

// The error boxes of the program, as shown: the program's name as title, what failed in the
// text.
TEST(WindowTitles, ErrorBoxesCarryTheProgramsName) {
  const StartedApplication started;
  const struct {
    const char* how;
    std::function<void()> show;
  } boxes[] = {
      {"engine error", [] { DefaultErrorBox(QStringLiteral("Cannot open file x.lmk")); }},
      {"window's error",
       [] {
         NativeDialogs().error(nullptr, ErrorTitle(), QStringLiteral("Cannot open file x.lmk"));
       }},
  };
  for (const auto& box : boxes) {
    SCOPED_TRACE(box.how);
    QString title, text, windowSystemTitle;
    QTimer reader;
    reader.setInterval(10);
    QObject::connect(&reader, &QTimer::timeout, [&] {
      auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!shown) return;
      reader.stop();
      title = shown->windowTitle();
      text = shown->text();
      windowSystemTitle = shown->windowHandle() ? shown->windowHandle()->title() : QString();
      shown->accept();
    });
    reader.start();
    box.show();
    EXPECT_EQ(title, QStringLiteral("Plexwarp"));
    EXPECT_EQ(windowSystemTitle, QStringLiteral("Plexwarp"));
    EXPECT_EQ(text, QStringLiteral("Cannot open file x.lmk"));
  }
}

} // namespace
} // namespace plexwarp
