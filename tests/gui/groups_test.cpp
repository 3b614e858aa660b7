// Groups of specimens on the desktop: the colours and shapes of the groups, the legend and where
// it goes, the hulls, ellipses and means of the ordination plots, labels by identifier, the
// groups in the consensus plot, the Groups dialog of the main window (preview, apply, refusal),
// the two-group test from the menu, the group options in the ordination options dialogs and the
// settings file, and the scores saved as CSV with identifiers and groups.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>
#include <set>

#include "app/groups_dialog.h"
#include "app/main_window.h"
#include "app/report_window.h"
#include "drawing/consensus_plot.h"
#include "drawing/group_legend.h"
#include "drawing/group_markers.h"
#include "drawing/ordination_plot.h"
#include "drawing/plot_render.h"
#include "gui_test_support.h"
#include "options/consensus_plot_options.h"
#include "options/ordination_plot_options.h"
#include "plot_window_fixture.h"
#include "scripted_user_dialogs.h"
#include "services/help_window.h"
#include "windows/ordination_options_dialog.h"
#include "windows/plot_options_dialog.h"
#include "windows/relative_warp_ordination_window.h"

namespace plexwarp {
namespace {

using test::Is;

const QString kGorilla = QStringLiteral(PLEXWARP_FIXTURE_DIR "/samples/gorilla.lmk");
constexpr TColor kBackground = 0x00FFFFFF;
constexpr TColor kAxes = 0x00000000;

int CountColour(const QImage& image, TColor colour, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      count += image.rect().contains(x, y) && Is(image, QPoint(x, y), colour);
  return count;
}

int CountColour(const QImage& image, TColor colour) {
  return CountColour(image, colour, image.rect());
}

TEST(GroupStyles, EveryGroupHasItsOwnColourAndShapeForFiftySixGroups) {
  std::set<std::pair<TColor, MarkerShape>> pairs;
  std::set<TColor> colours;
  std::set<MarkerShape> shapes;
  for (int k = 0; k < kGroupColorCount * kGroupShapeCount; ++k) {
    const GroupStyle style = GroupStyleOf(k);
    pairs.insert({style.color, style.shape});
    colours.insert(style.color);
    shapes.insert(style.shape);
  }
  EXPECT_EQ(pairs.size(), static_cast<size_t>(kGroupColorCount * kGroupShapeCount));
  EXPECT_EQ(colours.size(), static_cast<size_t>(kGroupColorCount));
  EXPECT_EQ(shapes.size(), static_cast<size_t>(kGroupShapeCount));
  // Two groups differ in colour and in shape, so grey print still tells them apart.
  EXPECT_NE(GroupStyleOf(0).color, GroupStyleOf(1).color);
  EXPECT_NE(GroupStyleOf(0).shape, GroupStyleOf(1).shape);
  EXPECT_EQ(GroupStyleOf(-3).color, GroupStyleOf(0).color);
}

TEST(GroupLegend, TakesTheCornerClearOfTheAxesAndOfMostPoints) {
  const QRect area(0, 0, 200, 100);
  const QSize size(50, 20);
  const QRect topRight(146, 4, 50, 20), topLeft(4, 4, 50, 20), bottomRight(146, 76, 50, 20),
      bottomLeft(4, 76, 50, 20);
  struct Case {
    const char* what;
    std::vector<QRect> keepClear;
    std::vector<QPoint> points;
    QRect expected;
  };
  const std::vector<Case> cases = {
      {"nothing in the way: top right", {}, {}, topRight},
      {"a point at the top right", {}, {{170, 10}}, topLeft},
      {"an axis along the top", {QRect(0, 0, 200, 10)}, {}, bottomRight},
      {"an axis along the top, points at the bottom right",
       {QRect(0, 0, 200, 10)},
       {{160, 80}, {170, 85}},
       bottomLeft},
      {"an axis beats any number of points",
       {QRect(140, 0, 60, 100)},
       {{10, 10}, {20, 10}, {30, 10}, {10, 80}},
       bottomLeft},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlaceLegend(size, area, c.keepClear, c.points), c.expected) << c.what;
}

TEST(GroupLegend, AFreeCornerCoversNoPointNoOutlineAndNoAxis) {
  const QRect area(0, 0, 200, 100);
  const QSize size(50, 20);
  const QRect topRight(146, 4, 50, 20), topLeft(4, 4, 50, 20), bottomLeft(4, 76, 50, 20);
  struct Case {
    const char* what;
    std::vector<QRect> keepClear;
    std::vector<QPoint> points;
    std::vector<std::vector<QPoint>> lines;
    std::optional<QRect> expected;
  };
  // An ellipse's edge crossing the top right corner without a vertex in it.
  const std::vector<QPoint> acrossTopRight = {{120, 14}, {199, 14}};
  const std::vector<Case> cases = {
      {"nothing in the way", {}, {}, {}, topRight},
      {"an outline through the top right", {}, {}, {acrossTopRight}, topLeft},
      {"a point in each top corner and an axis along the bottom right",
       {QRect(100, 70, 100, 30)},
       {{170, 10}, {10, 10}},
       {},
       bottomLeft},
      {"something in every corner",
       {},
       {{170, 10}, {10, 10}, {170, 90}},
       {{{0, 90}, {60, 90}}},
       std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FreeLegendCorner(size, area, c.keepClear, c.points, c.lines), c.expected) << c.what;
  // A moved legend keeps its place as a fraction of the area and stays inside any area.
  const QRect moved(30, 40, 50, 20);
  EXPECT_EQ(LegendAtPlace(size, LegendPlaceOf(moved, 200, 100), 200, 100), moved);
  EXPECT_EQ(LegendAtPlace(size, LegendPlaceOf(moved, 200, 100), 400, 200), QRect(60, 80, 50, 20));
  EXPECT_EQ(LegendAtPlace(size, QPointF(0.95, -1), 200, 100), QRect(150, 0, 50, 20));
}

// Two groups of three specimens each, far apart: a (circles) lower left, b (squares) upper right.
class GroupedOrdinationPlot : public ::testing::Test {
protected:
  GroupedOrdinationPlot() : options(QStringLiteral("PlotRelativeWarpOrdinationOp")) {
    options.setRadius(4);
    options.setPointFill(true);
    options.setLabelPoints(false);
    options.setBackgroundColor(ToQColor(kBackground));
    options.setAxes({ToQColor(kAxes), 1, Qt::SolidLine});
    options.setGroupHulls(false);
    options.setGroupEllipses(false);
    options.setGroupMeans(false);
    plot.x = {-1, -1.2, -0.8, 1, 1.3, 0.9};
    plot.y = {-1, -0.8, -1.2, 1, 0.9, 1.3};
    plot.groups = GroupsFromIdentifiers({"a1", "a2", "a3", "b1", "b2", "b3"}, {});
    plot.identifiers = {"a1", "a2", "a3", "b1", "b2", "b3"};
  }
  QImage Render() { return RenderPlotImage(plot, 400, 400, false); }
  QPoint Pixel(double x, double y) const { return *DataToPixel(plot.scale(), x, y); }

  const test::ScratchSettings settings;
  OrdinationPlotOptions options;
  OrdinationPlot plot{OrdinationKind::RelativeWarp, options};
};

TEST_F(GroupedOrdinationPlot, EachGroupInItsColourAndShape) {
  const QImage image = Render();
  const TColor a = GroupStyleOf(0).color, b = GroupStyleOf(1).color;
  for (size_t i = 0; i < 6; ++i)
    EXPECT_TRUE(Is(image, Pixel(plot.x[i], plot.y[i]), i < 3 ? a : b)) << i;
  // The square fills its corners, the circle of the same radius does not.
  EXPECT_TRUE(Is(image, Pixel(1, 1) + QPoint(4, 4), b));
  EXPECT_TRUE(Is(image, Pixel(-1, -1) + QPoint(4, 4), kBackground));
  // Without groups every point is the one colour of the options.
  const Grouping groups = plot.groups;
  plot.groups = {};
  const QImage plain = Render();
  EXPECT_EQ(CountColour(plain, a) + CountColour(plain, b), 0);
  EXPECT_TRUE(Is(plain, Pixel(1, 1), ToTColor(options.PointColor())));
  // Groups that do not fit the scores are not drawn.
  plot.groups = groups;
  plot.groups.groupOf.pop_back();
  EXPECT_EQ(Render(), plain);
}

TEST_F(GroupedOrdinationPlot, LegendMeansHullsAndEllipsesEachByItsOption) {
  const QImage points = Render();
  const TColor a = GroupStyleOf(0).color;
  // The legend: a framed box with the two texts, clear of the axes and of every point.
  const QRect legend = plot.legendRect();
  ASSERT_FALSE(legend.isEmpty());
  EXPECT_GT(test::Ink(points, legend.adjusted(2, 2, -2, -2), kBackground), 80);
  EXPECT_TRUE(Is(points, legend.topLeft(), kAxes));
  const QPoint origin = *plot.originPixel();
  EXPECT_FALSE(legend.contains(QPoint(origin.x(), legend.center().y())));
  EXPECT_FALSE(legend.contains(QPoint(legend.center().x(), origin.y())));
  for (size_t i = 0; i < 6; ++i)
    EXPECT_FALSE(legend.contains(Pixel(plot.x[i], plot.y[i]))) << i;
  EXPECT_EQ(GroupLegendEntries(plot.groups)[1].text, QStringLiteral("b (3)"));

  // The mean of group a, (-1, -1), as a marker of radius 8: 6 pixels right of it is group a's
  // colour only with means.
  options.setGroupMeans(true);
  const QImage means = Render();
  EXPECT_TRUE(Is(means, Pixel(-1, -1) + QPoint(6, 0), a));
  EXPECT_FALSE(Is(points, Pixel(-1, -1) + QPoint(6, 0), a));
  options.setGroupMeans(false);

  const int plainInk = CountColour(points, a);
  options.setGroupHulls(true);
  const QImage hulls = Render();
  EXPECT_GT(CountColour(hulls, a), plainInk + 20);
  // The hull's edge from (-1.2, -0.8) to (-0.8, -1.2) passes through (-1, -1)'s marker and on.
  EXPECT_TRUE(test::Near(hulls, (Pixel(-1.2, -0.8) + Pixel(-1.1, -0.9)) / 2, a));
  options.setGroupHulls(false);

  // The ellipses reach beyond the points: the plot widens its range for them.
  options.setGroupEllipses(true);
  const QImage ellipses = Render();
  EXPECT_GT(CountColour(ellipses, a), plainInk + 100);
  EXPECT_LT(plot.scale().min_x, -1.2);
  EXPECT_GT(plot.scale().max_y, 1.3);
}

// A legend that would cover points in every corner of the range goes beside the plot, which
// gives up the width it takes; a legend the user moved stays where it was put.
TEST_F(GroupedOrdinationPlot, ACrowdedPlotPutsItsLegendBesideTheRange) {
  // Points in all four corners of the range.
  plot.x = {-1, -1, 1, 1, -0.9, 0.9};
  plot.y = {-1, 1, -1, 1, 0.9, -0.9};
  const Grouping groups = plot.groups;
  plot.groups = {};
  Render();
  const double roomyFactor = plot.scale().FactX;
  plot.groups = groups;
  Render();
  const QRect legend = plot.legendRect();
  ASSERT_FALSE(legend.isEmpty());
  EXPECT_GT(legend.left(), Pixel(1, 0).x() + 4);
  EXPECT_LE(legend.right(), 399);
  EXPECT_LT(plot.scale().FactX, roomyFactor);
  for (size_t i = 0; i < plot.x.size(); ++i)
    EXPECT_FALSE(legend.contains(Pixel(plot.x[i], plot.y[i]))) << i;

  plot.legendPlace = QPointF(0.25, 0.5);
  Render();
  EXPECT_EQ(plot.legendRect().topLeft(), QPoint(100, 200));
}

// The mean of a group stands out from its points on a disc of the background with an outline,
// whatever the group's marker: the plus of group 6 as well as the circle of group 1.
TEST_F(GroupedOrdinationPlot, GroupMeansStandOutWhateverTheirShape) {
  options.setGroupMeans(true);
  plot.groups.names = {"a", "b", "c", "d", "e", "f"};
  plot.groups.groupOf = {0, 0, 0, 5, 5, 5};
  ASSERT_EQ(GroupStyleOf(5).shape, MarkerShape::Plus);
  const QImage image = Render();
  const int radius = plot.groupMeanRadius();
  for (const QPoint mean : {Pixel(-1, -1), Pixel(16.0 / 15, 16.0 / 15)}) {
    // The outline of the disc three pixels beyond the marker, the background inside it between
    // the arms of the plus.
    EXPECT_TRUE(test::Near(image, mean + QPoint(radius + 3, 0), kAxes)) << mean.x();
    EXPECT_TRUE(test::Near(image, mean - QPoint(0, radius + 3), kAxes)) << mean.x();
  }
  EXPECT_TRUE(Is(image, Pixel(16.0 / 15, 16.0 / 15) + QPoint(radius / 2, radius / 2), kBackground));
}

// The group colours reach the picture files too (the markers are polygons there).
TEST_F(GroupedOrdinationPlot, PicturesCarryTheGroupColours) {
  options.setGroupEllipses(true);
  options.setGroupMeans(true);
  const QByteArray svg = RenderPlotSvg(plot, 400, 400).toLower();
  EXPECT_TRUE(svg.contains("#0072b2"));
  EXPECT_TRUE(svg.contains("#d55e00"));
  EXPECT_TRUE(svg.contains("<polygon") || svg.contains("<path"));
  const QByteArray emf = RenderPlotEmf(plot, 400, 400, QStringLiteral("groups"));
  // COLORREF 0x00BBGGRR, little-endian: the pens and brushes of both groups.
  EXPECT_TRUE(emf.contains(QByteArray("\x00\x72\xb2\x00", 4)));
  EXPECT_TRUE(emf.contains(QByteArray("\xd5\x5e\x00\x00", 4)));
}

TEST_F(GroupedOrdinationPlot, LabelsByIdentifierOrByNumber) {
  options.setLabelPoints(true);
  plot.groups = {};
  const QImage numbers = Render();
  options.setIdentifierLabels(true);
  const QImage identifiers = Render();
  // "a1" is wider than "1": more ink right of the point.
  const QRect label(Pixel(-1, -1) + QPoint(4, -8), QSize(30, 20));
  EXPECT_GT(test::Ink(identifiers, label, kBackground), test::Ink(numbers, label, kBackground));
  // Without identifiers the numbers stay.
  plot.identifiers.clear();
  EXPECT_EQ(Render(), numbers);
}

TEST(GroupedConsensusPlot, SpecimensInTheirGroupsColoursWithALegend) {
  const test::ScratchSettings settings;
  AnalysisState state(AddProc{});
  state.Reference = test::Configuration({{0, 0}, {2, 0}, {0, 1}});
  state.AlignedData =
      test::Specimens({{{0, 0}, {2, 0}, {0.5, 0.5}}, {{0.1, 0}, {2, 0.1}, {0, 1.1}}});
  state.nSpecimens = 2;
  state.nLandmarks = 3;
  ConsensusPlotOptions options(QStringLiteral("PlotConsensusOp"));
  options.setBackgroundColor(ToQColor(kBackground));
  options.setPointFill(false); // the specimens' markers are filled then
  ConsensusPlot plot(state, options);
  plot.show.Points = true;
  const QImage plain = RenderPlotImage(plot, 300, 200, false);
  state.Groups = GroupsFromIdentifiers({"x1", "y1"}, {});
  const QImage grouped = RenderPlotImage(plot, 300, 200, false);
  const auto pixel = [&](double x, double y) { return *DataToPixel(plot.scale(), x, y); };
  EXPECT_TRUE(Is(grouped, pixel(0.5, 0.5), GroupStyleOf(0).color));
  EXPECT_TRUE(Is(grouped, pixel(0, 1.1), GroupStyleOf(1).color));
  EXPECT_EQ(CountColour(plain, GroupStyleOf(0).color), 0);
  // The legend's texts.
  EXPECT_GT(test::Ink(grouped, QRect(0, 0, 300, 200), kBackground),
            test::Ink(plain, QRect(0, 0, 300, 200), kBackground) + 80);
  // The consensus lies above the specimens' coloured points: landmark 1 of the consensus and of
  // the first specimen are at (0, 0).
  EXPECT_TRUE(test::Near(grouped, pixel(0, 0) + QPoint(options.radius(), 0),
                         ToTColor(options.PointColor())));
  // The legend moved by the user, as a fraction of the picture.
  plot.legendPlace = QPointF(0.5, 0.5);
  RenderPlotImage(plot, 300, 200, false);
  EXPECT_EQ(plot.legendRect().topLeft(), QPoint(150, 100));
  plot.legendPlace.reset();
  // Without the specimens' points there is nothing to tell apart.
  plot.show.Points = false;
  const QImage consensusOnly = RenderPlotImage(plot, 300, 200, false);
  state.Groups = {};
  EXPECT_EQ(RenderPlotImage(plot, 300, 200, false), consensusOnly);
}

// The main window on the gorilla sample.
class GroupsWindowTest : public ::testing::Test {
protected:
  GroupsWindowTest() : window_(dir_.path() + QStringLiteral("/Plexwarp.INI")) {
    test::ErrorBoxes().clear();
  }
  QAction* Item(const char* name) const { return window_.findChild<QAction*>(QLatin1String(name)); }
  void Load() {
    script_->fileNames.push_back(kGorilla);
    window_.findChild<QPushButton*>(QStringLiteral("DataBtn"))->click();
  }
  GroupsDialog* OpenDialog() {
    Item("GroupsMenu")->trigger();
    return window_.findChild<GroupsDialog*>();
  }
  static QStringList Preview(const GroupsDialog& dialog) {
    QStringList items;
    for (int i = 0; i < dialog.previewList()->count(); ++i)
      items << dialog.previewList()->item(i)->text();
    return items;
  }
  std::string Report() const {
    return static_cast<const ReportWindow*>(window_.reportWindow())->PlainTextBytes();
  }

  QTemporaryDir dir_;
  testing::DialogScript script_;
  MainWindow window_;
};

TEST_F(GroupsWindowTest, ThePreviewShowsTheGroupsFoundAndOkAppliesThem) {
  ASSERT_NE(Item("GroupsMenu"), nullptr);
  EXPECT_FALSE(Item("GroupsMenu")->isEnabled());
  EXPECT_FALSE(Item("TestGroupsMenu")->isEnabled());
  Load();
  ASSERT_TRUE(Item("GroupsMenu")->isEnabled());
  GroupsDialog* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isModal());
  EXPECT_EQ(Preview(*dialog), QStringList({"female (30)", "male (29)"}));
  EXPECT_EQ(dialog->previewLabel()->text(), QStringLiteral("2 groups of 59 specimens."));

  // F1 opens the manual's page on groups.
  QTest::keyClick(dialog, Qt::Key_F1);
  ASSERT_NE(SharedHelpWindow(), nullptr);
  EXPECT_TRUE(SharedHelpWindow()->browser()->source().toString().endsWith(
      QStringLiteral("groups.html#dialog")));
  CloseHelpWindow();

  // Each rule previews without touching the analysis; only its own parameter is enabled.
  struct Case {
    GroupsDialog::Choice choice;
    std::function<void()> set;
    QStringList expected;
  };
  const std::vector<Case> cases = {
      {GroupsDialog::Choice::FirstCharacters,
       [&] { dialog->countSpin()->setValue(1); },
       {"f (30)", "m (29)"}},
      {GroupsDialog::Choice::Separator,
       [&] { dialog->separatorEdit()->setText(QStringLiteral("ale")); },
       {"fem (30)", "m (29)"}},
      {GroupsDialog::Choice::Variables, [] {}, {}},
      {GroupsDialog::Choice::None, [] {}, {}},
  };
  for (const Case& c : cases) {
    dialog->sourceCombo()->setCurrentIndex(static_cast<int>(c.choice));
    c.set();
    EXPECT_EQ(Preview(*dialog), c.expected) << dialog->sourceCombo()->currentText().toStdString();
    EXPECT_EQ(dialog->countSpin()->isEnabled(), c.choice == GroupsDialog::Choice::FirstCharacters);
    EXPECT_EQ(dialog->fileEdit()->isEnabled(), false);
  }
  // The gorilla sample has no VARIABLES=: the preview says why there are no groups.
  dialog->sourceCombo()->setCurrentIndex(static_cast<int>(GroupsDialog::Choice::Variables));
  EXPECT_EQ(dialog->previewLabel()->text(),
            QStringLiteral("Specimen 1 (female1): VARIABLES= has 0 fields, not the 1 the groups "
                           "need"));
  EXPECT_TRUE(window_.state().Groups.empty());

  dialog->sourceCombo()->setCurrentIndex(static_cast<int>(GroupsDialog::Choice::TrailingDigits));
  const QPointer<GroupsDialog> open(dialog);
  dialog->OkCommand();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(open.isNull() || !open->isVisible());
  EXPECT_EQ(window_.state().Groups.names, (std::vector<std::string>{"female", "male"}));
  EXPECT_EQ(window_.state().Groups.Counts(), (std::vector<int>{30, 29}));
  EXPECT_TRUE(test::ErrorBoxes().empty());

  // "None" clears them.
  dialog = OpenDialog();
  dialog->sourceCombo()->setCurrentIndex(static_cast<int>(GroupsDialog::Choice::None));
  dialog->OkCommand();
  EXPECT_TRUE(window_.state().Groups.empty());
}

TEST_F(GroupsWindowTest, ABadGroupFileShowsTheErrorBoxAndChangesNothing) {
  Load();
  window_.AssignGroups(GroupSource{});
  const Grouping before = window_.state().Groups;
  ASSERT_EQ(before.nGroups(), 2);
  const QString bad = dir_.filePath(QStringLiteral("groups.txt"));
  test::WriteBytes(bad, "a\nb\nc\n");
  GroupsDialog* dialog = OpenDialog();
  dialog->sourceCombo()->setCurrentIndex(static_cast<int>(GroupsDialog::Choice::File));
  EXPECT_TRUE(dialog->fileEdit()->isEnabled());
  EXPECT_EQ(dialog->previewLabel()->text(), QStringLiteral("Choose a group file."));
  // Browse asks through the program's file dialog with the group file types.
  script_->fileNames.push_back(bad);
  dialog->findChild<QPushButton*>(QStringLiteral("GroupBrowseBtn"))->click();
  ASSERT_EQ(script_->openRequests.size(), 2u);
  EXPECT_EQ(script_->openRequests.back().title, QStringLiteral("Open group file"));
  EXPECT_EQ(dialog->fileEdit()->text(), bad);
  EXPECT_TRUE(Preview(*dialog).isEmpty());
  EXPECT_TRUE(dialog->previewLabel()->text().contains(QStringLiteral("line 4")))
      << dialog->previewLabel()->text().toStdString();
  dialog->OkCommand();
  ASSERT_EQ(test::ErrorBoxes().size(), 1);
  EXPECT_TRUE(test::ErrorBoxes().front().contains(QStringLiteral("line 4")));
  EXPECT_EQ(window_.state().Groups, before);
  EXPECT_TRUE(dialog->isVisible());
  dialog->close();
}

TEST_F(GroupsWindowTest, TestGroupsWritesTheTableOfEveryPairIntoTheReport) {
  Load();
  window_.findChild<QPushButton*>(QStringLiteral("ConsensusBtn"))->click();
  EXPECT_FALSE(Item("TestGroupsMenu")->isEnabled());
  ASSERT_TRUE(window_.AssignGroups(GroupSource{}));
  ASSERT_TRUE(Item("TestGroupsMenu")->isEnabled());
  Item("TestGroupsMenu")->trigger();
  EXPECT_TRUE(test::ErrorBoxes().empty());
  const std::string report = Report();
  for (const char* row : {"Procrustes distance", "Hotelling T2", "Goodall F"})
    EXPECT_NE(report.find(row), std::string::npos) << row;
  EXPECT_NE(report.find("female"), std::string::npos);
  EXPECT_TRUE(window_.reportWindow()->isVisible());
  window_.reportWindow()->hide();
}

// The legend of a plot window follows the mouse that picks it up and a double click on it gives
// its place back to the plot; the press on the legend picks no point.
TEST_F(GroupsWindowTest, TheLegendMovesWithTheMouseAndADoubleClickGivesItBack) {
  Load();
  for (const char* button : {"ConsensusBtn", "PartialWarpsBtn", "RelativeWarpsBtn"})
    window_.findChild<QPushButton*>(QLatin1String(button))->click();
  ASSERT_TRUE(window_.AssignGroups(GroupSource{}));
  RelativeWarpOrdinationWindow plot(window_.state(), window_.RWOrdinationOptions(), {});
  plot.setAttribute(Qt::WA_DeleteOnClose, false);
  plot.resize(700, 560);
  plot.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&plot));
  plot.plotArea()->repaint();
  const QRect placed = plot.plot().legendRect();
  ASSERT_FALSE(placed.isEmpty());
  QWidget* area = plot.plotArea();
  const QPoint grip = placed.center();
  QTest::mousePress(area, Qt::LeftButton, {}, grip);
  QTest::mouseMove(area, grip + QPoint(-120, 90));
  QTest::mouseRelease(area, Qt::LeftButton, {}, grip + QPoint(-120, 90));
  area->repaint();
  EXPECT_EQ(plot.plot().legendRect().topLeft(), placed.topLeft() + QPoint(-120, 90));
  // It keeps its place in the window's pictures, as a share of their size.
  const QImage picture = RenderPlotImage(plot, area->width(), area->height(), false);
  EXPECT_EQ(plot.plot().legendRect().topLeft(), placed.topLeft() + QPoint(-120, 90));
  EXPECT_FALSE(picture.isNull());
  QTest::mouseDClick(area, Qt::LeftButton, {}, plot.plot().legendRect().center());
  area->repaint();
  EXPECT_EQ(plot.plot().legendRect(), placed);
}

// The relative warp window of the gorilla sample with the groups from the identifiers: the two
// groups separate along relative warp 1, the options dialog edits the group keys with Apply,
// which stores them, and the scores go to CSV with identifiers and groups.
TEST_F(GroupsWindowTest, TheRelativeWarpWindowDrawsTheGroupsAndSavesTheirScores) {
  Load();
  for (const char* button : {"ConsensusBtn", "PartialWarpsBtn", "RelativeWarpsBtn"})
    window_.findChild<QPushButton*>(QLatin1String(button))->click();
  OrdinationPlotOptions& options = window_.RWOrdinationOptions();
  RelativeWarpOrdinationWindow plot(window_.state(), options, {});
  plot.setAttribute(Qt::WA_DeleteOnClose, false);
  plot.resize(700, 560);
  plot.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&plot));
  QCoreApplication::processEvents();
  const QImage before = plot.plotArea()->grab().toImage();
  ASSERT_TRUE(window_.AssignGroups(GroupSource{}));
  QCoreApplication::processEvents();
  const QImage grouped = plot.plotArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_NE(grouped, before.convertToFormat(QImage::Format_RGB32));
  EXPECT_GT(CountColour(grouped, GroupStyleOf(0).color), 100);
  EXPECT_GT(CountColour(grouped, GroupStyleOf(1).color), 100);
  // The mean relative warp 1 scores of the groups lie on either side of 0, far apart.
  const Grouping& groups = window_.state().Groups;
  double mean[2] = {0, 0};
  for (int g = 0; g < 2; ++g) {
    const std::vector<int> members = groups.Members(g);
    for (int i : members)
      mean[g] += plot.plot().x[static_cast<size_t>(i)] / static_cast<double>(members.size());
  }
  EXPECT_LT(mean[0] * mean[1], 0);
  EXPECT_GT(std::abs(mean[0] - mean[1]), 0.03);

  // The group checks of the options dialog, stored by Apply.
  plot.ShowOptions();
  PlotOptionsDialog* dialog = plot.optionsDialog();
  ASSERT_NE(dialog, nullptr);
  auto* hulls = dialog->findChild<QCheckBox*>(QStringLiteral("GroupHullsCheck"));
  auto* ellipses = dialog->findChild<QCheckBox*>(QStringLiteral("GroupEllipsesCheck"));
  auto* means = dialog->findChild<QCheckBox*>(QStringLiteral("GroupMeansCheck"));
  auto* identifiers = dialog->findChild<QCheckBox*>(QStringLiteral("IdentifierLabelsCheck"));
  ASSERT_TRUE(hulls && ellipses && means && identifiers);
  EXPECT_FALSE(hulls->isChecked());
  EXPECT_TRUE(ellipses->isChecked());
  EXPECT_TRUE(means->isChecked());
  EXPECT_FALSE(identifiers->isChecked());
  hulls->setChecked(true);
  ellipses->setChecked(false);
  EXPECT_FALSE(options.GroupHulls()); // not before Apply
  dialog->applyButton()->click();
  EXPECT_TRUE(options.GroupHulls());
  EXPECT_FALSE(options.GroupEllipses());
  const QByteArray ini = test::ReadBytes(dir_.path() + QStringLiteral("/Plexwarp.INI"));
  EXPECT_TRUE(ini.contains("GroupHulls=True\r\nGroupEllipses=False\r\nGroupMeans=True\r\n"));
  dialog->close();

  // Save scores as CSV: identifier and group first.
  const QString csv = dir_.filePath(QStringLiteral("scores.csv"));
  script_->fileNames.push_back(csv);
  QAction* save = nullptr;
  for (QAction* action : plot.findChildren<QAction*>())
    if (action->objectName() == QStringLiteral("SaveScoresCsvMenu")) save = action;
  ASSERT_NE(save, nullptr);
  save->trigger();
  EXPECT_TRUE(test::ErrorBoxes().empty());
  const QList<QByteArray> lines = test::ReadBytes(csv).split('\n');
  ASSERT_EQ(lines.size(), 61); // a header, 59 specimens, the end of the last line
  EXPECT_TRUE(lines[0].startsWith("\"identifier\""));
  EXPECT_TRUE(lines[0].contains("\"group\"") && lines[0].contains("\"RW1\""));
  EXPECT_TRUE(lines[1].startsWith("\"female1\""));
  EXPECT_TRUE(lines[1].contains("\"female\""));
  EXPECT_TRUE(lines[59].contains("\"male\""));
  plot.close();
}

} // namespace
} // namespace plexwarp
