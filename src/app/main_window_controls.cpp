// The main window's client area: the Input, Compute and Display groups, the gauge and the
// close button.
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "app/main_window.h"
#include "core/ui_hooks.h"
#include "services/qt_ui_hooks.h"

namespace plexwarp {

namespace {

// Creates a button owned by its parent, so it is deleted with it. The tooltip set here becomes the
// hint that Explain in UpdateControls saves the first time it runs and then adds its reasons to.
QPushButton* Button(const QString& caption, const char* name, const QString& hint,
                    QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QLatin1String(name));
  button->setToolTip(hint);
  return button;
}

// Same pattern for a label: owned by its parent and given an object name so it can be found with
// findChild.
QLabel* Label(const QString& text, const char* name, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  return label;
}

// Same pattern for a group box, whose title frames the buttons laid out inside it.
QGroupBox* Group(const QString& title, const char* name, QWidget* parent) {
  auto* group = new QGroupBox(title, parent);
  group->setObjectName(QLatin1String(name));
  return group;
}

} // namespace

// Stores every button it creates in a member. BuildActionsMenu connects menu items to these
// buttons and UpdateControls enables them, so this must run before both.
void MainWindow::BuildControls() {
  auto* central = new QWidget(this);
  QGroupBox* input = Group(tr("Input"), "GroupBox1", central);
  dataBtn_ = Button(tr("Data"), "DataBtn", tr("Load coordinate data for specimens"), input);
  // Events of the Data button go first to this window's eventFilter.
  dataBtn_->installEventFilter(this);
  referenceBtn_ =
      Button(tr("Reference"), "ReferenceBtn", tr("Load coordinate data for specimens"), input);
  // Hidden from the start, while the grid still reserves row 1 for it and dataLab2_.
  referenceBtn_->hide();
  dataLab_ = Label(tr("<--Select file"), "Data_lab", input);
  dataLab2_ = Label(QString(), "Data_lab2", input);
  otherLab_ = Label(tr("No links, no sliders"), "OtherLab", input);
  auto* inputLayout = new QGridLayout(input);
  inputLayout->addWidget(dataBtn_, 0, 0);
  inputLayout->addWidget(dataLab_, 0, 1);
  inputLayout->addWidget(referenceBtn_, 1, 0);
  inputLayout->addWidget(dataLab2_, 1, 1);
  inputLayout->addWidget(otherLab_, 2, 1);
  // Only the label column takes extra width; the buttons in column 0 keep their own size.
  inputLayout->setColumnStretch(1, 1);

  QGroupBox* compute = Group(tr("Compute"), "GroupBox2", central);
  QGroupBox* display = Group(tr("Display"), "GroupBox3", central);
  // The button field points at the member to fill, so the loop can store each new button in
  // consensusBtn_ and the rest. The command field is an AnalysisState member function that is run
  // with a WorkPump.
  struct StepButton {
    QPushButton** button;
    QString caption;
    const char* name;
    QString hint;
    bool (AnalysisState::*command)(const WorkPump&);
  };
  // The order of the entries is the top-to-bottom order of the buttons in the Compute group.
  const StepButton computeButtons[] = {
      {&consensusBtn_, tr("Consensus"), "ConsensusBtn", tr("Compute consensus configuration"),
       &AnalysisState::Consensus},
      {&partialWarpsBtn_, tr("Partial warps"), "PartialWarpsBtn", tr("Compute partial warps"),
       &AnalysisState::PartialWarps},
      {&relativeWarpsBtn_, tr("Relative warps"), "RelativeWarpsBtn", tr("Compute relative warps"),
       &AnalysisState::RelativeWarps},
  };
  auto* computeLayout = new QVBoxLayout(compute);
  for (const StepButton& step : computeButtons) {
    *step.button = Button(step.caption, step.name, step.hint, compute);
    computeLayout->addWidget(*step.button);
    // The lambda keeps its own copy of the member-function pointer, so each button runs only its
    // own step through RunCommand.
    connect(*step.button, &QPushButton::clicked, this,
            [this, command = step.command] { RunCommand(command); });
  }

  struct PlotButton {
    QPushButton** button;
    QString caption;
    const char* name;
    QString hint;
    PlotWindowKind kind;
    int row, column;
  };
  // Main plots sit in column 0, rows 0 to 2. The side plots sit in column 1, next to the step they
  // come from: VarBE beside the partial warps, Regression beside the relative warps. Cell (0,1)
  // stays empty.
  const PlotButton displayButtons[] = {
      {&plotConsensusBtn_, tr("Consensus"), "PlotConsensusBtn",
       tr("Display consensus configuration"), PlotWindowKind::Consensus, 0, 0},
      {&plotPartialWarpsBtn_, tr("Partial warps"), "PlotPartialWarpsBtn",
       tr("Display partial warps"), PlotWindowKind::PartialWarpOrdination, 1, 0},
      {&lnVarVsBEBtn_, tr("ln(Var) vs.ln( BE)"), "ln_Var_vs_BE_btn", tr("Display partial warps"),
       PlotWindowKind::VarBE, 1, 1},
      {&plotRelativeWarpsBtn_, tr("Relative warps"), "PlotRelativeWarpsBtn",
       tr("Display relative warps"), PlotWindowKind::RelativeWarpOrdination, 2, 0},
      {&regressionBtn_, tr("Regression"), "RegressionBtn",
       tr("Display the regression of shape on a variable"), PlotWindowKind::Regression, 2, 1},
  };
  auto* displayLayout = new QGridLayout(display);
  for (const PlotButton& plot : displayButtons) {
    *plot.button = Button(plot.caption, plot.name, plot.hint, display);
    displayLayout->addWidget(*plot.button, plot.row, plot.column);
    connect(*plot.button, &QPushButton::clicked, this,
            [this, kind = plot.kind] { DisplayPlot(kind); });
  }

  gaugeBar_ = new QProgressBar(central);
  gaugeBar_->setObjectName(QStringLiteral("Gauge"));
  // A range of 0 to 100, so the progress is set as a percentage; the text on the bar is turned
  // off.
  gaugeBar_->setRange(0, 100);
  gaugeBar_->setTextVisible(false);
  gaugeBar_->setStyleSheet(
      QStringLiteral("QProgressBar::chunk { background-color: rgb(0, 255, 0); }"));
  gaugeBar_->hide();
  gaugeCancelBtn_ =
      Button(tr("Cancel"), "GaugeCancelBtn",
             tr("Stop the computation (Esc); the results stay as they were"), central);
  MarkAsCommandCancel(gaugeCancelBtn_);
  gaugeCancelBtn_->hide();
  // Has no member, so the connect at the end is the only reference to it; its tooltip is empty.
  QPushButton* closeBtn = Button(tr("Close"), "CloseBtn", {}, central);

  // The groups keep the size their buttons want: on a maximised window the room goes to the
  // side, not into buttons stretched across the screen.
  auto* steps = new QHBoxLayout;
  steps->addWidget(compute);
  steps->addWidget(display);
  steps->addStretch(1);
  auto* bottom = new QHBoxLayout;
  // The gauge takes the free width of the bottom row, with Cancel and Close at its right.
  bottom->addWidget(gaugeBar_, 1);
  bottom->addWidget(gaugeCancelBtn_);
  bottom->addStretch(0);
  bottom->addWidget(closeBtn);
  auto* layout = new QVBoxLayout(central);
  layout->addWidget(input);
  layout->addLayout(steps);
  // This stretch pushes the gauge row to the bottom edge of a tall window.
  layout->addStretch(1);
  layout->addLayout(bottom);
  // The window takes ownership of central and, with it, of every widget above.
  setCentralWidget(central);
  // No smaller than its controls need to be read whole (the layout's minimum, at any font size
  // and scale).
  layout->setSizeConstraint(QLayout::SetMinimumSize);
  // The options that shape the results, always in sight.
  optionsLab_ = new QLabel(this);
  optionsLab_->setObjectName(QStringLiteral("OptionsInForceLabel"));
  optionsLab_->setToolTip(tr("The analysis options in force (Options menu)"));
  // The whole line wraps on a window narrower than it, instead of being cut off.
  optionsLab_->setWordWrap(true);
  // Stretch 1 gives the label the full width of the status bar; UpdateControls fills it with the
  // options-in-force text.
  statusBar()->addWidget(optionsLab_, 1);

  // The File menu's Open data item runs the same command.
  connect(dataBtn_, &QPushButton::clicked, this, &MainWindow::OpenDataCommand);
  connect(referenceBtn_, &QPushButton::clicked, this, &MainWindow::OpenReferenceCommand);
  connect(gaugeCancelBtn_, &QPushButton::clicked, this, [] { RequestCancel(); });
  // Closing here works the same way as File > eXit.
  connect(closeBtn, &QPushButton::clicked, this, &QWidget::close);
}

} // namespace plexwarp
