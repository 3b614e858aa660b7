/*
 * Tests the plot option classes against a scratch settings file. They cover the keys each class
 * writes and in what order, how stored values are brought into range when read, round trips of
 * defaults and of files from earlier versions, and the change signal. Each test first builds a
 * test::ScratchSettings, sometimes with starting file content. It then constructs options objects
 * by section name, and those objects take their values from that section. Save writes the values
 * back, and the test either compares the file's bytes or reads single keys through the
 * IniDocument.
 */
#include <gtest/gtest.h>
#include <map>
#include <memory>

#include "gui_test_support.h"
#include "options/consensus_plot_options.h"
#include "options/grid_plot_options.h"
#include "options/int_range.h"
#include "options/ordination_plot_options.h"
#include "options/plot_options.h"
#include "options/regression_plot_options.h"
#include "options/var_be_plot_options.h"

namespace plexwarp {
namespace {

// With no stored values every default is written in one fixed order, with CRLF line ends and
// booleans as True or False. MaxArrowPropX100 is the stored form of MaxArrowProp scaled by 100.
TEST(PlotOptions, DefaultsAreSavedInTheirOrder) {
  const test::ScratchSettings scratch;
  GridPlotOptions grid(QStringLiteral("PlotRelativeWarpVisualizationOp"));
  grid.Save();
  EXPECT_EQ(scratch.bytes(), QByteArray("[PlotRelativeWarpVisualizationOp]\r\n"
                                        "Radius=3\r\nPointFill=False\r\nLabelPoints=False\r\n"
                                        "LabelSize=10\r\nxMargin=25\r\nyMargin=25\r\n"
                                        "BackgroundColor=16777215\r\nPointColor=0\r\n"
                                        "CurveColor=255\r\nCurveWidth=1\r\nCurveStyle=2\r\n"
                                        "LinksColor=0\r\nLinksWidth=1\r\nLinksStyle=2\r\n"
                                        "GridColor=32768\r\nGridWidth=1\r\nGridStyle=2\r\n"
                                        "nX=15\r\nnY=15\r\nSquare=True\r\nVectors=False\r\n"
                                        "MaxArrowPropX100=3\r\nSeqDelay=500\r\n"));
  // The stored 3 divided by 100 gives 0.03.
  EXPECT_DOUBLE_EQ(grid.MaxArrowProp(), 0.03);
}

// All four classes start with the same eight base keys in the same order and then append their
// own. The regression plot's list is the ordination list followed by the pen of its fitted line.
TEST(PlotOptions, EachClassWritesItsOwnKeysAfterTheBaseKeys) {
  const test::ScratchSettings scratch;
  // Each temporary saves at once into the section named by its constructor argument.
  ConsensusPlotOptions(QStringLiteral("C")).Save();
  OrdinationPlotOptions(QStringLiteral("O")).Save();
  VarBEPlotOptions(QStringLiteral("B")).Save();
  // Built without a name, the regression options use the section RegressionPlot, which is the
  // section read below.
  RegressionPlotOptions().Save();
  const IniDocument& ini = scratch.settings().ini();
  const std::vector<std::string> base{"Radius",  "PointFill", "LabelPoints",     "LabelSize",
                                      "xMargin", "yMargin",   "BackgroundColor", "PointColor"};
  // Builds an expected key list as a copy of the base keys followed by the class's own keys.
  const auto withBase = [&](std::vector<std::string> own) {
    std::vector<std::string> keys = base;
    keys.insert(keys.end(), own.begin(), own.end());
    return keys;
  };
  EXPECT_EQ(ini.ReadSection("C"),
            withBase({"CurveColor", "CurveWidth", "CurveStyle", "LinksColor", "LinksWidth",
                      "LinksStyle", "ArrowColor", "ArrowWidth", "ArrowStyle", "MaxArrowPropX100",
                      "UnslidRefColor", "UnslidRefRadiusWidth"}));
  // The tick values and axis titles come after every key of the stored layout.
  // The keys of the groups come last.
  EXPECT_EQ(ini.ReadSection("O"),
            withBase({"AxesColor", "AxesWidth", "AxesStyle", "VisPointColor", "SizeStyle",
                      "SizeColor", "TickValues", "AxisTitles", "GroupHulls", "GroupEllipses",
                      "GroupMeans", "IdentifierLabels"}));
  EXPECT_EQ(ini.ReadSection("B"),
            withBase({"AxesColor", "AxesWidth", "AxesStyle", "SizeStyle", "SizeColor",
                      "RefLineWidth", "RegrLineWidth", "BExMargin", "TickValues", "AxisTitles"}));
  // The regression plot: the ordination plots' keys, then the pen of the fitted line.
  EXPECT_EQ(
      ini.ReadSection("RegressionPlot"),
      withBase({"AxesColor", "AxesWidth", "AxesStyle", "VisPointColor", "SizeStyle", "SizeColor",
                "TickValues", "AxisTitles", "GroupHulls", "GroupEllipses", "GroupMeans",
                "IdentifierLabels", "FitLineColor", "FitLineWidth", "FitLineStyle"}));
  EXPECT_EQ(ini.ReadString("RegressionPlot", "FitLineColor", "?"), "0");
  EXPECT_EQ(ini.ReadString("RegressionPlot", "FitLineWidth", "?"), "1");
  EXPECT_EQ(ini.ReadString("O", "TickValues", "?"), "True");
  // Defaults differ per class: the consensus plot stores 3000 here where the grid plot stores 3.
  // Its MaxArrowProp default is therefore 30 rather than 0.03.
  EXPECT_EQ(ini.ReadString("C", "MaxArrowPropX100", "?"), "3000");
  EXPECT_EQ(ini.ReadString("C", "ArrowStyle", "?"), "1");
  EXPECT_EQ(ini.ReadString("O", "VisPointColor", "?"), "255");
  EXPECT_EQ(ini.ReadString("B", "BExMargin", "?"), "45");
}

// Values a hand or an old version left in the file: each is read as what the option dialogs
// allow, or as the default when it is no value at all.
TEST(PlotOptions, StoredValuesAreBroughtIntoTheirRanges) {
  // Each case stores one key. Every other key of the section is absent and takes its default.
  struct Case {
    const char* key;
    const char* stored;
    int expected;
  };
  // Margins keep 0 to 999, a value of 1000 falls back to the default 25, and a negative one is
  // raised to 0. Radius -4 is raised to 1 and 25 is lowered to 20. Text that is no whole number,
  // such as abc, an empty value or 1e3, yields the default.
  const Case cases[] = {
      {"xMargin", "150", 150},
      {"xMargin", "999", 999},
      {"xMargin", "1000", 25},
      {"xMargin", "-3", 0},
      {"yMargin", "-5", 0},
      {"yMargin", "60", 60},
      {"yMargin", "1000", 25},
      {"Radius", "-4", 1},
      {"Radius", "25", 20},
      {"Radius", "abc", 3},
      {"LabelSize", "1", 3},
      {"LabelSize", "100", 72},
      {"nX", "1", 2},
      {"nX", "0", 2},
      {"nY", "21", 20},
      {"nY", "", 15},
      {"GridWidth", "0", 1},
      {"CurveWidth", "9", 5},
      {"SeqDelay", "0", 10},
      {"SeqDelay", "65536", 65535},
      {"SeqDelay", "-1", 10},
      {"SeqDelay", "1e3", 500},
      {"GridStyle", "9", static_cast<int>(Qt::DotLine)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
    // Each case gets a scratch file of its own that holds only section G with the one key.
    const test::ScratchSettings scratch("[G]\r\n" + QByteArray(c.key) + "=" + c.stored + "\r\n");
    const GridPlotOptions grid(QStringLiteral("G"));
    // Maps each case key to the getter that reads it, so one lookup by key picks the value to
    // compare. Pen styles are compared as ints.
    const std::map<std::string, int> read{{"xMargin", grid.xMargin()},
                                          {"yMargin", grid.yMargin()},
                                          {"Radius", grid.radius()},
                                          {"LabelSize", grid.LabelSize()},
                                          {"nX", grid.nX()},
                                          {"nY", grid.nY()},
                                          {"GridWidth", grid.Grid().width},
                                          {"CurveWidth", grid.Curve().width},
                                          {"SeqDelay", grid.SeqDelay()},
                                          {"GridStyle", static_cast<int>(grid.Grid().style)}};
    // at throws if a case names a key missing from the map, so every key used in the cases must be
    // listed above.
    EXPECT_EQ(read.at(c.key), c.expected);
  }
}

// The same key can have other bounds in another class. The consensus radius may be 0 while the
// ordination plot raises 0 to 1, and widths are capped at 9. An out-of-range consensus
// MaxArrowPropX100 falls back to its default 3000, read as 30.
TEST(PlotOptions, EveryClassKeepsItsOwnRanges) {
  const test::ScratchSettings scratch("[C]\r\nRadius=-2\r\nArrowWidth=12\r\n"
                                      "MaxArrowPropX100=-5\r\nUnslidRefRadiusWidth=-1\r\n"
                                      "[O]\r\nRadius=0\r\nAxesWidth=0\r\nAxesStyle=-1\r\n"
                                      "[B]\r\nRefLineWidth=10\r\nBExMargin=-7\r\n"
                                      "PointColor=blue\r\n"
                                      "[R]\r\nFitLineWidth=12\r\nFitLineStyle=9\r\n");
  const ConsensusPlotOptions consen(QStringLiteral("C"));
  EXPECT_EQ(consen.radius(), 0);
  EXPECT_EQ(consen.Arrow().width, 9);
  EXPECT_DOUBLE_EQ(consen.MaxArrowProp(), 30);
  EXPECT_EQ(consen.unslidRefRadius(), 0);
  const RegressionPlotOptions regression(QStringLiteral("R"));
  EXPECT_EQ(regression.FitLine().width, 9);
  EXPECT_EQ(regression.FitLine().style, Qt::SolidLine);
  const OrdinationPlotOptions ord(QStringLiteral("O"));
  EXPECT_EQ(ord.radius(), 1);
  EXPECT_EQ(ord.Axes().width, 1);
  EXPECT_EQ(ord.Axes().style, Qt::SolidLine);
  EXPECT_TRUE(ord.ShowSize());
  const VarBEPlotOptions bevar(QStringLiteral("B"));
  EXPECT_EQ(bevar.RefLine().width, 9);
  EXPECT_EQ(bevar.BExMargin(), 0);
  // A colour that is not a number, here blue, gives black.
  EXPECT_EQ(bevar.PointColor(), QColor(Qt::black));
}

// What the option dialogs allow comes back at the next start, in every options class.
TEST(PlotOptions, MarginsTheDialogsAllowAreKeptAcrossAStart) {
  const test::ScratchSettings scratch;
  // kMarginRange is the range the dialogs allow. Both of its ends and values inside it are tried
  // for each axis.
  const IntRange allowed = PlotOptions::kMarginRange;
  const struct {
    int x, y;
  } margins[] = {{allowed.max, 150}, {101, 51}, {allowed.min, allowed.max}};
  for (const auto& m : margins) {
    SCOPED_TRACE(std::to_string(m.x) + " " + std::to_string(m.y));
    {
      // These objects are destroyed at the end of the block, before the file is reopened, so only
      // what Save wrote can reach the next read.
      ConsensusPlotOptions consen(QStringLiteral("C"));
      OrdinationPlotOptions ord(QStringLiteral("O"));
      GridPlotOptions grid(QStringLiteral("G"));
      VarBEPlotOptions bevar(QStringLiteral("B"));
      // Everything goes through the base pointer, so the margin setters and Save of PlotOptions
      // serve every class.
      for (PlotOptions* options :
           std::initializer_list<PlotOptions*>{&consen, &ord, &grid, &bevar}) {
        options->setXMargin(m.x);
        options->setYMargin(m.y);
        options->Save();
      }
    }
    // The next start reads the file afresh.
    OpenIniFile(scratch.fileName());
    const ConsensusPlotOptions consen(QStringLiteral("C"));
    const OrdinationPlotOptions ord(QStringLiteral("O"));
    const GridPlotOptions grid(QStringLiteral("G"));
    const VarBEPlotOptions bevar(QStringLiteral("B"));
    for (const PlotOptions* options :
         std::initializer_list<const PlotOptions*>{&consen, &ord, &grid, &bevar}) {
      // Labels a failure with the section name of the class that lost a margin.
      SCOPED_TRACE(options->name().toStdString());
      EXPECT_EQ(options->xMargin(), m.x);
      EXPECT_EQ(options->yMargin(), m.y);
    }
  }
}

// nX=lots cannot be read and becomes the default 15, and SeqDelay=0 is raised to 10. Save writes
// these corrected values, not the stored text.
TEST(PlotOptions, AnUnreadableValueIsWrittenBackCorrectlyAtTheNextSave) {
  const test::ScratchSettings scratch("[G]\r\nnX=lots\r\nSeqDelay=0\r\n");
  GridPlotOptions(QStringLiteral("G")).Save();
  EXPECT_EQ(scratch.settings().ini().ReadString("G", "nX", "?"), "15");
  EXPECT_EQ(scratch.settings().ini().ReadString("G", "SeqDelay", "?"), "10");
}

TEST(PlotOptions, SettersAnnounceChangesAndDefaultsEraseTheSection) {
  const test::ScratchSettings scratch("[O]\r\nRadius=7\r\n[Other]\r\nk=v\r\n");
  OrdinationPlotOptions ord(QStringLiteral("O"));
  int changes = 0;
  QObject::connect(&ord, &PlotOptions::changed, [&changes] { ++changes; });
  ord.setRadius(7); // no change, no signal
  EXPECT_EQ(changes, 0);
  // 500 is above the radius bound and is stored as 99, which still counts as a change and signals.
  ord.setRadius(500);
  EXPECT_EQ(ord.radius(), 99);
  // Only the colour differs: width and style are passed back as they are. This change gives the
  // second signal.
  ord.setAxes({Qt::blue, ord.Axes().width, ord.Axes().style});
  EXPECT_EQ(changes, 2);
  ord.RestoreDefaults();
  EXPECT_EQ(changes, 3); // one signal for the whole reset
  EXPECT_EQ(ord.radius(), 3);
  EXPECT_EQ(ord.Axes().color, QColor(Qt::black));
  // RestoreDefaults removes the section from the file at once, without a Save, and leaves the
  // other sections byte for byte.
  EXPECT_EQ(scratch.bytes(), QByteArray("[Other]\r\nk=v\r\n"));
}

// Every class's table: its defaults, written and read back, are the same values again.
TEST(PlotOptions, DefaultsReadBackAsTheyWereWritten) {
  // Saves one object into a scratch file that starts with the given content and returns the file's
  // bytes. make is called inside, so the new object reads that content.
  const auto saved = [](const QByteArray& content, auto make) {
    const test::ScratchSettings scratch(content);
    make()->Save();
    return scratch.bytes();
  };
  // First saves into an empty file to get the defaults. It then feeds those bytes back and expects
  // the same bytes, so reading must keep every default exactly.
  const auto check = [&saved](auto make) {
    const QByteArray defaults = saved({}, make);
    EXPECT_FALSE(defaults.isEmpty());
    EXPECT_EQ(saved(defaults, make), defaults);
  };
  check([] { return std::make_unique<GridPlotOptions>(QStringLiteral("G")); });
  check([] { return std::make_unique<ConsensusPlotOptions>(QStringLiteral("C")); });
  check([] { return std::make_unique<OrdinationPlotOptions>(QStringLiteral("O")); });
  check([] { return std::make_unique<VarBEPlotOptions>(QStringLiteral("B")); });
}

// A settings file as the earlier versions wrote it, with a value other than the default in every
// stored key: each class reads it back to the values it holds, so that saving again gives the
// same bytes.
const QByteArray kWrittenByEarlierVersions =
    "[G]\r\nRadius=5\r\nPointFill=True\r\nLabelPoints=True\r\nLabelSize=12\r\nxMargin=30\r\n"
    "yMargin=40\r\nBackgroundColor=15790320\r\nPointColor=8388608\r\nCurveColor=65280\r\n"
    "CurveWidth=2\r\nCurveStyle=0\r\nLinksColor=16711680\r\nLinksWidth=3\r\nLinksStyle=3\r\n"
    "GridColor=128\r\nGridWidth=4\r\nGridStyle=4\r\nnX=9\r\nnY=11\r\nSquare=False\r\n"
    "Vectors=True\r\nMaxArrowPropX100=7\r\nSeqDelay=250\r\n"
    "\r\n[C]\r\nRadius=0\r\nPointFill=True\r\nLabelPoints=False\r\nLabelSize=20\r\nxMargin=0\r\n"
    "yMargin=999\r\nBackgroundColor=0\r\nPointColor=255\r\nCurveColor=0\r\nCurveWidth=5\r\n"
    "CurveStyle=1\r\nLinksColor=32768\r\nLinksWidth=1\r\nLinksStyle=0\r\nArrowColor=255\r\n"
    "ArrowWidth=0\r\nArrowStyle=4\r\nMaxArrowPropX100=1250\r\nUnslidRefColor=16711935\r\n"
    "UnslidRefRadiusWidth=6\r\n"
    "\r\n[O]\r\nRadius=8\r\nPointFill=False\r\nLabelPoints=True\r\nLabelSize=3\r\nxMargin=101\r\n"
    "yMargin=51\r\nBackgroundColor=12632256\r\nPointColor=65535\r\nAxesColor=8421504\r\n"
    "AxesWidth=9\r\nAxesStyle=2\r\nVisPointColor=16776960\r\nSizeStyle=3\r\n"
    "SizeColor=4210752\r\nTickValues=False\r\nAxisTitles=False\r\n"
    "\r\n[B]\r\nRadius=99\r\nPointFill=True\r\nLabelPoints=True\r\nLabelSize=72\r\nxMargin=1\r\n"
    "yMargin=2\r\nBackgroundColor=1\r\nPointColor=2\r\nAxesColor=3\r\nAxesWidth=4\r\n"
    "AxesStyle=1\r\nSizeStyle=4\r\nSizeColor=5\r\nRefLineWidth=6\r\nRegrLineWidth=7\r\n"
    "BExMargin=60\r\nTickValues=True\r\nAxisTitles=False\r\n";

TEST(PlotOptions, AFileOfEarlierVersionsReadsBackToTheSameBytes) {
  const test::ScratchSettings scratch(kWrittenByEarlierVersions);
  const GridPlotOptions grid(QStringLiteral("G"));
  const ConsensusPlotOptions consen(QStringLiteral("C"));
  const OrdinationPlotOptions ord(QStringLiteral("O"));
  const VarBEPlotOptions bevar(QStringLiteral("B"));
  // Each object has already read its section; Save rewrites every section in place, in the same
  // order.
  for (const PlotOptions* options :
       std::initializer_list<const PlotOptions*>{&grid, &consen, &ord, &bevar})
    options->Save();
  // The keys of the groups are new: they are written after the others with their defaults.
  QByteArray expected = kWrittenByEarlierVersions;
  // Inserts the four group keys at the end of section O, just before the blank line and [B], with
  // their defaults.
  expected.replace("AxisTitles=False\r\n\r\n[B]",
                   "AxisTitles=False\r\nGroupHulls=False\r\nGroupEllipses=True\r\n"
                   "GroupMeans=True\r\nIdentifierLabels=False\r\n\r\n[B]");
  EXPECT_EQ(scratch.bytes().toStdString(), expected.toStdString());
  // 7 / 100 gives 0.07 for the grid plot, and 1250 / 100 gives 12.5 for the consensus plot.
  EXPECT_DOUBLE_EQ(grid.MaxArrowProp(), 0.07);
  EXPECT_DOUBLE_EQ(consen.MaxArrowProp(), 12.5);
}

// The group keys of the ordination plots: their defaults, stored values, a saved change read
// back by a new object, and Options > Defaults.
TEST(PlotOptions, GroupKeysOfTheOrdinationPlots) {
  const test::ScratchSettings scratch("[O]\r\nGroupHulls=True\r\nGroupMeans=False\r\n");
  // Section P does not exist, so every group key has its default.
  OrdinationPlotOptions fresh(QStringLiteral("P"));
  EXPECT_FALSE(fresh.GroupHulls());
  EXPECT_TRUE(fresh.GroupEllipses());
  EXPECT_TRUE(fresh.GroupMeans());
  EXPECT_FALSE(fresh.IdentifierLabels());
  // Section O stores two group keys. GroupEllipses is absent there and keeps its default, true.
  const OrdinationPlotOptions stored(QStringLiteral("O"));
  EXPECT_TRUE(stored.GroupHulls());
  EXPECT_TRUE(stored.GroupEllipses());
  EXPECT_FALSE(stored.GroupMeans());
  fresh.setIdentifierLabels(true);
  fresh.setGroupEllipses(false);
  fresh.Save();
  // A new object reads what fresh saved, so the two set values must come back.
  const OrdinationPlotOptions reread(QStringLiteral("P"));
  EXPECT_TRUE(reread.IdentifierLabels());
  EXPECT_FALSE(reread.GroupEllipses());
  // RestoreDefaults also resets the values held in memory, not only the file.
  fresh.RestoreDefaults();
  EXPECT_FALSE(fresh.IdentifierLabels());
  EXPECT_TRUE(fresh.GroupEllipses());
}

} // namespace
} // namespace plexwarp
