#pragma once
// The deformation windows "PartialWarpVisF" and "RelativeWarpVisF": the thin-plate spline from
// the reference to the configuration picked in an ordination window, as a deformed grid or as
// vectors, and the animation of a sequence of configurations (Play, Loop, Stop on a timer).
// The ordination window owns the coefficients and the frames; the window only reads them and,
// while it animates, copies the current frame's coefficients and caption into the shown set. The
// caption handed over with a configuration is written above the plot, on screen, in pictures, on
// paper and in every frame of a saved animation (with the frame's number).
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

#include "core/report.h"
#include "drawing/deformation_plot.h"
#include "services/user_dialogs.h"
#include "windows/deformation_options_dialog.h"
#include "windows/deformation_view.h"
#include "windows/plot_window.h"

class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

namespace plexwarp {

class AnalysisState;
class GridPlotOptions;

class DeformationWindow : public PlotWindow, public DeformationView {
  Q_OBJECT
public:
  ~DeformationWindow() override;

  // ---- DeformationView.
  void ShowConfiguration() override;
  void ShowSequence() override;
  void SetSeqLabel(const QString& text) override;
  void RepaintPlot() override;
  void StopAnimation() override;
  void CloseView() override;
  QWidget* widget() override { return this; }

  void PlotProc(QPainter& painter, int width, int height, bool onScreen) override;
  void ShowOptions() override;
  void Defaults() override;
  QSize PictureSize() override;

  // File > "Print plot...": a new scale before and after the page.
  void PrintPlot();
  // File > "Save estimate..." (relative warp window): the shown configuration as a point list.
  void SaveEstimate();
  // File > "Save animation...": the frames of the sequence or, without one, the relative warp
  // window's sweep, each with its caption, drawn as the window draws them at its picture size
  // (the largest of the frames'), as an animated GIF or numbered PNG frames.
  void SaveAnimation();
  // What "Save animation..." would write: a sequence of at least one frame, or a sweep.
  bool AnimationAvailable() const;
  // One step of the animation (the timer's tick).
  void SeqTimerTick();

  DeformationKind kind() const { return kind_; }
  DeformationPlot& plot() { return plot_; }
  DeformationOptionsDialog* optionsDialog() const { return optionsDialog_; }
  QTimer& seqTimer() { return seqTimer_; }
  int frameCounter() const { return frameCounter_; }
  QWidget* buttonPanel() const { return buttonPanel_; }
  QToolButton* playButton() const { return playSeqSB_; }
  QToolButton* loopButton() const { return loopSeqSB_; }
  QToolButton* stopButton() const { return stopSeqSB_; }
  QLabel* seqLabel() const { return seqLabel_; }
  QAction* vectorsItem() const { return vectorsItem_; }
  QAction* showLinksItem() const { return showLinksItem_; }
  QAction* saveAnimationItem() const { return saveAnimationItem_; }

protected:
  DeformationWindow(DeformationKind kind, AnalysisState& state, GridPlotOptions& options,
                    AddProc report, PlotWindowLinks links, DeformationSource& source,
                    std::function<void()> onClosed, QWidget* owner);

  PrintLayout PrintLayoutOf() const override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  // The Options menu, for the window to add its own items after "Vectors".
  QMenu* optionsMenu() const { return optionsMenu_; }
  // Called when "Vectors" changes its check.
  virtual void VectorsToggled(bool on);
  virtual Superimposition CurrentSuperimposition() const { return Superimposition::Procrustes; }
  // The relative warp that the animation without a sequence sweeps (the ordination window's
  // X axis); empty in a window that has no such animation.
  std::function<int()> sweepWarp_;
  // Enables "Save animation..." when there is something to save.
  void UpdateAnimationItem();

  AnalysisState& state_;
  GridPlotOptions& options_;
  DeformationSource& source_;
  DeformationPlot plot_;

private:
  void BuildButtonPanel();
  void BuildMenus();
  void SeqButtonToggled(QToolButton* button, bool down);
  int FrameCount() const;
  void Rescale();
  // The save dialog of the request, starting in [Files] Directory; write runs under the busy
  // cursor, its error goes to an error box, and only a successful save moves the folder.
  // The pictures of the animation at the picture size; the shown configuration is left as it is.
  std::vector<QImage> AnimationFrames();
  // Asks the plot for the grid's report lines when the handed-over coefficients differ from
  // those last reported: an ordination window may hand the same configuration over at every
  // paint of its own.
  void RequestReport();

  DeformationKind kind_;
  AddProc report_;
  std::function<void()> onClosed_;
  std::optional<std::vector<Tcoords>> reportedCoefficients_;
  QTimer seqTimer_;
  int frameCounter_ = 0;
  QWidget* buttonPanel_ = nullptr;
  QToolButton *playSeqSB_ = nullptr, *loopSeqSB_ = nullptr, *stopSeqSB_ = nullptr;
  QFrame* seqPanel_ = nullptr;
  QLabel* seqLabel_ = nullptr;
  QPushButton* closeBtn_ = nullptr;
  QMenu* optionsMenu_ = nullptr;
  QAction *vectorsItem_ = nullptr, *showLinksItem_ = nullptr;
  QAction* saveAnimationItem_ = nullptr;
  // While animation frames are rendered: the frame drawn in place of the shown configuration.
  const Txy* frameCoefficients_ = nullptr;
  QPointer<DeformationOptionsDialog> optionsDialog_;
};

// Creates the deformation window of the kind for an ordination window; sweepWarp is handed to
// a relative warp window.
DeformationOpener MakeDeformationOpener(DeformationKind kind, AnalysisState& state,
                                        GridPlotOptions& options, AddProc report,
                                        PlotWindowLinks links, std::function<int()> sweepWarp = {});

} // namespace plexwarp
