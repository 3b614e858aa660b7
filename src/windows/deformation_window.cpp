/*
 * Shows the deformation of a coefficient set taken from a DeformationSource that the ordination
 * window owns, as a partial warp or relative warp window. Through its DeformationView methods, the
 * opening window shows one configuration or a sequence, stops the animation, or closes the window.
 * Play or Loop starts seqTimer_; each tick copies the next frame's coefficients and caption into
 * the source and repaints. PlotProc gives plot_ the reference, links and coefficients again on
 * every drawing. Saving an animation draws each frame through frameCoefficients_, which leaves the
 * source alone, then redraws the shown configuration. Closing stops the timer, closes the options
 * dialog and calls onClosed exactly once.
 */
#include "windows/deformation_window.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstring>
#include <exception>

#include "analysis/analysis_state.h"
#include "analysis/relative_warp_sweep.h"
#include "core/ui_hooks.h"
#include "drawing/animation_files.h"
#include "drawing/deformation_frames.h"
#include "drawing/ordination_titles.h"
#include "drawing/shape_captions.h"
#include "io/point_list_files.h"
#include "options/grid_plot_options.h"
#include "services/dialog_folder.h"
#include "services/user_dialogs.h"
#include "windows/partial_warp_deformation_options_dialog.h"
#include "windows/partial_warp_deformation_window.h"
#include "windows/relative_warp_deformation_options_dialog.h"
#include "windows/relative_warp_deformation_window.h"

namespace plexwarp {

namespace {

QString NameOf(DeformationKind kind) {
  return kind == DeformationKind::PartialWarp ? QStringLiteral("PartialWarpVisF")
                                              : QStringLiteral("RelativeWarpVisF");
}

QString CaptionOf(DeformationKind kind) {
  return kind == DeformationKind::PartialWarp ? QStringLiteral("Partial warp visualization plot")
                                              : QStringLiteral("Relative warp visualization plot");
}

// Play and Loop are checkable, and their toggled signal drives the animation; Stop is an ordinary
// click button.
QToolButton* SeqButton(QWidget* parent, const QString& name, const QString& text,
                       const QString& hint, QStyle::StandardPixmap icon, bool checkable) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(text);
  button->setToolTip(hint);
  button->setIcon(parent->style()->standardIcon(icon));
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setCheckable(checkable);
  return button;
}

// The captions of the frames of relative warp `warp`'s sweep, at the scores the sweep shows:
// "RW1 = -0.081 (frame 1 of 21)".
std::vector<QString> SweepCaptions(const AnalysisState& state, int warp, int frames) {
  const QString name = AxisName(RelativeWarpTitles(state, warp, warp).x);
  const std::vector<double> scores = SweepScores(RelativeWarpScoreRange(state, warp), frames);
  std::vector<QString> captions;
  // There is one caption per score. Frames are numbered from 1 out of scores.size(), so k = 0 of
  // 21 scores reads "(frame 1 of 21)".
  for (size_t k = 0; k < scores.size(); ++k)
    captions.push_back(FrameCaption(ValueCaption(name, scores[k]), static_cast<int>(k) + 1,
                                    static_cast<int>(scores.size())));
  return captions;
}

// Sets a button's check without running its handler.
void SetDown(QToolButton* button, bool down) {
  // blockSignals returns the earlier state, and restoring it rather than unblocking keeps any
  // outer block in place.
  const bool blocked = button->blockSignals(true);
  button->setChecked(down);
  button->blockSignals(blocked);
}

} // namespace

DeformationWindow::DeformationWindow(DeformationKind kind, AnalysisState& state,
                                     GridPlotOptions& options, AddProc report,
                                     PlotWindowLinks links, DeformationSource& source,
                                     std::function<void()> onClosed, QWidget* owner)
    : PlotWindow(NameOf(kind), CaptionOf(kind), NameOf(kind), true, std::move(links), owner),
      state_(state), options_(options), source_(source), plot_(kind, options), kind_(kind),
      report_(std::move(report)), onClosed_(std::move(onClosed)) {
  WatchOptions(options_);
  plotArea()->setObjectName(QStringLiteral("VisualPB"));
  // The filter catches resizes of the plot area to update paintBox and rescale; see eventFilter.
  plotArea()->installEventFilter(this);
  // A drawing fault is shown after the paint, never from inside it.
  plot_.fault = [this](const std::string& message) {
    // The lambda captures the message by value, because the reference passed in does not outlive
    // this call.
    QMetaObject::invokeMethod(
        this, [message] { ShowErrorBox(message); }, Qt::QueuedConnection);
  };
  BuildButtonPanel();
  BuildMenus();
  seqTimer_.setObjectName(QStringLiteral("SeqTimer"));
  connect(&seqTimer_, &QTimer::timeout, this, &DeformationWindow::SeqTimerTick);
  // Gives the paint box an initial size before the first resize event arrives.
  plot_.paintBox = plotArea()->size();
}

DeformationWindow::~DeformationWindow() = default;

void DeformationWindow::BuildButtonPanel() {
  // The plot area is taken out of PlotWindow's central slot and put back below the button panel,
  // inside a new central widget.
  QWidget* area = takeCentralWidget();
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  buttonPanel_ = new QWidget(central);
  buttonPanel_->setObjectName(QStringLiteral("ButtonPanel"));
  // As high as its buttons need in the font in use.
  buttonPanel_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(buttonPanel_);
  row->setContentsMargins(4, 2, 4, 2);
  playSeqSB_ = SeqButton(buttonPanel_, QStringLiteral("PlaySeqSB"), QStringLiteral("Play"),
                         QStringLiteral("Show sequence of plots"), QStyle::SP_MediaPlay, true);
  loopSeqSB_ =
      SeqButton(buttonPanel_, QStringLiteral("LoopSeqSB"), QStringLiteral("Loop"),
                QStringLiteral("Loop sequence continuously"), QStyle::SP_BrowserReload, true);
  stopSeqSB_ = SeqButton(buttonPanel_, QStringLiteral("StopSeqSB"), QStringLiteral("Stop"),
                         QStringLiteral("Stop sequence"), QStyle::SP_MediaStop, false);
  stopSeqSB_->setEnabled(false);
  seqLabel_ = new QLabel(QStringLiteral(" "), buttonPanel_);
  seqLabel_->setObjectName(QStringLiteral("SeqLabel"));
  seqLabel_->setMinimumWidth(70);
  closeBtn_ = new QPushButton(QStringLiteral("Close"), buttonPanel_);
  closeBtn_->setObjectName(QStringLiteral("CloseBtn"));
  row->addWidget(playSeqSB_);
  row->addWidget(loopSeqSB_);
  row->addWidget(stopSeqSB_);
  if (kind_ == DeformationKind::PartialWarp) {
    // The frame counter sits in a box of its own.
    seqPanel_ = new QFrame(buttonPanel_);
    seqPanel_->setObjectName(QStringLiteral("SeqPanel"));
    seqPanel_->setFrameShape(QFrame::StyledPanel);
    auto* box = new QHBoxLayout(seqPanel_);
    box->setContentsMargins(4, 0, 4, 0);
    box->addWidget(seqLabel_);
    row->addWidget(seqPanel_);
  } else {
    row->addWidget(seqLabel_);
  }
  row->addStretch();
  row->addWidget(closeBtn_);
  layout->addWidget(buttonPanel_);
  // Stretch 1 gives the plot area all spare height, since the panel's height is fixed.
  layout->addWidget(area, 1);
  setCentralWidget(central);
  // The panel is hidden until ShowSequence; ShowConfiguration hides it again.
  buttonPanel_->hide();

  connect(playSeqSB_, &QToolButton::toggled, this,
          [this](bool down) { SeqButtonToggled(playSeqSB_, down); });
  connect(loopSeqSB_, &QToolButton::toggled, this,
          [this](bool down) { SeqButtonToggled(loopSeqSB_, down); });
  connect(stopSeqSB_, &QToolButton::clicked, this, &DeformationWindow::StopAnimation);
  // Close, like eXit, goes through close(), so closeEvent's cleanup always runs.
  connect(closeBtn_, &QPushButton::clicked, this, &QWidget::close);
}

void DeformationWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  if (kind_ == DeformationKind::RelativeWarp)
    file->addAction(QStringLiteral("Save estimate..."), this, &DeformationWindow::SaveEstimate)
        ->setObjectName(QStringLiteral("SaveEstimateMenu"));
  file->addAction(QStringLiteral("Save plot..."), this, &PlotWindow::SavePicture);
  saveAnimationItem_ =
      file->addAction(QStringLiteral("Save animation..."), this, &DeformationWindow::SaveAnimation);
  saveAnimationItem_->setObjectName(QStringLiteral("SaveAnimationMenu"));
  saveAnimationItem_->setEnabled(false);
  // The enabled state is refreshed each time the File menu opens, because the sequence can change
  // while the window stays open.
  connect(file, &QMenu::aboutToShow, this, &DeformationWindow::UpdateAnimationItem);
  file->addAction(QStringLiteral("Print plot..."), this, &DeformationWindow::PrintPlot);
  if (kind_ == DeformationKind::RelativeWarp)
    file->addAction(QStringLiteral("View report..."), this, &PlotWindow::ViewReport)
        ->setEnabled(static_cast<bool>(links_.viewReport));
  file->addSeparator();
  file->addAction(QStringLiteral("eXit"), this, &QWidget::close);

  AddEditMenu(QStringLiteral("Copy bitmap"), QStringLiteral("Copy metafile"));

  optionsMenu_ = AddOptionsMenu();
  vectorsItem_ = optionsMenu_->addAction(QStringLiteral("Vectors"));
  vectorsItem_->setObjectName(QStringLiteral("VectorsMenu"));
  vectorsItem_->setCheckable(true);
  // Vectors starts checked only in a partial warp window whose options ask for it; a relative warp
  // window starts with it off.
  vectorsItem_->setChecked(kind_ == DeformationKind::PartialWarp && options_.Vectors());
  connect(vectorsItem_, &QAction::toggled, this, [this](bool on) { VectorsToggled(on); });
  showLinksItem_ = optionsMenu_->addAction(QStringLiteral("Show links"));
  showLinksItem_->setObjectName(QStringLiteral("ShowlinksMenu"));
  showLinksItem_->setCheckable(true);
  // Links are usable only when their count is positive and the list exists. The item starts
  // checked whenever they are usable.
  const bool hasLinks = state_.nLinks > 0 && state_.Links;
  showLinksItem_->setEnabled(hasLinks);
  showLinksItem_->setChecked(hasLinks);
  // Toggling only repaints, because PlotProc reads the check on every drawing.
  connect(showLinksItem_, &QAction::toggled, plotArea(), qOverload<>(&QWidget::update));

  AddHelpMenu(QStringLiteral("About..."));
}

void DeformationWindow::VectorsToggled(bool) {
  Rescale();
}

void DeformationWindow::Rescale() {
  // The plot takes a new scale on its next drawing, which update() schedules.
  plot_.visRescale = true;
  plotArea()->update();
}

int DeformationWindow::FrameCount() const {
  return source_.VisSequence ? source_.VisSequence->Count() : 0;
}

// Compares the shown coefficients byte for byte with the set last reported. Only a new set (or the
// first call, when nothing has been reported) arms plot_.report, so that the next drawing writes
// report lines. Showing the same configuration again writes nothing.
void DeformationWindow::RequestReport() {
  std::vector<Tcoords> now;
  if (const Txy* c = source_.VisCoefficients.get()) now.assign(c->data(), c->data() + c->n());
  const auto same = [](const std::vector<Tcoords>& a, const std::vector<Tcoords>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Tcoords)) == 0);
  };
  if (reportedCoefficients_ && same(*reportedCoefficients_, now)) return;
  reportedCoefficients_ = std::move(now);
  plot_.report = report_;
}

void DeformationWindow::ShowConfiguration() {
  // Stopping first keeps a running tick from overwriting the configuration that was just picked.
  StopAnimation();
  plot_.caption = source_.VisCaption;
  plot_.visRescale = true;
  RequestReport();
  buttonPanel_->hide();
  UpdateAnimationItem();
  // The first show() paints the window, so only a window that is already visible needs update().
  if (!isVisible())
    show();
  else
    plotArea()->update();
}

// Unlike ShowConfiguration, this leaves a running animation going. Stop's state then follows the
// timer.
void DeformationWindow::ShowSequence() {
  plot_.caption = source_.VisCaption;
  plot_.visRescale = true;
  RequestReport();
  buttonPanel_->show();
  UpdateAnimationItem();
  if (!isVisible()) show();
  plotArea()->update();
  stopSeqSB_->setEnabled(seqTimer_.isActive());
}

void DeformationWindow::SetSeqLabel(const QString& text) {
  seqLabel_->setText(text);
}

void DeformationWindow::RepaintPlot() {
  plotArea()->update();
}

void DeformationWindow::StopAnimation() {
  seqTimer_.stop();
  SetDown(playSeqSB_, false);
  SetDown(loopSeqSB_, false);
  stopSeqSB_->setEnabled(false);
}

void DeformationWindow::CloseView() {
  close();
}

void DeformationWindow::SeqButtonToggled(QToolButton* button, bool down) {
  // Releasing a button, or pressing one when there are no frames, stops everything. In the
  // relative warp window, where Play and Loop can both be down, releasing either one releases
  // both.
  if (!down || FrameCount() < 1) {
    StopAnimation();
    return;
  }
  // In the partial warp window Play and Loop exclude each other.
  if (kind_ == DeformationKind::PartialWarp)
    SetDown(button == playSeqSB_ ? loopSeqSB_ : playSeqSB_, false);
  // Each press starts again from frame 1. The delay is read here, so a delay changed during a run
  // takes effect at the next start.
  frameCounter_ = 0;
  seqTimer_.setInterval(options_.SeqDelay());
  seqTimer_.start();
  stopSeqSB_->setEnabled(true);
}

void DeformationWindow::SeqTimerTick() {
  const int frames = FrameCount();
  // With 3 frames, ticks one to three show frames 1 to 3, and the fourth finds 3 >= 3 and stops,
  // unless Loop reset the counter after frame 3.
  if (frameCounter_ >= frames) {
    // The sequence is over (or was emptied meanwhile).
    StopAnimation();
    return;
  }
  ++frameCounter_;
  SetSeqLabel(QStringLiteral("Seq. #%1").arg(frameCounter_));
  const TVisFrame& frame = (*source_.VisSequence)[frameCounter_ - 1];
  // A frame without coefficients keeps the configuration shown before it; only its label and
  // caption change.
  if (frame.Coeff) {
    // A frame starts from the reference.
    source_.VisBase.reset();
    // A shown set with a different number of points is dropped before the copy.
    if (source_.VisCoefficients && source_.VisCoefficients->n() != frame.Coeff->n())
      source_.VisCoefficients.reset();
    frame.Coeff->CopyTo(source_.VisCoefficients);
  }
  source_.VisCaption = source_.FrameCaption(frameCounter_ - 1);
  plot_.caption = source_.VisCaption;
  plotArea()->update();
  // With Loop down, the counter wraps after the last frame is drawn, so the next tick shows frame
  // 1.
  if (frameCounter_ == frames && loopSeqSB_->isChecked()) frameCounter_ = 0;
}

void DeformationWindow::PlotProc(QPainter& painter, int width, int height, bool onScreen) {
  // An animation frame starts from the reference, the shown configuration from its base.
  plot_.reference =
      source_.VisBase && !frameCoefficients_ ? source_.VisBase.get() : state_.Reference.get();
  plot_.links = state_.Links.get();
  plot_.nLinks = state_.nLinks;
  // A check left on while the item is disabled (no links) never draws links.
  plot_.showLinks = showLinksItem_->isChecked() && showLinksItem_->isEnabled();
  plot_.coefficients = frameCoefficients_ ? frameCoefficients_ : source_.VisCoefficients.get();
  plot_.vectors = vectorsItem_->isChecked();
  plot_.superimposition = CurrentSuperimposition();
  plot_.PlotProc(painter, width, height, onScreen);
}

QSize DeformationWindow::PictureSize() {
  // The extent of a drawing at the paint box's size.
  QImage scratch(1, 1, QImage::Format_RGB32);
  QPainter painter(&scratch);
  PlotProc(painter, plotArea()->width(), plotArea()->height(), false);
  return plot_.plotExtent();
}

bool DeformationWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == plotArea() && event->type() == QEvent::Resize) {
    // The paint box follows every resize, and the next drawing takes a scale for the new size.
    plot_.paintBox = plotArea()->size();
    Rescale();
  }
  return PlotWindow::eventFilter(watched, event);
}

void DeformationWindow::ShowOptions() {
  // The dialog is built once. WA_DeleteOnClose deletes it when it closes, the QPointer then
  // becomes null, and the next call builds a new one.
  if (!optionsDialog_) {
    auto rescale = [this] { Rescale(); };
    if (kind_ == DeformationKind::PartialWarp)
      optionsDialog_ = new PartialWarpDeformationOptionsDialog(options_, rescale, this);
    else
      optionsDialog_ = new RelativeWarpDeformationOptionsDialog(options_, rescale, this);
    optionsDialog_->setAttribute(Qt::WA_DeleteOnClose);
  }
  // Every call refills the form and sets the curves and links groups from the current reference
  // and links.
  optionsDialog_->VisOpSetup(state_.Reference && state_.Reference->nCurves() > 0,
                             state_.nLinks > 0 && state_.Links);
  optionsDialog_->show();
  optionsDialog_->raise();
}

void DeformationWindow::Defaults() {
  options_.RestoreDefaults();
  // An open dialog is reloaded, so that its next Apply does not write the old values back.
  if (optionsDialog_) optionsDialog_->Load();
  Rescale();
}

void DeformationWindow::PrintPlot() {
  // The flag is set before printing, so the page gets its own scale, and again afterwards, so the
  // next screen paint scales to the paint box again.
  plot_.visRescale = true;
  PrintPicture();
  plot_.visRescale = true;
}

PrintLayout DeformationWindow::PrintLayoutOf() const {
  PrintLayout layout;
  layout.backgroundColor = ToTColor(options_.BackgroundColor());
  if (kind_ == DeformationKind::PartialWarp) {
    layout.title = QStringLiteral("Partial warp visualization");
    layout.reserveRight = false;
  } else {
    layout.title = QStringLiteral("Relative warp visualization");
    layout.jobName = layout.title;
    layout.fontPointSize = 10;
    // The grid scales to the paint box; only the vectors keep the right-hand reserve.
    layout.reserveRight = vectorsItem_->isChecked();
    layout.busyCursor = true;
  }
  return layout;
}

void DeformationWindow::SaveEstimate() {
  const Txy* estimate = plot_.estimatedConfiguration();
  // Without an estimated configuration, no file dialog opens.
  if (!estimate) return;
  FileDialogRequest request;
  request.title = QStringLiteral("Save estimated specimen as");
  request.types = {{QStringLiteral("Data files"), {QStringLiteral("lmk"), QStringLiteral("tbl")}},
                   {QStringLiteral("Matlab files"), {QStringLiteral("m")}}};
  SaveFileAs(request, [estimate](const std::string& fileName) {
    SavePoints(*estimate, fileName, "Estimated specimen from Plexwarp");
  });
}

bool DeformationWindow::AnimationAvailable() const {
  // Sequence frames, or a sweepWarp_ callback that is not empty, make an animation available.
  return FrameCount() > 0 || static_cast<bool>(sweepWarp_);
}

void DeformationWindow::UpdateAnimationItem() {
  saveAnimationItem_->setEnabled(AnimationAvailable());
}

std::vector<QImage> DeformationWindow::AnimationFrames() {
  std::vector<std::unique_ptr<Txy>> sweep;
  std::vector<const Txy*> coefficients;
  std::vector<QString> captions;
  // Sequence frames take precedence over a relative warp sweep.
  if (FrameCount() > 0) {
    // As the timer does: a frame without coefficients keeps the configuration before it.
    const Txy* last = source_.VisCoefficients.get();
    for (int k = 0; k < FrameCount(); ++k) {
      const TVisFrame& frame = (*source_.VisSequence)[k];
      if (frame.Coeff) last = frame.Coeff.get();
      coefficients.push_back(last);
      captions.push_back(source_.FrameCaption(k));
    }
  } else {
    const int warp = sweepWarp_();
    // The sweep's coefficient sets are owned by sweep, which lives until this method returns,
    // after every frame has been rendered.
    sweep = RelativeWarpSweepCoefficients(state_, warp, kRelativeWarpSweepFrames);
    for (const auto& c : sweep)
      coefficients.push_back(c.get());
    captions = SweepCaptions(state_, warp, kRelativeWarpSweepFrames);
  }
  // The frames are drawn in place of the shown configuration, which stays where the ordination
  // window and the running animation put it. They neither write the grid's report lines nor keep
  // the partial warp vectors' scale of the screen; afterwards the shown configuration is drawn
  // again, so the estimate, the scale and the caption are its own once more.
  struct Restore {
    DeformationWindow& window;
    AddProc report;
    QString caption;
    ~Restore() {
      window.frameCoefficients_ = nullptr;
      window.plot_.caption = std::move(caption);
      window.plot_.visRescale = true;
      // Redrawing off screen restores the shown configuration's scale and estimate. A fault is
      // swallowed because a destructor must not throw.
      try {
        window.PictureSize();
      } catch (const std::exception&) {
        // The next paint of the screen draws its own notice.
      }
      window.plot_.report = std::move(report);
      window.plotArea()->update();
    }
  } restore{*this, std::move(plot_.report), plot_.caption};
  // A moved-from std::function is in an unspecified state, so the report is set to null
  // explicitly.
  plot_.report = nullptr;
  size_t next = 0;
  // show sets one frame's coefficients and its caption and moves next forward. Both the sizing
  // pass and RenderDeformationFrames use it, so next is reset between the two.
  const auto show = [this, &captions, &next](const Txy* c) {
    frameCoefficients_ = c;
    plot_.caption = captions[next++];
  };
  // One size for every frame, which holds the widest of their captions.
  QSize size;
  // The frames are scaled afresh rather than at the screen's scale.
  plot_.visRescale = true;
  for (const Txy* c : coefficients) {
    show(c);
    // expandedTo keeps the largest width and height: frames of 400x300 and 420x290 give 420x300.
    size = size.expandedTo(PictureSize());
  }
  next = 0;
  plot_.visRescale = true;
  return RenderDeformationFrames(*this, coefficients, show, size.width(), size.height());
}

void DeformationWindow::SaveAnimation() {
  if (!AnimationAvailable()) return;
  FileDialogRequest request;
  request.title = QStringLiteral("Save animation as");
  request.types = {{QStringLiteral("Animated GIF"), {QStringLiteral("gif")}},
                   {QStringLiteral("PNG frames"), {QStringLiteral("png")}}};
  SaveFileAs(request, [this](const std::string& fileName) {
    // A refused file type is reported before any drawing.
    static_cast<void>(AnimationTypeOf(fileName));
    plexwarp::SaveAnimation(AnimationFrames(), options_.SeqDelay(), true, fileName);
  });
}

void DeformationWindow::closeEvent(QCloseEvent* event) {
  StopAnimation();
  // An open options dialog closes with its window.
  if (optionsDialog_) optionsDialog_->close();
  if (onClosed_) {
    // Once, whoever closes the window.
    const std::function<void()> onClosed = std::move(onClosed_);
    onClosed_ = nullptr;
    onClosed();
  }
  PlotWindow::closeEvent(event);
}

DeformationOpener MakeDeformationOpener(DeformationKind kind, AnalysisState& state,
                                        GridPlotOptions& options, AddProc report,
                                        PlotWindowLinks links, std::function<int()> sweepWarp) {
  // State and options are captured by reference and must outlive every window the opener makes;
  // report, links and sweepWarp are copied. Only the relative warp window is given sweepWarp.
  return [kind, &state, &options, report, links,
          sweepWarp](QWidget* owner, DeformationSource& source,
                     std::function<void()> onClosed) -> DeformationView* {
    if (kind == DeformationKind::PartialWarp)
      return new PartialWarpDeformationWindow(state, options, report, links, source,
                                              std::move(onClosed), owner);
    return new RelativeWarpDeformationWindow(state, options, report, links, source,
                                             std::move(onClosed), owner, sweepWarp);
  };
}

} // namespace plexwarp
