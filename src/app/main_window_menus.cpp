// The main window's menus File, Actions, Options and Help. The handlers change the analysis
// options; every enabled and checked state is then recomputed in one place (UpdateControls).
#include <QActionGroup>
#include <QDesktopServices>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QUrl>
#include <utility>
#include <vector>

#include "analysis/analysis_options.h"
#include "app/main_window.h"
#include "app/option_menu_items.h"
#include "options/settings_store.h"
#include "services/help_window.h"
#include "services/user_dialogs.h"

namespace plexwarp {

namespace {

// "Corvid www site" opens the address of [Prog] WebSite.
const QString kProg = QStringLiteral("Prog");
const QString kWebSiteKey = QStringLiteral("WebSite");

// The menu owns the action it adds. The object name lets the item be found by name.
QAction* Item(QMenu* menu, const QString& caption, const char* name) {
  QAction* item = menu->addAction(caption);
  item->setObjectName(QLatin1String(name));
  return item;
}

// On a click, Qt flips the check mark before it emits triggered. UpdateControls later sets the
// mark from the analysis state.
QAction* CheckItem(QMenu* menu, const QString& caption, const char* name) {
  QAction* item = Item(menu, caption, name);
  item->setCheckable(true);
  return item;
}

// A submenu of radio items, one value each.
QActionGroup* RadioGroup(QMenu* menu, QObject* owner,
                         const std::vector<std::pair<QString, int>>& entries) {
  // A QActionGroup is exclusive by default, so checking one item unchecks the others. The group is
  // owned by owner, not by the menu.
  auto* group = new QActionGroup(owner);
  for (const auto& [caption, value] : entries) {
    QAction* item = menu->addAction(caption);
    item->setCheckable(true);
    // The value is matched later with data().toInt(). A char such as '.' is stored as its int code
    // and cast back when the item is chosen.
    item->setData(value);
    group->addAction(item);
  }
  return group;
}

// Returns the first item whose stored value equals value, or nullptr if none matches. With the
// decimal group and '.', it returns the "." item.
QAction* ItemOfValue(QActionGroup* group, int value) {
  for (QAction* item : group->actions())
    if (item->data().toInt() == value) return item;
  return nullptr;
}

} // namespace

// The menus appear on the menu bar in this order. BuildActionsMenu needs the buttons made by
// BuildControls.
void MainWindow::BuildMenus() {
  BuildFileMenu();
  BuildActionsMenu();
  BuildOptionsMenu();
  BuildHelpMenu();
}

void MainWindow::BuildFileMenu() {
  QMenu* file = menuBar()->addMenu(tr("File"));
  file->setObjectName(QStringLiteral("FileMenu"));
  connect(Item(file, tr("&Open data file..."), "OpenDataMenu"), &QAction::triggered, this,
          &MainWindow::OpenDataCommand);
  // Items kept in items_ are the ones UpdateControls enables, disables or checks.
  items_.openLinks = Item(file, tr("Open link file ..."), "OpenlinkfileMenu");
  connect(items_.openLinks, &QAction::triggered, this, &MainWindow::OpenLinksCommand);
  items_.openSliders = CheckItem(file, tr("Open sliders file ..."), "OpenslidersfileMenu");
  // The check mark shows whether sliders are loaded, not what the user clicked.
  connect(items_.openSliders, &QAction::triggered, this, &MainWindow::OpenSlidersCommand);
  items_.removeLinks = Item(file, tr("Remove links"), "RemoveLinksMenu");
  // RemoveInput is given the AnalysisState member to call, so both Remove items share one handler.
  connect(items_.removeLinks, &QAction::triggered, this,
          [this] { RemoveInput(&AnalysisState::RemoveLinks); });
  items_.removeSliders = Item(file, tr("Remove sliders"), "RemoveSlidersMenu");
  connect(items_.removeSliders, &QAction::triggered, this,
          [this] { RemoveInput(&AnalysisState::RemoveSliders); });
  file->addSeparator();
  connect(Item(file, tr("View report..."), "ViewReportMenu"), &QAction::triggered, this,
          &MainWindow::ShowReportWindow);
  // Clears the report's content through report_.initialize().
  connect(Item(file, tr("Clear report"), "ClearReportMenu"), &QAction::triggered, this,
          [this] { report_.initialize(); });
  file->addSeparator();
  BuildSaveMenu(file);
  file->addSeparator();
  connect(Item(file, tr("e&Xit"), "ExitMenu"), &QAction::triggered, this, &QWidget::close);
}

QMenu* MainWindow::BuildSaveMenu(QMenu* parent) {
  QMenu* save = parent->addMenu(tr("Save"));
  save->setObjectName(QStringLiteral("SaveMenu"));
  // Each item keeps its own SaveItem value, so the single SaveResult serves every entry. The
  // action is returned so UpdateControls can enable it.
  auto add = [this, save](const QString& caption, const char* name, SaveItem what) {
    QAction* item = Item(save, caption, name);
    connect(item, &QAction::triggered, this, [this, what] { SaveResult(what); });
    return item;
  };
  items_.saveConsensus = add(tr("Consensus ..."), "SaveConsensusMenu", SaveItem::Consensus);
  items_.saveAligned =
      add(tr("Procrustes Aligned specimens..."), "SaveAlignedMenu", SaveItem::Aligned);
  // UpdateControls enables this item together with the Procrustes-aligned item, both on
  // CanSaveAlignedSpecimens.
  items_.saveBoas = add(tr("Boas aligned specimens"), "SaveBoasAlignedMenu", SaveItem::BoasAligned);
  items_.saveBendingEnergy =
      add(tr("Bending energy matrix ..."), "SaveBendingEnergyMenu", SaveItem::BendingEnergy);
  items_.savePrincipalWarps =
      add(tr("Principal warps matrix ..."), "SavePrincipalWarpsMenu", SaveItem::PrincipalWarps);
  items_.saveCentroidSize =
      add(tr("Centroid size"), "SaveCentroidSizeMenu", SaveItem::CentroidSize);
  items_.saveUMatrix = add(tr("U matrix..."), "SaveUMatrixMenu", SaveItem::UMatrix);
  items_.saveWeights = add(tr("Weight matrix..."), "SaveWeightMatrixMenu", SaveItem::Weights);
  items_.saveJustUniform =
      add(tr("Just uniform component..."), "SaveJustUniformMenu", SaveItem::JustUniform);
  items_.saveScores =
      add(tr("Relative warp scores matrix..."), "SaveRWScoresMenu", SaveItem::Scores);
  items_.saveRMatrix = add(tr("R'' matrix ..."), "SaveRMatrixMenu", SaveItem::RMatrix);
  items_.saveEigenvectors =
      add(tr("Eigenvectors matrix ..."), "SaveEigenvectorsMenu", SaveItem::Eigenvectors);
  // This and the three items after it are enabled together, on CanSaveRegression.
  items_.saveRegressionCoefficients =
      add(tr("Regression coefficients..."), "SaveRegressionCoefficientsMenu",
          SaveItem::RegressionCoefficients);
  items_.savePredictedSmallest = add(tr("Predicted shape at the smallest value..."),
                                     "SavePredictedSmallestMenu", SaveItem::PredictedSmallest);
  items_.savePredictedLargest = add(tr("Predicted shape at the largest value..."),
                                    "SavePredictedLargestMenu", SaveItem::PredictedLargest);
  items_.saveRegressionResiduals = add(tr("Regression residuals..."), "SaveRegressionResidualsMenu",
                                       SaveItem::RegressionResiduals);
  return save;
}

void MainWindow::BuildActionsMenu() {
  QMenu* actions = menuBar()->addMenu(tr("Actions"));
  actions->setObjectName(QStringLiteral("ActionsMenu"));
  items_.consensus = Item(actions, tr("Consensus"), "ConsensusMenu");
  items_.plotConsensus = Item(actions, tr("Plot consensus..."), "PlotConsensusMenu");
  actions->addSeparator();
  items_.partialWarps = Item(actions, tr("Partial warps"), "PartialWarpsMenu");
  items_.plotPartialWarps = Item(actions, tr("Plot partial warps..."), "PlotPartialWarpsMenu");
  actions->addSeparator();
  items_.relativeWarps = Item(actions, tr("Relative warps"), "RelativeWarpsMenu");
  items_.plotRelativeWarps = Item(actions, tr("Plot relative warps..."), "PlotRelativeWarpsMenu");
  actions->addSeparator();
  // Test groups has no button, so it is connected to its command directly.
  items_.testGroups = Item(actions, tr("Test groups"), "TestGroupsMenu");
  connect(items_.testGroups, &QAction::triggered, this, &MainWindow::TestGroupsCommand);
  // The items do what the buttons of the same steps do.
  connect(items_.consensus, &QAction::triggered, consensusBtn_, &QPushButton::click);
  // The clicked signal runs the button's own handler. QPushButton::click does nothing on a
  // disabled button, and UpdateControls enables each item together with its button.
  connect(items_.plotConsensus, &QAction::triggered, plotConsensusBtn_, &QPushButton::click);
  connect(items_.partialWarps, &QAction::triggered, partialWarpsBtn_, &QPushButton::click);
  connect(items_.plotPartialWarps, &QAction::triggered, plotPartialWarpsBtn_, &QPushButton::click);
  connect(items_.relativeWarps, &QAction::triggered, relativeWarpsBtn_, &QPushButton::click);
  connect(items_.plotRelativeWarps, &QAction::triggered, plotRelativeWarpsBtn_,
          &QPushButton::click);
}

// The lambdas below write straight into state_->options through the reference o. Only a few
// handlers call UpdateControls; the other check marks are recomputed at the next command.
void MainWindow::BuildOptionsMenu() {
  QMenu* options = menuBar()->addMenu(tr("&Options"));
  options->setObjectName(QStringLiteral("OptionsMenu"));
  AnalysisOptions& o = state_->options;

  QMenu* decimal = options->addMenu(tr("Decimal character:"));
  QActionGroup* decimalGroup =
      RadioGroup(decimal, this, {{QStringLiteral("."), '.'}, {QStringLiteral(","), ','}});
  items_.decimalPoint = ItemOfValue(decimalGroup, '.');
  items_.decimalComma = ItemOfValue(decimalGroup, ',');
  // The chosen item's stored int is cast back to the char it was made from.
  connect(decimalGroup, &QActionGroup::triggered, this,
          [this](QAction* item) { SetDecimalCharacter(static_cast<char>(item->data().toInt())); });
  options->addSeparator();

  items_.alphaZero = CheckItem(options, tr("Alpha=0"), "AlphaZeroMenu");
  // ChangeAlpha(0) discards the warp windows only when alpha was not 0 already.
  connect(items_.alphaZero, &QAction::triggered, this, [this] { ChangeAlpha(0); });
  items_.alphaDialog = CheckItem(options, tr("Alpha..."), "AlphaMenu");
  // The click flips this mark, and OpenAlphaDialog first calls UpdateControls to set it back from
  // alpha.
  connect(items_.alphaDialog, &QAction::triggered, this, &MainWindow::OpenAlphaDialog);
  items_.formSpace = CheckItem(options, tr("Procrustes form space"), "FormSpaceMenu");
  // Unlike triggered, toggled also fires when UpdateControls sets the mark. That writes the value
  // the option already has.
  connect(items_.formSpace, &QAction::toggled, this, [&o](bool on) { o.FormSpace = on; });
  items_.pcaAlign = CheckItem(options, tr("PCA align reference"), "PCAAlignMenu");
  connect(items_.pcaAlign, &QAction::toggled, this, [&o](bool on) { o.PCAAlignReference = on; });
  // The submenu is kept so UpdateControls can disable all of it when alpha is not 0.
  items_.uniformMenu = options->addMenu(tr("Uniform component"));
  items_.uniform = OptionGroup<UniformOption>(items_.uniformMenu, this);
  OnOptionChosen<UniformOption>(items_.uniform, this,
                                [this](UniformOption method) { ChooseUniformMethod(method); });
  items_.flip180 = CheckItem(options, tr("Flip 180"), "Flip180Menu");
  connect(items_.flip180, &QAction::toggled, this, [&o](bool on) { o.Flip180 = on; });
  items_.selectLandmarks = Item(options, tr("Select landmarks ..."), "SelectLandmarksMenu");
  connect(items_.selectLandmarks, &QAction::triggered, this, &MainWindow::OpenLandmarkSelection);
  items_.groups = Item(options, tr("Groups ..."), "GroupsMenu");
  connect(items_.groups, &QAction::triggered, this, &MainWindow::OpenGroupsDialog);
  items_.regression = Item(options, tr("Regression ..."), "RegressionMenu");
  connect(items_.regression, &QAction::triggered, this, &MainWindow::OpenRegressionDialog);
  options->addSeparator();

  items_.slideSemilandmarks = CheckItem(options, tr("Slide semilandmarks"), "SlideMenu");
  connect(items_.slideSemilandmarks, &QAction::toggled, this,
          [&o](bool on) { o.SlideSemilandmarks = on; });
  items_.slideMethod = OptionGroup<SlideOption>(options->addMenu(tr("Slide method")), this);
  OnOptionChosen<SlideOption>(items_.slideMethod, this,
                              [&o](SlideOption method) { o.SlideMethod = method; });
  // Only these five values can be chosen. CheckValue leaves every item unchecked when
  // SlideMaxIters holds any other number.
  items_.slideMaxIters = RadioGroup(options->addMenu(tr("Slide max iters =")), this,
                                    {{QStringLiteral("1"), 1},
                                     {QStringLiteral("3"), 3},
                                     {QStringLiteral("5"), 5},
                                     {QStringLiteral("10"), 10},
                                     {QStringLiteral("40"), 40}});
  connect(items_.slideMaxIters, &QActionGroup::triggered, this,
          [&o](QAction* item) { o.SlideMaxIters = item->data().toInt(); });
  items_.slideRecursive = CheckItem(options, tr("Slide recursive"), "SlideRecursiveMenu");
  connect(items_.slideRecursive, &QAction::toggled, this, [&o](bool on) { o.SlideRecursive = on; });
  options->addSeparator();

  items_.scale = OptionGroup<ScaleOption>(options->addMenu(tr("Scale aligned")), this);
  // These two items are kept one by one because UpdateControls disables them, not the whole menu,
  // once aligned data exist.
  items_.scaleCosRho = ItemOfOption(*items_.scale, ScaleOption::CosRho);
  items_.scaleOne = ItemOfOption(*items_.scale, ScaleOption::UnitSize);
  OnOptionChosen<ScaleOption>(items_.scale, this,
                              [&o](ScaleOption method) { o.ScaleMethod = method; });
  items_.projection = OptionGroup<ProjectionOption>(options->addMenu(tr("Projection")), this);
  // Orthogonal and Stereographic are locked after the consensus in the same way.
  items_.orthogonal = ItemOfOption(*items_.projection, ProjectionOption::Orthogonal);
  items_.stereographic = ItemOfOption(*items_.projection, ProjectionOption::Stereographic);
  items_.projectNone = ItemOfOption(*items_.projection, ProjectionOption::None);
  OnOptionChosen<ProjectionOption>(items_.projection, this,
                                   [&o](ProjectionOption method) { o.ProjectionMethod = method; });
  // The whole Alignment submenu, like the Boas size one below, is disabled once aligned data
  // exist.
  items_.alignmentMenu = options->addMenu(tr("Alignment"));
  items_.alignment = OptionGroup<AlignmentOption>(items_.alignmentMenu, this);
  OnOptionChosen<AlignmentOption>(items_.alignment, this,
                                  [&o](AlignmentOption alignment) { o.Alignment = alignment; });
  items_.boasSizeMenu = options->addMenu(tr("Slide Boas size option"));
  items_.boasSize = OptionGroup<BoasSizeOption>(items_.boasSizeMenu, this);
  OnOptionChosen<BoasSizeOption>(items_.boasSize, this,
                                 [&o](BoasSizeOption size) { o.BoasSize = size; });
  options->addSeparator();
  // The styles dialog is modal; when it closes, OpenStylesDialog writes the active style name to
  // the settings file.
  connect(Item(options, tr("Windows style ..."), "WindowsStyleMenu"), &QAction::triggered, this,
          &MainWindow::OpenStylesDialog);
}

void MainWindow::BuildHelpMenu() {
  QMenu* help = menuBar()->addMenu(tr("&Help"));
  help->setObjectName(QStringLiteral("HelpMenu"));
  QAction* contents = Item(help, tr("Contents"), "ContentsMenu");
  // Uses the platform's standard help-contents key sequence.
  contents->setShortcut(QKeySequence::HelpContents);
  connect(contents, &QAction::triggered, this, [] { ShowHelpContext(kHelpContents); });
  connect(Item(help, tr("Corvid www site"), "WebSiteMenu"), &QAction::triggered, this, [this] {
    // With no settings store, the address is read as an empty string.
    const SettingsStore* ini = IniFile();
    // An empty text gives an empty URL, so the information box is shown instead of opening a
    // browser.
    const QUrl address = QUrl::fromUserInput(ini ? ini->ReadString(kProg, kWebSiteKey, {}) : "");
    if (address.isValid() && !address.isEmpty())
      Dialogs().openUrl(address);
    else
      Dialogs().information(this, windowTitle(),
                            tr("No web site address is set: write it as WebSite= in the [Prog] "
                               "section of the settings file."));
  });
  help->addSeparator();
  // The about box is made once and reused by ShowAbout.
  connect(Item(help, tr("About..."), "AboutMenu"), &QAction::triggered, this,
          &MainWindow::ShowAbout);
}

} // namespace plexwarp
