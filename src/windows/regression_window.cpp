/*
 * Shows the regression plot and lets the user pick values of the regressed variable to see their
 * predicted shapes. Each paint reads the regression, groups and labels from the analysis state. In
 * point mode a click, a typed value or the plus and minus buttons compute the prediction's
 * coefficients into source_ and hand them to the deformation window through link_; in sequence
 * mode each pick appends a frame instead. Every change of frames stops the animation first, and
 * closing or destroying the window ends the modes and closes the deformation window quietly.
 */
#include "windows/regression_window.h"

#include <QCloseEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>
#include <exception>

#include "analysis/analysis_state.h"
#include "analysis/regression_shapes.h"
#include "analysis/result_output.h"
#include "analysis/spline_map.h"
#include "core/ui_hooks.h"
#include "drawing/plot_color.h"
#include "drawing/plot_look.h"
#include "drawing/shape_captions.h"
#include "options/regression_plot_options.h"
#include "services/dialog_folder.h"
#include "services/file_types.h"
#include "services/user_dialogs.h"
#include "services/window_placement.h"
#include "windows/deformation_window.h"
#include "windows/regression_options_dialog.h"
#include "windows/speed_buttons.h"
#include "windows/vis_picking.h"

namespace plexwarp {

RegressionWindow::RegressionWindow(AnalysisState& state, RegressionPlotOptions& options,
                                   PlotWindowLinks links, QWidget* parent)
    : PlotWindow(QStringLiteral("RegressionWindow"), QStringLiteral("Regression plot"),
                 QStringLiteral("RegressionWindow"), true, std::move(links), parent),
      state_(state), options_(options), plot_(options),
      link_(this, source_, [this] { ViewClosed(); }) {
  plotArea()->setObjectName(QStringLiteral("RegressionPB"));
  WatchOptions(options_);
  // The filter on the paint area catches the left-button releases that pick values.
  plotArea()->installEventFilter(this);
  BuildTools();
  BuildMenus();
}

RegressionWindow::~RegressionWindow() {
  // The deformation window is this window's child: close it while this window is whole, and
  // make sure its closing reaches nothing here afterwards.
  link_.CloseQuietly();
}

void RegressionWindow::BuildTools() {
  QToolBar* tools = addToolBar(QStringLiteral("Tools"));
  tools->setMovable(false);
  tools->setFloatable(false);
  pointsSB_ = SpeedButton(QStringLiteral("Point"), QStringLiteral("PointsSB"),
                          QStringLiteral("Visualize the shape predicted at a value"), true, this,
                          PointModeIcon());
  sequenceSB_ = SpeedButton(QStringLiteral("Sequence"), QStringLiteral("SequenceSB"),
                            QStringLiteral("Visualize a sequence of predicted shapes"), true, this,
                            SequenceModeIcon());
  plusSB_ = SpeedButton(QStringLiteral("+"), QStringLiteral("PlusSB"),
                        QStringLiteral("Increase exageration"), false, this);
  minusSB_ = SpeedButton(QStringLiteral("-"), QStringLiteral("MinusSB"),
                         QStringLiteral("Decrease exageration"), false, this);
  // The first callback receives whether the Point button was the one checked; the second ends both
  // modes and closes the deformation window.
  PairModeButtons(
      pointsSB_, sequenceSB_,
      [this](bool points) {
        points ? StartPointMode() : StartSequenceMode();
        ModesChanged();
      },
      [this] {
        EndModes();
        link_.CloseQuietly();
        ModesChanged();
      });
  connect(plusSB_, &QToolButton::clicked, this, [this] { Exaggerate(true); });
  connect(minusSB_, &QToolButton::clicked, this, [this] { Exaggerate(false); });
  for (QToolButton* button : {pointsSB_, sequenceSB_}) {
    tools->addWidget(button);
    button->setAutoRaise(false);
  }
  // The value edit: shown in either mode, as the ordination windows show their point edit.
  visValueEdit_ = new QLineEdit(this);
  visValueEdit_->setObjectName(QStringLiteral("VisValueEdit"));
  visValueEdit_->setToolTip(QStringLiteral("Value of the variable to visualize"));
  // The edit is filtered so that eventFilter can take typed values.
  visValueEdit_->installEventFilter(this);
  visValueAction_ = tools->addWidget(visValueEdit_);
  // The value edit stays hidden until a mode starts.
  visValueAction_->setVisible(false);
  // Hiding a tool bar's widget needs its action.
  plusAction_ = tools->addWidget(plusSB_);
  minusAction_ = tools->addWidget(minusSB_);
  plusSB_->setAutoRaise(false);
  minusSB_->setAutoRaise(false);
  plusAction_->setVisible(false);
  minusAction_->setVisible(false);
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  close->setObjectName(QStringLiteral("CloseBtn"));
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  tools->addWidget(close);
}

void RegressionWindow::BuildMenus() {
  QMenu* file = AddFileMenu();
  // After "Save plot...", as in the deformation windows.
  saveAnimationItem_ = new QAction(QStringLiteral("Save animation..."), this);
  saveAnimationItem_->setObjectName(QStringLiteral("SaveAnimationMenu"));
  connect(saveAnimationItem_, &QAction::triggered, this, [this] { SaveSweepAnimation(); });
  // Inserted before the menu's second action, that is right after "Save plot..." and before "Print
  // plot...".
  file->insertAction(file->actions().value(1), saveAnimationItem_);
  QMenu* save = file->addMenu(QStringLiteral("Save"));
  save->addAction(QStringLiteral("Save scores as CSV..."), this, [this] { SaveScoresAsCsv(); })
      ->setObjectName(QStringLiteral("SaveScoresCsvMenu"));
  AddFileTail(file, QStringLiteral("eXit"));
  AddEditMenu(QStringLiteral("Copy bitmap"), QStringLiteral("Copy metafile"));
  AddOptionsMenu();
  AddHelpMenu(QStringLiteral("About"));
}

void RegressionWindow::PlotProc(QPainter& painter, int width, int height, bool onScreen) {
  // Cleared at every paint, so without a regression no scores of an earlier paint are drawn.
  plot_.values.clear();
  plot_.scores.clear();
  plot_.notice.clear();
  if (const ShapeRegression* r = state_.Regression.get()) {
    plot_.SetRegression(*r);
  } else {
    plot_.notice = QStringLiteral("There is no regression: run one (Options > Regression ...).");
  }
  // The groups and identifiers are read at every paint, as the scores are.
  plot_.groups = state_.Groups;
  plot_.identifiers = state_.SpecimenLabels;
  plot_.PlotProc(painter, width, height, onScreen);
  // Picking marks appear only on screen after a drawn plot, never in saved, copied or printed
  // pictures.
  if (onScreen && plot_.drawn()) DrawPickingMarks(painter);
}

QSize RegressionWindow::PictureSize() {
  // The extent of the last drawing when there was one, else the whole paint area.
  return plot_.drawn() ? plot_.plotExtent() : PlotWindow::PictureSize();
}

PrintLayout RegressionWindow::PrintLayoutOf() const {
  PrintLayout layout;
  layout.title = QStringLiteral("Regression plot");
  layout.backgroundColor = ToTColor(options_.BackgroundColor());
  return layout;
}

void RegressionWindow::ShowOptions() {
  PresentOptionsDialog(
      optionsDialog_,
      [this] {
        // Cast to the type the dialog pointer holds, so PresentOptionsDialog can store it.
        return static_cast<PlotOptionsDialog*>(new RegressionOptionsDialog(options_, this));
      },
      QStringLiteral("RegressionOpF"));
}

void RegressionWindow::Defaults() {
  options_.RestoreDefaults();
  // The open dialog is refilled, so its form shows the restored defaults.
  if (optionsDialog_) optionsDialog_->Load();
  plotArea()->update();
}

void RegressionWindow::SaveScoresAsCsv() {
  // Without a regression the command does nothing and shows no message.
  if (!state_.Regression) return;
  FileDialogRequest request;
  request.title = QStringLiteral("Save regression scores as CSV");
  request.types = ScoreTableFileTypes();
  request.ProposeName(QStringLiteral("regression_scores"));
  SaveFileAs(request,
             [this](const std::string& fileName) { WriteRegressionScores(state_, fileName); });
}

// ---- Modes

void RegressionWindow::ModesChanged() {
  SetModeButtons(visPoint_, visSeq_);
  plotArea()->update();
}

void RegressionWindow::SetModeButtons(bool points, bool sequence) {
  // The blockers keep setChecked from emitting signals, so setting the buttons starts or ends no
  // mode.
  const QSignalBlocker blockPoints(pointsSB_);
  const QSignalBlocker blockSequence(sequenceSB_);
  pointsSB_->setChecked(points);
  sequenceSB_->setChecked(sequence);
  // Plus and minus apply only in point mode; the value edit is shown in either mode.
  plusAction_->setVisible(points);
  minusAction_->setVisible(points);
  visValueAction_->setVisible(points || sequence);
}

void RegressionWindow::StartPointMode() {
  // The animation reads the frames: it stops before they go.
  link_.StopAnimation();
  source_.ResetSequence(false);
  visSeq_ = false;
  visPoint_ = true;
  // The prediction at the mean is the consensus.
  PickValue(state_.Regression ? state_.Regression->mean : 0);
}

void RegressionWindow::StartSequenceMode() {
  link_.StopAnimation();
  source_.ResetSequence(true);
  visPoint_ = false;
  visSeq_ = true;
  // No frame yet: the deformation window shows the undeformed grid, with no caption.
  if (state_.Reference) IdentityCoefficients(state_.Reference->nLM(), source_.VisCoefficients);
  source_.VisCaption.clear();
  ClearValueText();
  HandOver();
}

void RegressionWindow::EndModes() {
  visPoint_ = visSeq_ = false;
  link_.StopAnimation();
  source_.ResetSequence(false);
  source_.VisCaption.clear();
  ClearValueText();
}

// ---- The deformation window

void RegressionWindow::HandOver() {
  // Nothing is handed over outside both modes; the argument tells the link whether point mode is
  // on.
  if (visPoint_ || visSeq_) link_.HandOver(visPoint_);
}

void RegressionWindow::ViewClosed() {
  EndModes();
  SetModeButtons(false, false);
  plotArea()->update();
}

// ---- The values and the frames

std::optional<double> RegressionWindow::ValueAtPixel(QPoint pixel) const {
  return plot_.PixelXToValue(pixel.x());
}

// A failure is shown and false is returned, so callers keep their current value, caption and
// frames.
bool RegressionWindow::ComputeCoefficients(double value, std::unique_ptr<Txy>& coefficients) {
  try {
    RegressionCoefficients(state_, value, coefficients);
    return true;
  } catch (const std::exception& error) {
    ShowCommandError(QString::fromStdString(error.what()));
    return false;
  }
}

void RegressionWindow::PickValue(double value) {
  // In sequence mode a pick appends a frame, in point mode it replaces the shown prediction,
  // outside both it is ignored.
  if (visSeq_) {
    AddFrame(value);
    return;
  }
  if (!visPoint_) return;
  if (!ComputeCoefficients(value, source_.VisCoefficients)) return;
  // visValue_ changes only after the coefficients were computed, so Exaggerate and the marker use
  // the last value that worked.
  visValue_ = value;
  source_.VisCaption = ValueCaptionOf(value);
  SetValueText(value);
  HandOver();
  // A single space as label blanks the frame count that sequence mode shows.
  if (DeformationView* view = deformationView()) view->SetSeqLabel(QStringLiteral(" "));
  plotArea()->update();
}

void RegressionWindow::AddFrame(double value) {
  if (!state_.Reference) return;
  auto frame = std::make_unique<TVisFrame>(state_.Reference->nLM());
  // The frame's place is its point on the fitted line, read later by SequenceValues and the
  // sequence marks.
  frame->XY = LinePoint(value);
  if (!ComputeCoefficients(value, frame->Coeff)) return;
  frame->ok = true;
  // A running animation copies frames into the shown set: it stops before the list grows.
  link_.StopAnimation();
  // The sequence is created on the first frame.
  if (!source_.VisSequence) source_.ResetSequence(true);
  const TVisFrame& added = source_.VisSequence->Add(std::move(frame));
  // The newest frame's coefficients become the shown ones, and its caption is that of index
  // Count() - 1.
  added.Coeff->CopyTo(source_.VisCoefficients);
  source_.FrameCaptions.push_back(ValueCaptionOf(value));
  source_.VisCaption = source_.FrameCaption(source_.VisSequence->Count() - 1);
  SetValueText(value);
  HandOver();
  if (DeformationView* view = deformationView())
    view->SetSeqLabel(QStringLiteral("Seq. #%1").arg(source_.VisSequence->Count()));
  plotArea()->update();
}

std::vector<double> RegressionWindow::SequenceValues() const {
  // Each frame's place in the plot is its value on the fitted line.
  std::vector<double> values;
  if (source_.VisSequence)
    for (const auto& frame : *source_.VisSequence)
      values.push_back(frame->XY.x);
  return values;
}

QString RegressionWindow::ValueCaptionOf(double value) const {
  const ShapeRegression* r = state_.Regression.get();
  return ValueCaption(r ? QString::fromStdString(r->variable) : QString(), value);
}

void RegressionWindow::SetValueText(double value) {
  ShowEditText(*visValueEdit_, FormatVisValue(value), handledText_);
}

void RegressionWindow::ClearValueText() {
  ShowEditText(*visValueEdit_, QString(), handledText_);
}

void RegressionWindow::TypedValue() {
  // The text is recorded as handled before the mode check, so eventFilter does not treat it as new
  // again, even outside the modes.
  handledText_ = visValueEdit_->text();
  if (!visPoint_ && !visSeq_) return;
  const ParsedVisValue typed = ParseVisValue(handledText_);
  if (!typed.value) {
    // A parse that gives no value and no error text is dropped without a message.
    if (!typed.error.isEmpty()) ShowCommandError(typed.error);
    return;
  }
  PickValue(*typed.value);
}

// Scales the distance from the mean by 1.1: mean 10 and value 12 give 10 + 2 * 1.1 = 12.2 for more
// and 10 + 2 / 1.1 ≈ 11.82 for less; a value at the mean stays put.
void RegressionWindow::Exaggerate(bool more) {
  if (!visPoint_ || !state_.Regression) return;
  const double mean = state_.Regression->mean;
  const double offset = visValue_ - mean;
  PickValue(mean + (more ? offset * 1.1 : offset / 1.1));
}

void RegressionWindow::SaveSweepAnimation() {
  if (!state_.Regression || !state_.Reference) return;
  std::vector<double> values;
  try {
    // A failure to compute the sweep values is shown and leaves the modes unchanged.
    values = RegressionSweepValues(state_, kRegressionSweepFrames);
  } catch (const std::exception& error) {
    ShowCommandError(QString::fromStdString(error.what()));
    return;
  }
  // The sweep becomes the sequence that the deformation window plays and saves.
  link_.StopAnimation();
  visPoint_ = false;
  visSeq_ = true;
  SetModeButtons(false, true);
  source_.ResetSequence(true);
  for (const double value : values)
    AddFrame(value);
  // A frame that failed to compute leaves fewer frames than values, and then nothing is saved.
  if (!source_.VisSequence || source_.VisSequence->Count() != static_cast<int>(values.size()))
    return;
  // The animation is saved only when the link's view belongs to a DeformationWindow.
  if (auto* window =
          qobject_cast<DeformationWindow*>(link_.view() ? link_.view()->widget() : nullptr))
    window->SaveAnimation();
}

// ---- Screen marks

VisMarkLook RegressionWindow::VisLook() const {
  VisMarkLook look;
  look.color = ToTColor(options_.VisPointColor());
  look.radius = 7;
  look.penWidth = 2;
  look.maxHead = 21.0;
  look.labels = MarkerLookOf(options_);
  return look;
}

Tcoords RegressionWindow::LinePoint(double value) const {
  const ShapeRegression* r = state_.Regression.get();
  // Without a regression the point lies at score 0.
  return {value, r ? r->FittedScore(value) : 0};
}

void RegressionWindow::DrawPickingMarks(QPainter& painter) {
  const VisMarkLook look = VisLook();
  if (visPoint_) {
    const Tcoords at = LinePoint(visValue_);
    // A value that has no pixel in the current scale draws no marker.
    if (const auto pixel = DataToPixel(plot_.scale(), at.x, at.y))
      DrawVisMarker(painter, look, *pixel);
  }
  if (visSeq_ && source_.VisSequence) {
    std::vector<Tcoords> frames;
    for (const auto& frame : *source_.VisSequence)
      frames.push_back(frame->XY);
    DrawVisSequence(painter, plot_.scale(), look, frames);
  }
}

// ---- Mouse and the value edit

bool RegressionWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == visValueEdit_) {
    // The changed-text flag lets HandleEditEntry tell new input from text already handled; a
    // consumed event stops here.
    if (HandleEditEntry(*event, visValueEdit_->text() != handledText_, [this] { TypedValue(); }))
      return true;
  } else if (watched == plotArea() && event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // Only left-button releases in a mode pick; a pixel that maps to no value is ignored.
    if (mouse->button() == Qt::LeftButton && (visPoint_ || visSeq_))
      if (const std::optional<double> value = ValueAtPixel(mouse->position().toPoint()))
        PickValue(*value);
  }
  return PlotWindow::eventFilter(watched, event);
}

void RegressionWindow::closeEvent(QCloseEvent* event) {
  // Modes end first so the animation stops, then the view is closed quietly so ViewClosed is not
  // called back, then the buttons and the options dialog follow.
  EndModes();
  link_.CloseQuietly();
  SetModeButtons(false, false);
  if (optionsDialog_) optionsDialog_->close();
  PlotWindow::closeEvent(event);
}

} // namespace plexwarp
