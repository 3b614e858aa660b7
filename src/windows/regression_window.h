#pragma once
// The regression window "RegressionWindow": each specimen's regression score against the
// variable of the last shape regression, coloured by group when groups are set, with the fitted
// line (RegressionPlot). Point mode: a click takes the value of the variable under the pointer, or
// the value edit a typed one, and the deformation window shows the grid from the consensus to the
// configuration predicted at that value, captioned "variable = value"; "+" and "-" move the value
// away from or towards the variable's mean by a factor of 1.1. Sequence mode: each click or typed
// value adds the predicted configuration at its value to a sequence that the deformation window
// plays. File > "Save animation..." writes the sweep from the smallest to the largest value. The
// value edit shows the value shown, and nothing when no value is (a sequence without frames).
// The window reads the regression from the state at every paint.
//
// The window owns the coefficient set and the sequence (DeformationSource) as the ordination
// windows do, and stops the deformation window's animation, or closes that window, before it
// frees or replaces the sequence.
#include <QPointer>
#include <memory>
#include <optional>
#include <vector>

#include "drawing/regression_plot.h"
#include "windows/deformation_link.h"
#include "windows/deformation_view.h"
#include "windows/plot_window.h"
#include "windows/vis_marks.h"

class QLineEdit;
class QToolButton;

namespace plexwarp {

// The frames of the sweep that "Save animation..." writes.
inline constexpr int kRegressionSweepFrames = 21;

class AnalysisState;
class PlotOptionsDialog;
class RegressionPlotOptions;

class RegressionWindow : public PlotWindow {
  Q_OBJECT
public:
  RegressionWindow(AnalysisState& state, RegressionPlotOptions& options, PlotWindowLinks links,
                   QWidget* parent = nullptr);
  // Closes the deformation window first.
  ~RegressionWindow() override;

  void PlotProc(QPainter& painter, int width, int height, bool onScreen) override;
  void ShowOptions() override;
  void Defaults() override;
  // The plot extent of the last drawing; the paint area before the first.
  QSize PictureSize() override;

  const RegressionPlot& plot() const { return plot_; }
  PlotOptionsDialog* optionsDialog() const { return optionsDialog_; }
  QToolButton* pointsButton() const { return pointsSB_; }
  QToolButton* sequenceButton() const { return sequenceSB_; }
  QToolButton* plusButton() const { return plusSB_; }
  QToolButton* minusButton() const { return minusSB_; }
  QLineEdit* visValueEdit() const { return visValueEdit_; }
  QAction* saveAnimationItem() const { return saveAnimationItem_; }

  // ---- Picking.
  // The opener of the deformation window; without one the picking works and hands nothing over.
  void SetDeformationOpener(DeformationOpener opener) { link_.SetOpener(std::move(opener)); }
  const DeformationSource& source() const { return source_; }
  // The open deformation window, or null.
  DeformationView* deformationView() const { return link_.view(); }
  bool VisPoint() const { return visPoint_; }
  bool VisSeq() const { return visSeq_; }
  // The value shown in point mode, and the values of the sequence's frames.
  double VisValue() const { return visValue_; }
  std::vector<double> SequenceValues() const;
  // The value of the variable under a pixel of the last drawing; none before a drawing.
  std::optional<double> ValueAtPixel(QPoint pixel) const;
  // Point mode: shows the prediction at value; sequence mode: adds it as a frame.
  void PickValue(double value);
  // "+" and "-" in point mode: the value moves away from (more) or towards the mean by 1.1.
  void Exaggerate(bool more);
  // The typed value (Enter, or leaving the edit after a change): picked as a click picks. An
  // empty text is ignored; a text that is no number is reported and changes nothing.
  void TypedValue();
  // File > "Save animation...": the sweep from the smallest to the largest value becomes the
  // sequence, and the deformation window saves its animation.
  void SaveSweepAnimation();
  // File > Save > "Save scores as CSV...": identifier, group, value and score of each specimen.
  void SaveScoresAsCsv();

protected:
  PrintLayout PrintLayoutOf() const override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildTools();
  void BuildMenus();
  // After a mode button changed: the plus and minus buttons and the plot.
  void ModesChanged();
  void SetModeButtons(bool points, bool sequence);
  void StartPointMode();
  void StartSequenceMode();
  void EndModes();
  // The value edit shows value; ClearValueText leaves it empty.
  void SetValueText(double value);
  void ClearValueText();
  // The caption of the prediction at value: "log centroid size = 5.2".
  QString ValueCaptionOf(double value) const;
  // The coefficients of the prediction at value into coefficients; false (after the message)
  // when they cannot be computed.
  bool ComputeCoefficients(double value, std::unique_ptr<Txy>& coefficients);
  void AddFrame(double value);
  // The point or the sequence to the deformation window, opened when needed.
  void HandOver();
  // The user closed the deformation window: the picking ends with it.
  void ViewClosed();
  VisMarkLook VisLook() const;
  // The place of a value on the fitted line.
  Tcoords LinePoint(double value) const;
  void DrawPickingMarks(QPainter& painter);

  AnalysisState& state_;
  RegressionPlotOptions& options_;
  RegressionPlot plot_;
  QToolButton *pointsSB_, *sequenceSB_, *plusSB_, *minusSB_;
  QAction *plusAction_ = nullptr, *minusAction_ = nullptr;
  QLineEdit* visValueEdit_ = nullptr;
  QAction* visValueAction_ = nullptr;
  // The edit's text as last set or read, so that leaving an unchanged edit does nothing.
  QString handledText_;
  QAction* saveAnimationItem_ = nullptr;
  QPointer<PlotOptionsDialog> optionsDialog_;

  DeformationSource source_;
  DeformationLink link_;
  bool visPoint_ = false, visSeq_ = false;
  double visValue_ = 0;
};

} // namespace plexwarp
