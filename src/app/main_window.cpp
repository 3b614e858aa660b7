#include "app/main_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/help_window.h"
#include "app/settings.h"
#include "app/startup.h"
#include "app/window_styles.h"
#include "core/exception.h"
#include "core/number_format.h"
#include "core/ui_hooks.h"

namespace plexwarp {

namespace {

QPushButton* Button(const QString& caption, const char* name, const QString& hint,
                    QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QLatin1String(name));
  button->setToolTip(hint);
  return button;
}

} // namespace

// The progress gauge of the long computations, on the window's progress bar.
class TPlexwarpF::Gauge : public ProgressGauge {
public:
  explicit Gauge(QProgressBar*& bar) : bar_(bar) {}
  void show() override {
    bar_->setValue(0);
    bar_->show();
  }
  void setPosition(int percent) override { bar_->setValue(percent); }
  void hide() override { bar_->hide(); }

private:
  QProgressBar*& bar_;
};

TPlexwarpF::TPlexwarpF(const QString& iniFileName, QWidget* parent)
    : QMainWindow(parent), gauge_(std::make_unique<Gauge>(gaugeBar_)) {
  setObjectName(QStringLiteral("PlexwarpF"));
  // The manual is compiled in: there is no help file to locate.
  TSettings& ini = OpenIniFile(iniFileName);
  // The program starts all the same, with the defaults, and leaves the file alone.
  if (!ini.lastError().isEmpty()) ShowErrorBox(ini.lastError().toStdString());
  setWindowTitle(kProgramName + QStringLiteral(" ver. ") + kProgramVersion + QLatin1Char(' ') +
                 kBits);
  {
    const TSettings::UpdateGroup once(ini);
    ini.WriteString(QStringLiteral("Prog"), QStringLiteral("ProgName"), kProgramName);
    ini.WriteString(QStringLiteral("Prog"), QStringLiteral("ProgVersion"), kProgramVersion);
    ini.WriteString(QStringLiteral("Prog"), QStringLiteral("CopyYear"), kCopyYear);
    ini.WriteString(QStringLiteral("Prog"), QStringLiteral("Bits"), kBits);
  }
  ApplyStoredStyle();

  BuildControls();
  state_ = std::make_unique<AnalysisState>(
      [this](const std::string& line) {
        if (report_.add) report_.add(line);
      },
      gauge_.get());
  plotConsensusOptions_ = std::make_unique<TOptionsConsen>(QStringLiteral("PlotConsensusOp"));
  pwOrdinationOptions_ =
      std::make_unique<TOptionsOrd>(QStringLiteral("PlotPartialWarpOrdinationOp"));
  pwVisualizationOptions_ =
      std::make_unique<TOptionsGrid>(QStringLiteral("PlotPartialWarpVisualizationOp"));
  rwOrdinationOptions_ =
      std::make_unique<TOptionsOrd>(QStringLiteral("PlotRelativeWarpOrdinationOp"));
  rwVisualizationOptions_ =
      std::make_unique<TOptionsGrid>(QStringLiteral("PlotRelativeWarpVisualizationOp"));
  beVarOptions_ = std::make_unique<TOptionsBEVar>(QStringLiteral("PlotBEVarOp"));

  report_ = CreateReportWindow();
  BuildMenus();
  ApplyStoredDecimalChar();
  UpdateControls();

  // The main window opens centred on the screen, where its designers put it.
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

TPlexwarpF::~TPlexwarpF() {
  Shutdown();
}

void TPlexwarpF::ApplyStoredStyle() {
  const QString stored = IniFile()->ReadString(QStringLiteral("Style"), QStringLiteral("Name"), {});
  // A name we do not know (a style of another installation) falls back to the default.
  if (stored.isEmpty() || !ApplyWindowStyle(stored)) ApplyWindowStyle(kDefaultWindowStyle);
}

void TPlexwarpF::ApplyStoredDecimalChar() {
  originalDecimalSeparator_ = DecimalChar();
  const QString stored =
      IniFile()->ReadString(QStringLiteral("Config"), QStringLiteral("DecimalChar"),
                            QString(QLatin1Char(SystemDecimalChar())));
  SetDecimalCharacter(DecimalCharFromSetting(stored));
}

void TPlexwarpF::SetDecimalCharacter(char c) {
  SetDecimalChar(c);
  decimalPointItem_->setChecked(c == '.');
  decimalCommaItem_->setChecked(c == ',');
}

void TPlexwarpF::BuildControls() {
  auto* central = new QWidget(this);
  auto* input = new QGroupBox(tr("Input"), central);
  dataBtn_ = Button(tr("Data"), "DataBtn", tr("Load coordinate data for specimens"), input);
  dataLab_ = new QLabel(tr("<--Select file"), input);
  dataLab_->setObjectName(QStringLiteral("Data_lab"));
  dataLab2_ = new QLabel(input);
  dataLab2_->setObjectName(QStringLiteral("Data_lab2"));
  otherLab_ = new QLabel(tr("No links, no sliders"), input);
  otherLab_->setObjectName(QStringLiteral("OtherLab"));
  auto* inputLayout = new QGridLayout(input);
  inputLayout->addWidget(dataBtn_, 0, 0);
  inputLayout->addWidget(dataLab_, 0, 1);
  inputLayout->addWidget(dataLab2_, 1, 1);
  inputLayout->addWidget(otherLab_, 2, 1);
  inputLayout->setColumnStretch(1, 1);

  auto* compute = new QGroupBox(tr("Compute"), central);
  consensusBtn_ =
      Button(tr("Consensus"), "ConsensusBtn", tr("Compute consensus configuration"), compute);
  partialWarpsBtn_ =
      Button(tr("Partial warps"), "PartialWarpsBtn", tr("Compute partial warps"), compute);
  relativeWarpsBtn_ =
      Button(tr("Relative warps"), "RelativeWarpsBtn", tr("Compute relative warps"), compute);
  auto* computeLayout = new QHBoxLayout(compute);
  for (QPushButton* button : {consensusBtn_, partialWarpsBtn_, relativeWarpsBtn_})
    computeLayout->addWidget(button);

  gaugeBar_ = new QProgressBar(central);
  gaugeBar_->setObjectName(QStringLiteral("Gauge"));
  gaugeBar_->setRange(0, 100);
  gaugeBar_->hide();
  QPushButton* closeBtn = Button(tr("Close"), "CloseBtn", {}, central);

  auto* layout = new QVBoxLayout(central);
  layout->addWidget(input);
  layout->addWidget(compute);
  layout->addWidget(gaugeBar_);
  layout->addStretch(1);
  layout->addWidget(closeBtn, 0, Qt::AlignRight);
  setCentralWidget(central);
  setMinimumSize(375, 192);

  connect(dataBtn_, &QPushButton::clicked, this, &TPlexwarpF::OpenDataCommand);
  connect(consensusBtn_, &QPushButton::clicked, this,
          [this] { RunCommand(&AnalysisState::Consensus); });
  connect(partialWarpsBtn_, &QPushButton::clicked, this,
          [this] { RunCommand(&AnalysisState::PartialWarps); });
  connect(relativeWarpsBtn_, &QPushButton::clicked, this,
          [this] { RunCommand(&AnalysisState::RelativeWarps); });
  connect(closeBtn, &QPushButton::clicked, this, &QWidget::close);
}

void TPlexwarpF::BuildMenus() {
  QMenu* file = menuBar()->addMenu(tr("&File"));
  file->addAction(tr("&Open data file..."), this, &TPlexwarpF::OpenDataCommand);
  file->addSeparator();
  file->addAction(tr("View report..."), this, [this] {
    report_.window->show();
    report_.window->raise();
  });
  file->addAction(tr("Clear report"), this, [this] { report_.initialize(); });
  file->addSeparator();
  file->addAction(tr("e&Xit"), this, &QWidget::close);

  QMenu* options = menuBar()->addMenu(tr("&Options"));
  QMenu* decimal = options->addMenu(tr("Decimal character:"));
  auto* decimalGroup = new QActionGroup(this);
  decimalPointItem_ = decimal->addAction(QStringLiteral("."));
  decimalCommaItem_ = decimal->addAction(QStringLiteral(","));
  for (QAction* item : {decimalPointItem_, decimalCommaItem_}) {
    item->setCheckable(true);
    decimalGroup->addAction(item);
  }
  connect(decimalPointItem_, &QAction::triggered, this, [this] { SetDecimalCharacter('.'); });
  connect(decimalCommaItem_, &QAction::triggered, this, [this] { SetDecimalCharacter(','); });

  QMenu* help = menuBar()->addMenu(tr("&Help"));
  QAction* contents = help->addAction(tr("Contents"), this, [] { ShowHelpContext(kHelpContents); });
  contents->setShortcut(QKeySequence::HelpContents);
}

void TPlexwarpF::OpenDataCommand() {
  dataLab_->clear();
  dataLab2_->clear();
  QString folder = IniFile()->ReadString(QStringLiteral("Files"), QStringLiteral("Directory"), {});
  if (!QDir(folder).exists()) folder.clear();
  const QString fileName = QFileDialog::getOpenFileName(
      this, tr("Data file"), folder, tr("LMK files (*.LMK *.lmk);;TBL files (*.TBL *.tbl)"));
  if (!fileName.isEmpty()) LoadDataFile(fileName);
  UpdateControls();
}

void TPlexwarpF::LoadDataFile(const QString& fileName) {
  try {
    const BusyCursor busy;
    state_->LoadData(QFile::encodeName(fileName).toStdString());
    dataLab_->setText(QFileInfo(fileName).fileName());
    dataLab2_->setText(QString::fromStdString(
        Format("%d specimens with %d landmarks", {state_->nSpecimens, state_->nLandmarks})));
    otherLab_->setText(tr("No links, no sliders"));
  } catch (const ElmkException& e) {
    dataLab_->setText(tr("<--select file"));
    dataLab2_->clear();
    ShowErrorBox(e.what());
  }
  UpdateControls();
}

void TPlexwarpF::RunCommand(bool (AnalysisState::*command)()) {
  try {
    (state_.get()->*command)();
  } catch (const ElmkException& e) {
    ShowErrorBox(e.what());
  }
  UpdateControls();
}

void TPlexwarpF::UpdateControls() {
  const WorkflowState s = state_->State();
  consensusBtn_->setEnabled(s == WorkflowState::Loaded);
  partialWarpsBtn_->setEnabled(s == WorkflowState::ConsensusDone);
  relativeWarpsBtn_->setEnabled(s == WorkflowState::PartialWarpsDone);
}

void TPlexwarpF::closeEvent(QCloseEvent* event) {
  event->accept();
  Shutdown();
}

void TPlexwarpF::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  if (TSettings* ini = IniFile())
    ini->WriteString(QStringLiteral("Config"), QStringLiteral("DecimalChar"),
                     QString(QLatin1Char(DecimalChar())));
  SetDecimalChar(originalDecimalSeparator_);

  // Every other window goes first, with its timers, while the options it draws with exist.
  CloseHelpWindow();
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window != this && window->isVisible()) window->close();
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child->isWindow()) delete child;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  report_ = TReportWindow{};

  plotConsensusOptions_.reset();
  pwOrdinationOptions_.reset();
  pwVisualizationOptions_.reset();
  rwOrdinationOptions_.reset();
  rwVisualizationOptions_.reset();
  beVarOptions_.reset();
  state_.reset();
  CloseIniFile();
}

} // namespace plexwarp
