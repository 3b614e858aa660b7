/*
 * Starts and closes the main window on a settings file in a temporary folder and checks what
 * start-up reads from it and what the close writes back: the program section, the decimal
 * character, the style and stored options. It also covers the icon, loading a data file, an
 * unreadable settings file and the order of shutdown.
 */
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/main_window.h"
#include "app/program_icon.h"
#include "app/startup.h"
#include "app/window_styles.h"
#include "core/number_format.h"
#include "gui_test_support.h"
#include "options/settings_store.h"

namespace plexwarp {
namespace {

// A settings folder of its own; each Run starts the main window on it and closes it again.
class StartupTest : public testing::Test {
protected:
  // Each test gets a fresh temporary folder, so no settings file exists until SetIni writes one or
  // a window closes.
  QString IniName() const { return dir_.path() + QStringLiteral("/Plexwarp.INI"); }
  QByteArray IniBytes() const { return test::ReadBytes(IniName()); }
  void SetIni(const QByteArray& bytes) const { test::WriteBytes(IniName(), bytes); }

  QTemporaryDir dir_;
};

TEST_F(StartupTest, AStartAndACloseWriteTheProgramSectionAndTheDecimalCharacter) {
  const char before = DecimalChar();
  {
    MainWindow window(IniName());
    EXPECT_EQ(window.objectName(), QStringLiteral("PlexwarpF"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Plexwarp ver. 1.75 64 bits"));
    EXPECT_EQ(ActiveWindowStyle(), kDefaultWindowStyle);
    EXPECT_EQ(window.state().State(), WorkflowState::Empty);
    EXPECT_EQ(window.PWVisualizationOptions().name(),
              QStringLiteral("PlotPartialWarpVisualizationOp"));
    EXPECT_EQ(window.BEVarOptions().BExMargin(), 45);
    window.close();
  }
  // Once the window is gone the global settings file is closed and the decimal character is back
  // to its earlier value, so one start does not leak into later tests.
  EXPECT_EQ(IniFile(), nullptr);
  EXPECT_EQ(DecimalChar(), before);
  // With no file to read, the close writes the program section and the system's decimal character.
  EXPECT_EQ(IniBytes(), "[Prog]\r\nProgName=Plexwarp\r\nProgVersion=1.75\r\nCopyYear=2021\r\n"
                        "Bits=64 bits\r\n\r\n[Config]\r\nDecimalChar=" +
                            QByteArray(1, SystemDecimalChar()) + "\r\n");
}

TEST_F(StartupTest, TheStoredDecimalCharacterStyleAndOptionsComeBackAndTheLayoutStays) {
  const QByteArray stored = "[Style]\r\nName=carbon\r\n\r\n"
                            "[PlotConsensusOp]\r\nRadius=6\r\nMaxArrowPropX100=2500\r\n\r\n"
                            "[Config]\r\nDecimalChar=,\r\n\r\n"
                            "[Prog]\r\nProgName=Plexwarp\r\nProgVersion=1.70\r\nCopyYear=2021\r\n"
                            "Bits=64 bits\r\n";
  SetIni(stored);
  {
    MainWindow window(IniName());
    EXPECT_EQ(DecimalChar(), ',');
    // With a comma as decimal character the CSV separator becomes a semicolon; with a point it is
    // a comma.
    EXPECT_EQ(CsvSeparator(), ';');
    // The stored name "carbon" selects the style Carbon, so style names match without regard to
    // case.
    EXPECT_EQ(ActiveWindowStyle(), QStringLiteral("Carbon"));
    EXPECT_EQ(window.PlotConsensusOptions().radius(), 6);
    // MaxArrowPropX100 holds the proportion times 100, so 2500 reads as 25.
    EXPECT_DOUBLE_EQ(window.PlotConsensusOptions().MaxArrowProp(), 25);
  }
  QByteArray expected = stored;
  // Sections keep their stored order and content; the close only updates the version to the
  // running one.
  expected.replace("ProgVersion=1.70", "ProgVersion=1.75");
  EXPECT_EQ(IniBytes(), expected);
}

TEST_F(StartupTest, TheProgramIconComesFromTheResourcesAtEverySize) {
  const QIcon icon = ProgramIcon();
  ASSERT_FALSE(icon.isNull());
  for (const int size : {16, 32, 48, 256}) {
    const QImage image = icon.pixmap(size, size).toImage();
    EXPECT_EQ(image.size(), QSize(size, size));
    // The middle of the icon is drawn (not the clear background).
    EXPECT_GT(qAlpha(image.pixel(size / 2, size / 2)), 200) << size;
  }
}

TEST_F(StartupTest, DecimalCharacterRulesAtStart) {
  for (const auto& [stored, expected] :
       {std::pair{";", '.'}, std::pair{"", '.'}, std::pair{",;", ','}, std::pair{".", '.'}}) {
    SCOPED_TRACE(stored);
    SetIni("[Config]\r\nDecimalChar=" + QByteArray(stored) + "\r\n");
    // The window lives inside the loop, so each case closes it before the next start reads the
    // file again.
    MainWindow window(IniName());
    EXPECT_EQ(DecimalChar(), expected);
    EXPECT_EQ(CsvSeparator(), expected == ',' ? ';' : ',');
  }
  // The character in effect at the close is what the next start finds.
  SetIni("[Config]\r\nDecimalChar=;\r\n");
  {
    MainWindow window(IniName());
    // What gets saved at the close is the character changed during the run, not what the file held
    // at start.
    window.SetDecimalCharacter(',');
  }
  EXPECT_TRUE(IniBytes().contains("DecimalChar=,\r\n"));
  MainWindow again(IniName());
  EXPECT_EQ(CsvSeparator(), ';');
}

TEST_F(StartupTest, ASettingsFileThatCannotBeReadIsReportedAndTheProgramStarts) {
  QDir().mkpath(IniName() + QStringLiteral("/inside"));
  test::ErrorBoxes().clear();
  {
    MainWindow window(IniName());
    // With the file unreadable, the options take their defaults, here a radius of 3.
    EXPECT_EQ(window.PlotConsensusOptions().radius(), 3);
  }
  ASSERT_EQ(test::ErrorBoxes().size(), 1);
  EXPECT_TRUE(test::ErrorBoxes().front().startsWith(QStringLiteral("Cannot read file")));
  EXPECT_TRUE(QFileInfo(IniName() + QStringLiteral("/inside")).isDir());
}

TEST_F(StartupTest, AnUnknownStoredStyleFallsBackToTheDefault) {
  SetIni("[Style]\r\nName=Amakrits\r\n");
  MainWindow window(IniName());
  EXPECT_EQ(ActiveWindowStyle(), kDefaultWindowStyle);
}

TEST_F(StartupTest, ADataFileOfTheCommandLineIsLoadedAsDataWouldLoadIt) {
  MainWindow window(IniName());
  test::ErrorBoxes().clear();
  window.LoadDataFile(QStringLiteral(PLEXWARP_FIXTURE_DIR "/samples/gorilla.lmk"));
  EXPECT_TRUE(test::ErrorBoxes().isEmpty());
  // A successful load moves the workflow from Empty to Loaded and shows the file name, without its
  // folder, in Data_lab.
  EXPECT_EQ(window.state().State(), WorkflowState::Loaded);
  const int specimens = window.state().nSpecimens;
  EXPECT_GT(specimens, 1);
  EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("Data_lab"))->text(),
            QStringLiteral("gorilla.lmk"));

  // A file that cannot be read: the message, and the data with their labels as they were.
  window.LoadDataFile(dir_.path() + QStringLiteral("/missing.lmk"));
  EXPECT_EQ(test::ErrorBoxes().size(), 1);
  EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("Data_lab"))->text(),
            QStringLiteral("gorilla.lmk"));
  EXPECT_EQ(window.state().nSpecimens, specimens);
}

TEST_F(StartupTest, ShutdownFreesEveryWindowAndTimerBeforeTheOptionsAndTheSettings) {
  auto window = std::make_unique<MainWindow>(IniName());
  // A plot window with an animation running, drawing with the main window's options.
  auto* plot = new QWidget(window.get(), Qt::Window);
  auto* animation = new QTimer(plot);
  animation->start(1);
  plot->show();
  bool settingsOpenWhenFreed = false;
  // Records whether the settings file was still open at the moment the plot window was destroyed.
  QObject::connect(plot, &QObject::destroyed,
                   [&settingsOpenWhenFreed] { settingsOpenWhenFreed = IniFile() != nullptr; });
  bool freed = false;
  QObject::connect(animation, &QObject::destroyed, [&freed] { freed = true; });
  // close alone must free the child windows and their timer and then close the settings file; the
  // object itself is destroyed only later, by reset.
  window->close();
  EXPECT_TRUE(freed);
  EXPECT_TRUE(settingsOpenWhenFreed);
  EXPECT_EQ(IniFile(), nullptr);
  window.reset();
}

} // namespace
} // namespace plexwarp
