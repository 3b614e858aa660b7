// The tool panels at any scale factor: the widths of the buttons and edits come from their size
// hints in the font in use, so "Point" and "Sequence" are never cut to "P…t". The second test
// runs the first again at QT_SCALE_FACTOR=2 in a process of its own.
#include <QFontMetrics>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "app/main_window.h"
#include "app/plot_window_factories.h"
#include "app/plot_window_registry.h"
#include "gui_test_support.h"
#include "window_lookup.h"
#include "windows/ordination_window.h"
#include "windows/plot_options_dialog.h"

namespace plexwarp {
namespace {

const QString kGorilla = QStringLiteral(PLEXWARP_FIXTURE_DIR "/samples/gorilla.lmk");

// A widget of a tool panel is at least as wide as its size hint, which holds its text.
void ExpectWholeText(QWidget* widget, const QString& text) {
  SCOPED_TRACE(text.toStdString());
  ASSERT_NE(widget, nullptr);
  EXPECT_GE(widget->width(), widget->sizeHint().width());
  EXPECT_GT(widget->width(), widget->fontMetrics().horizontalAdvance(text));
}

TEST(HiDpi, OrdinationToolPanelsShowTheirWholeTexts) {
  QTemporaryDir dir;
  RegisterConsensusAndVarBEWindows();
  RegisterOrdinationWindows();
  {
    MainWindow main(dir.filePath(QStringLiteral("Plexwarp.INI")));
    main.LoadDataFile(kGorilla);
    for (const char* button : {"ConsensusBtn", "PartialWarpsBtn", "RelativeWarpsBtn",
                               "PlotPartialWarpsBtn", "PlotRelativeWarpsBtn"})
      main.findChild<QPushButton*>(QLatin1String(button))->click();
    ASSERT_TRUE(test::ErrorBoxes().isEmpty()) << test::ErrorBoxes().join('\n').toStdString();
    for (const char* name : {"PartialWarpOrdF", "RelativeWarpOrdF"}) {
      SCOPED_TRACE(name);
      auto* window = qobject_cast<OrdinationWindow*>(FindForm(QLatin1String(name)));
      ASSERT_NE(window, nullptr);
      window->show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
      if (qgetenv("QT_SCALE_FACTOR") == "2") {
        EXPECT_EQ(window->devicePixelRatio(), 2);
      }
      ExpectWholeText(window->pointsButton(), QStringLiteral("Point"));
      ExpectWholeText(window->sequenceButton(), QStringLiteral("Sequence"));
      window->pointsButton()->click();
      QCoreApplication::processEvents();
      ExpectWholeText(window->visPointEdit(), QStringLiteral("-00.0000,-00.0000"));
      window->close();
    }
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  UnregisterPlotWindows();
}

TEST(HiDpi, AtScaleFactorTwo) {
  if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) GTEST_SKIP() << "a scale factor is set";
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  child.setProcessEnvironment(environment);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=HiDpi.OrdinationToolPanelsShowTheirWholeTexts")});
  ASSERT_TRUE(child.waitForFinished(120000));
  const QByteArray output = child.readAllStandardOutput();
  EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

} // namespace
} // namespace plexwarp
