// The desktop program's tests run in one QApplication on the offscreen platform. Error boxes
// are recorded instead of shown, and the user's own settings folder is never touched. An
// exception that reaches the event loop is recorded for the tests that look for them (the
// monkey) and passed on otherwise.
//
// Everything the tests measure is drawn in one font of the tests' own choosing, whatever fonts
// the machine has and prefers: DejaVu Sans is loaded from its file and set as the application's
// font, and every family the program asks for (the plots' Arial among them) is substituted by
// it (the report's fixed-pitch font is asked for as such). test.sh runs the tests a second time
// under another default font (fonts/prefer-urw.conf).
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStandardPaths>
#include <cstdio>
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

// The one font of the tests; false when its file is missing (scripts/install-deps.sh installs it).
bool UseTestFont() {
  const int id = QFontDatabase::addApplicationFont(
      QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
  if (id < 0) return false;
  const QString family = QFontDatabase::applicationFontFamilies(id).value(0);
  if (family.isEmpty()) return false;
  // The families the program and Qt's widgets ask for by name.
  for (const char* name :
       {"Arial", "Helvetica", "Sans Serif", "Sans", "sans-serif", "MS Shell Dlg 2", "Segoe UI"})
    QFont::insertSubstitution(QString::fromLatin1(name), family);
  QFont font(family);
  font.setPointSize(9);
  QApplication::setFont(font);
  // The programs the tests start (plexwarp-cli --plots) draw in the same font. The setting is
  // read when a program first looks for fonts, which this one has done by now.
  QFontDatabase::families();
  qputenv("FONTCONFIG_FILE", PLEXWARP_TEST_DATA_DIR "/../gui/fonts/dejavu.conf");
  return true;
}

} // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QStandardPaths::setTestModeEnabled(true);
  TestApplication app(argc, argv);
  if (!UseTestFont()) {
    std::fputs("The tests' font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf is missing "
               "(Debian package fonts-dejavu-core).\n",
               stderr);
    return 1;
  }
  plexwarp::InitManual();
  plexwarp::InstallQtUiHooks(
      [](const QString& message) { plexwarp::test::ErrorBoxes().push_back(message); });
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
