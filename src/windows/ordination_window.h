#pragma once
// What the partial and relative warp ordination windows share: the tool panel above the plot
// (the point and sequence speed buttons, at most one down, the point edit and Close), the plot
// drawn from the analysis state at every paint, the painted flag that the axis and warp
// commands wait for, the matrix saves, the options dialog and the closing; and the picking of a
// point or a sequence of points whose deformation the window's deformation window shows.
//
// The window owns the coefficient set and the sequence (DeformationSource). Each is brought up
// to date when the point moves or a frame is added, and then handed to the deformation window,
// which is opened through the opener when none is open. Before the sequence is freed or
// replaced the deformation window's animation is stopped, or the window closed.
#include <QPointF>
#include <QPointer>
#include <memory>

#include "analysis/group_shapes.h"
#include "drawing/ordination_plot.h"
#include "windows/deformation_link.h"
#include "windows/deformation_view.h"
#include "windows/group_pair_dialog.h"
#include "windows/plot_window.h"
#include "windows/vis_marks.h"

class QLineEdit;
class QMouseEvent;
class QPixmap;
class QToolBar;
class QToolButton;

namespace plexwarp {

class AnalysisState;
class Tmatrix;
class OrdinationPlotOptions;
class PlotOptionsDialog;
class MarkerOverlay;
class TVect;

class OrdinationWindow : public PlotWindow {
  Q_OBJECT
public:
  // Closes the deformation window first.
  ~OrdinationWindow() override;

  void PlotProc(QPainter& painter, int width, int height, bool onScreen) override;
  void ShowOptions() override;
  void Defaults() override;
  // The plot extent of the last drawing; the paint area before the first.
  QSize PictureSize() override;

  bool painted() const { return painted_; }
  const OrdinationPlot& plot() const { return plot_; }
  PlotOptionsDialog* optionsDialog() const { return optionsDialog_; }
  QToolButton* pointsButton() const { return pointsSB_; }
  QToolButton* sequenceButton() const { return sequenceSB_; }
  QLineEdit* visPointEdit() const { return visPointEdit_; }

  // ---- Point picking.
  // The opener of the deformation window; without one the picking works and hands nothing over.
  void SetDeformationOpener(DeformationOpener opener) { link_.SetOpener(std::move(opener)); }
  const DeformationSource& source() const { return source_; }
  // The open deformation window, or null.
  DeformationView* deformationView() const;
  bool VisPoint() const { return visPoint_; }
  bool VisSeq() const { return visSeq_; }
  bool VisDragging() const { return visDragging_; }
  // The current point in plot coordinates, and its pixel in the last drawing.
  QPointF VisPointXY() const { return visPointXY_; }
  QPoint VisPointPixel() const { return visPointPixel_; }
  MarkerOverlay* markerOverlay() const { return overlay_; }
  // Marker radius, pick distance and arrow heads: 5, 6 and 15 pixels in the partial warp
  // window, 7, 8 and 21 in the relative warp window.
  VisMarkLook VisLook() const;
  int PickDistance() const;
  // The typed point (Enter, or leaving the edit after a change): moves the point, or in
  // sequence mode adds a frame. A text without the separator is ignored; a part that is no
  // number is reported and changes nothing.
  void TypedPoint();

  // ---- Group shapes. A click on a group's mean marker in point mode shows the group's mean
  // configuration (group_shapes.h) from the consensus; "Difference of means..." (point mode)
  // the spline from one group's mean to another's; "Sequence of means..." (sequence mode) the
  // frames from one mean to the other. A picked point, a new mode or new axes end them.
  struct GroupShape {
    ShapeChange change;
    double factor = 1;        // the exaggeration: the change times factor
    bool difference = false;  // from one mean to another, else from the consensus to a mean
    QPointF from, to;         // the mean markers' places when shown (to only for a difference)
    QString fromName, toName; // the groups' names when shown, for the caption
  };
  // What point mode shows instead of the picked point; null for the point.
  const GroupShape* groupShape() const { return groupShape_.get(); }
  // The group (0-based) whose mean marker of the last drawing lies nearest to pixel, within the
  // marker's radius or the pick distance; -1 for none.
  int GroupMeanAt(QPoint pixel) const;
  void ShowGroupMean(int group);
  // False, with the error shown, when the groups cannot give the shapes.
  bool ShowMeanDifference(int from, int to);
  bool ShowMeanSequence(int from, int to);
  // Options > "Difference of means..." or "Sequence of means...": the two groups are asked for.
  void AskMeanPair(bool sequence);
  QAction* differenceItem() const { return differenceItem_; }
  QAction* meanSequenceItem() const { return meanSequenceItem_; }
  GroupPairDialog* meanPairDialog() const { return meanPairDialog_; }

protected:
  OrdinationWindow(const QString& objectName, const QString& caption, OrdinationKind kind,
                   AnalysisState& state, OrdinationPlotOptions& options, PlotWindowLinks links,
                   QWidget* parent);

  // The scores of the current axes, one pair per specimen (empty when the results are gone).
  virtual void FillScores(std::vector<double>& x, std::vector<double>& y) = 0;
  virtual PlotOptionsDialog* CreateOptionsDialog() = 0;
  // The title of the printed plot.
  virtual QString PrintTitle() const = 0;
  PrintLayout PrintLayoutOf() const override;
  // Called when the point or sequence button changes (the relative window shows "+" and "-").
  virtual void ModeChanged() {}
  // The scores vector that a point of the plane stands for; null when the results are gone.
  virtual std::unique_ptr<TVect> VisScores(QPointF point) const = 0;
  // Where point mode starts.
  virtual QPointF VisStartPoint() const { return {0, 0}; }

  // The point moves (point mode): the edit shows it, its coefficients are computed and handed
  // over, and the plot repaints.
  void MoveVisPoint(QPointF point);
  // "+" and "-" on a shown group shape: its factor times or divided by 1.1. False (nothing
  // done) when point mode shows the picked point.
  bool ExaggerateGroupShape(bool more);
  // After a warp or axis change: a sequence is discarded, and in point mode the point moves to
  // point (its scores have changed even where it stays).
  void PickingAxesChanged(QPointF point);
  // Frees the sequence after closing the deformation window; sequence mode ends.
  void DiscardSequence();

  // The tool panel; the window adds its own controls before AddToolTail.
  QToolBar* tools() const { return tools_; }
  void AddToolTail();
  // Writes the matrix through the shared save dialog; cancelling writes nothing.
  // The dialog offers TBL and M files.
  void SaveMatrixAs(const Tmatrix* matrix, const QString& title, const QString& initialName);
  // Writes the window's scores with each specimen's identifier and group first, as CSV.
  void SaveScoreTableAs();
  // The menus: File (with the two matrix saves and the scores as CSV), Edit, Options, Help.
  void BuildMenus(const QString& save1, std::function<void()> do1, const QString& save2,
                  std::function<void()> do2, const QString& reportText);

  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  AnalysisState& state_;
  OrdinationPlotOptions& options_;
  OrdinationPlot plot_;

private:
  // After a mode button changed: the mode controls and the plot.
  void ModesChanged();
  void StartPointMode();
  void StartSequenceMode();
  // Both modes off; closeView: the deformation window is closed first (false when it closed
  // itself).
  void EndModes(bool closeView);
  void SetModeButtons(bool points, bool sequence);
  void UpdateModeControls();
  // Appends a frame at point with its coefficients, which become the shown set.
  void AddFrame(QPointF point);
  // The coefficients of point into coefficients; false (with a message for an engine error)
  // when they cannot be computed.
  bool ComputeCoefficients(QPointF point, std::unique_ptr<Txy>& coefficients);
  void HandOver();
  void StopViewAnimation();
  void CloseViewQuietly();
  void ViewClosed();
  void SetPointText(QPointF point);
  // The edit empty: the shown shape is no point of the plane (or nothing is shown).
  void ClearPointText();
  // The caption of a point of the plane, named after the axes shown now.
  QString CaptionOfPoint(QPointF point);
  void DrawPickingMarks(QPainter& painter, int width, int height);
  void PlotMousePress(QMouseEvent* event);
  void PlotMouseMove(QMouseEvent* event);
  void PlotMouseRelease(QMouseEvent* event);
  QPixmap PlotWithoutMarker();
  // Group shapes (ordination_group_shapes.cpp).
  ScoreKind ScoresShown() const;
  void AddGroupShapeItems(QMenu* options);
  void UpdateGroupShapeItems();
  // Point mode without a sequence, the buttons following.
  void EnsurePointMode();
  // The group shape's coefficients at its factor, handed over with its base.
  // On success the window owns the shape; on failure (reported) shape stays the caller's.
  bool ShowGroupShape(std::unique_ptr<GroupShape>& shape);
  void EndGroupShape();
  // The place of group g's mean marker in the last drawing; the origin when it had none.
  QPointF MeanMarkerPlace(int g) const;
  // The name of group g (0-based) of the state's groups; empty for no such group.
  QString GroupName(int g) const;
  void DrawGroupShapeMarks(QPainter& painter);

  QToolBar* tools_;
  QToolButton *pointsSB_, *sequenceSB_;
  QLineEdit* visPointEdit_;
  QAction* visPointAction_ = nullptr;
  QPointer<PlotOptionsDialog> optionsDialog_;
  bool painted_ = false;

  OrdinationKind kind_;
  DeformationSource source_;
  DeformationLink link_;
  bool visPoint_ = false, visSeq_ = false, visDragging_ = false;
  QPointF visPointXY_;
  QPoint visPointPixel_;
  // The edit's text as last set or read, so that leaving an unchanged edit does nothing.
  QString handledText_;
  MarkerOverlay* overlay_ = nullptr;
  std::unique_ptr<GroupShape> groupShape_;
  QAction *differenceItem_ = nullptr, *meanSequenceItem_ = nullptr;
  QPointer<GroupPairDialog> meanPairDialog_;
  // Where the last press in point mode went down (a click on a mean marker under the point).
  QPoint pressPixel_;
};

} // namespace plexwarp
