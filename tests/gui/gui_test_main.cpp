// The desktop program's tests run in one QApplication on the offscreen platform. Error boxes
// are recorded instead of shown, and the user's own settings folder is never touched. An
// exception that reaches the event loop is recorded for the tests that look for them (the
// monkey) and passed on otherwise.
#include <QApplication>
#include <QStandardPaths>
#include <exception>
#include <gtest/gtest.h>

#include "gui_test_support.h"
#include "services/help_window.h"
#include "services/qt_ui_hooks.h"

namespace {

class TestApplication : public QApplication {
public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
      if (!plexwarp::test::CatchEscapingExceptions()) throw;
      plexwarp::test::EscapedExceptions() << QString::fromUtf8(e.what());
    } catch (...) {
      if (!plexwarp::test::CatchEscapingExceptions()) throw;
      plexwarp::test::EscapedExceptions() << QStringLiteral("(not a std::exception)");
    }
    return false;
  }
};

} // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QStandardPaths::setTestModeEnabled(true);
  TestApplication app(argc, argv);
  plexwarp::InitManual();
  plexwarp::InstallQtUiHooks(
      [](const QString& message) { plexwarp::test::ErrorBoxes().push_back(message); });
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
