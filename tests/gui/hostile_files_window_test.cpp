// Every hostile file of tests/data/bad loaded through the main window, with the command a user
// would take for it: its message in an error box (the engine's own message, checked word for
// word by the batch command's table), and the data, labels, results and open windows of the
// analysis before it untouched.
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "analysis/analysis_state.h"
#include "app/main_window.h"
#include "app/plot_window_factories.h"
#include "app/plot_window_registry.h"
#include "core/exception.h"
#include "gui_test_support.h"
#include "scripted_user_dialogs.h"
#include "services/qt_ui_hooks.h"
#include "support/state_snapshot.h"
#include "window_lookup.h"

namespace plexwarp {
namespace {

const QString kSamples = QStringLiteral(PLEXWARP_FIXTURE_DIR "/samples/");
const QString kBad = QStringLiteral(PLEXWARP_FIXTURE_DIR "/bad/");

// The command a file is meant for, by its name: links-*, sliders-*, ref-*, the rest data.
// Sliders are taken only before the consensus: their files are tried on the data alone, the rest
// with the whole analysis done and its plots open.
struct Way {
  const char* prefix;
  const char* button; // a button of the main window, or null
  const char* item;   // else a menu item
  void (AnalysisState::*load)(const std::string&, const WorkPump&);
  bool wholeAnalysis;
};

const Way kWays[] = {
    {"links-", nullptr, "OpenlinkfileMenu", &AnalysisState::LoadLinks, true},
    {"sliders-", nullptr, "OpenslidersfileMenu", &AnalysisState::LoadSliders, false},
    {"ref-", "ReferenceBtn", nullptr, &AnalysisState::LoadReference, true},
    {"", "DataBtn", nullptr, &AnalysisState::LoadData, true},
};

const Way& WayOf(const QString& name) {
  for (const Way& way : kWays)
    if (name.startsWith(QLatin1String(way.prefix))) return way;
  return kWays[3];
}

// What the engine says to the file, in a state like the window's (gorilla loaded): the
// warnings it shows on the way and the message it refuses the file with; empty when it takes
// the file.
QStringList EngineMessages(const Way& way, const std::string& file) {
  AnalysisState probe{AddProc()};
  probe.LoadData((kSamples + QStringLiteral("gorilla.lmk")).toStdString(), DesktopPump());
  test::ErrorBoxes().clear();
  try {
    (probe.*way.load)(file, DesktopPump());
  } catch (const ElmkException& e) {
    return test::ErrorBoxes() << QString::fromUtf8(e.what());
  }
  return {};
}

// Loads every hostile file of the given stage through the window; returns how many were tried.
int TryHostileFiles(bool wholeAnalysis) {
  QTemporaryDir dir;
  testing::DialogScript script;
  test::ErrorBoxes().clear();
  MainWindow window(dir.path() + QStringLiteral("/Plexwarp.INI"));
  window.show();
  const auto button = [&window](const char* name) {
    return window.findChild<QPushButton*>(QLatin1String(name));
  };
  const auto label = [&window](const char* name) {
    return window.findChild<QLabel*>(QLatin1String(name))->text();
  };
  // The data with links; with the whole analysis, its plots open too.
  script->fileNames = {kSamples + QStringLiteral("gorilla.lmk"),
                       kSamples + QStringLiteral("gorilla-links.tbl")};
  button("DataBtn")->click();
  window.findChild<QAction*>(QStringLiteral("OpenlinkfileMenu"))->trigger();
  QStringList plots;
  if (wholeAnalysis) {
    for (const char* step : {"ConsensusBtn", "PartialWarpsBtn", "RelativeWarpsBtn",
                             "PlotConsensusBtn", "PlotPartialWarpsBtn", "PlotRelativeWarpsBtn"})
      button(step)->click();
    plots = QStringList{QStringLiteral("ConsensusF"), QStringLiteral("PartialWarpOrdF"),
                        QStringLiteral("RelativeWarpOrdF")};
  }
  EXPECT_TRUE(test::ErrorBoxes().isEmpty()) << test::ErrorBoxes().join('\n').toStdString();
  QTest::keyClick(button("DataBtn"), Qt::Key_R, Qt::AltModifier); // shows "Reference"
  EXPECT_TRUE(button("ReferenceBtn")->isVisible());

  const std::string before = test::Snapshot(window.state());
  const QStringList labels = {label("Data_lab"), label("Data_lab2"), label("OtherLab")};
  int tried = 0;
  for (const QString& name : QDir(kBad).entryList(QDir::Files, QDir::Name)) {
    const Way& way = WayOf(name);
    if (way.wholeAnalysis != wholeAnalysis) continue;
    const QStringList messages = EngineMessages(way, (kBad + name).toStdString());
    if (messages.isEmpty()) continue; // a good file kept among the bad ones for other tests
    SCOPED_TRACE(name.toStdString());
    ++tried;
    test::ErrorBoxes().clear();
    script->fileNames = {kBad + name};
    if (way.button)
      button(way.button)->click();
    else
      window.findChild<QAction*>(QLatin1String(way.item))->trigger();
    QApplication::processEvents();
    // The file's path in the message is the one the window passed.
    EXPECT_EQ(test::ErrorBoxes().join(QStringLiteral(" / ")).toStdString(),
              messages.join(QStringLiteral(" / ")).toStdString());
    EXPECT_EQ(test::Snapshot(window.state()), before);
    EXPECT_EQ(QStringList({label("Data_lab"), label("Data_lab2"), label("OtherLab")}), labels);
    for (const QString& plot : plots)
      EXPECT_TRUE(IsFormOpen(plot)) << plot.toStdString() << " was closed";
  }
  return tried;
}

TEST(HostileFilesThroughTheWindow, EachGivesItsMessageAndLeavesTheAnalysisAsItWas) {
  RegisterConsensusAndVarBEWindows();
  RegisterOrdinationWindows();
  EXPECT_GT(TryHostileFiles(false), 3);
  EXPECT_GT(TryHostileFiles(true), 100);
  UnregisterPlotWindows();
}

} // namespace
} // namespace plexwarp
