// The desktop program's tests run in one QApplication on the offscreen platform. Error boxes
// are recorded instead of shown, and the user's own settings folder is never touched.
#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "app/help_window.h"
#include "app/qt_ui_hooks.h"
#include "gui_test_support.h"

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  plexwarp::InitManual();
  plexwarp::InstallQtUiHooks(
      [](const QString& message) { plexwarp::test::ErrorBoxes().push_back(message); });
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
