// The point picking of the ordination windows: the two modes, the mouse and the typed point,
// the marks on the screen, and the hand-over to the deformation window with the caption of what
// it shows. The point edit shows the point shown, or nothing when the shape shown is no point.
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolButton>
#include <cstdlib>
#include <exception>

#include "analysis/analysis_state.h"
#include "analysis/shape_from_scores.h"
#include "analysis/spline_map.h"
#include "core/number_format.h"
#include "drawing/plot_look.h"
#include "drawing/shape_captions.h"
#include "options/ordination_plot_options.h"
#include "windows/marker_overlay.h"
#include "windows/ordination_window.h"
#include "windows/plot_options_dialog.h"
#include "windows/vis_picking.h"

namespace plexwarp {

VisMarkLook OrdinationWindow::VisLook() const {
  VisMarkLook look;
  look.color = ToTColor(options_.VisPointColor());
  const bool relative = kind_ == OrdinationKind::RelativeWarp;
  look.radius = relative ? 7 : 5;
  look.penWidth = relative ? 2 : 1;
  look.maxHead = relative ? 21.0 : 15.0;
  look.labels = MarkerLookOf(options_);
  return look;
}

int OrdinationWindow::PickDistance() const {
  return kind_ == OrdinationKind::RelativeWarp ? 8 : 6;
}

DeformationView* OrdinationWindow::deformationView() const {
  return link_.view();
}

// ---- Modes

void OrdinationWindow::ModesChanged() {
  UpdateModeControls();
  plotArea()->update();
}

void OrdinationWindow::SetModeButtons(bool points, bool sequence) {
  const QSignalBlocker blockPoints(pointsSB_);
  const QSignalBlocker blockSequence(sequenceSB_);
  pointsSB_->setChecked(points);
  sequenceSB_->setChecked(sequence);
  UpdateModeControls();
}

void OrdinationWindow::UpdateModeControls() {
  if (visPointAction_) visPointAction_->setVisible(visPoint_ || visSeq_);
  ModeChanged();
}

void OrdinationWindow::StartPointMode() {
  // The animation reads the frames: it stops before they go.
  StopViewAnimation();
  source_.ResetSequence(false);
  visSeq_ = false;
  visPoint_ = true;
  MoveVisPoint(VisStartPoint());
}

void OrdinationWindow::StartSequenceMode() {
  StopViewAnimation();
  EndGroupShape();
  source_.ResetSequence(true);
  visPoint_ = false;
  visSeq_ = true;
  // No frame yet: the deformation window shows the undeformed grid, with no caption.
  if (state_.Reference) IdentityCoefficients(state_.Reference->nLM(), source_.VisCoefficients);
  source_.VisCaption.clear();
  ClearPointText();
  HandOver();
}

void OrdinationWindow::EndModes(bool closeView) {
  visPoint_ = visSeq_ = false;
  visDragging_ = false;
  overlay_->End();
  EndGroupShape();
  if (closeView) CloseViewQuietly();
  source_.ResetSequence(false);
  source_.VisCaption.clear();
  ClearPointText();
}

void OrdinationWindow::DiscardSequence() {
  if (!visSeq_) return;
  CloseViewQuietly();
  source_.ResetSequence(false);
  source_.VisCaption.clear();
  ClearPointText();
  visSeq_ = false;
  SetModeButtons(pointsSB_->isChecked(), false);
  plotArea()->update();
}

void OrdinationWindow::PickingAxesChanged(QPointF point) {
  DiscardSequence();
  if (visPoint_)
    MoveVisPoint(point);
  else
    visPointXY_ = point;
}

// ---- The deformation window

void OrdinationWindow::HandOver() {
  if (visPoint_ || visSeq_) link_.HandOver(visPoint_);
}

void OrdinationWindow::StopViewAnimation() {
  link_.StopAnimation();
}

void OrdinationWindow::CloseViewQuietly() {
  link_.CloseQuietly();
}

void OrdinationWindow::ViewClosed() {
  // The user closed the deformation window: the picking ends with it.
  EndModes(false);
  SetModeButtons(false, false);
  plotArea()->update();
}

// ---- The point and the frames

bool OrdinationWindow::ComputeCoefficients(QPointF point, std::unique_ptr<Txy>& coefficients) {
  try {
    const std::unique_ptr<TVect> scores = VisScores(point);
    return scores && CoefficientsForScores(state_, *scores, coefficients);
  } catch (const std::exception& error) {
    ShowCommandError(QString::fromStdString(error.what()));
    return false;
  }
}

void OrdinationWindow::SetPointText(QPointF point) {
  ShowEditText(*visPointEdit_, FormatVisPoint(point), handledText_);
}

void OrdinationWindow::ClearPointText() {
  ShowEditText(*visPointEdit_, QString(), handledText_);
}

QString OrdinationWindow::CaptionOfPoint(QPointF point) {
  // The axes as the next drawing titles them: a change of axes moves the point before the
  // repaint that shows the new axes.
  std::vector<double> x, y;
  FillScores(x, y);
  return PointCaption(AxisName(plot_.xTitle), AxisName(plot_.yTitle), point);
}

void OrdinationWindow::MoveVisPoint(QPointF point) {
  // The picked point takes the place of a group shape.
  EndGroupShape();
  visPointXY_ = point;
  if (const auto pixel = DataToPixel(plot_.scale(), point.x(), point.y())) visPointPixel_ = *pixel;
  SetPointText(point);
  if (ComputeCoefficients(point, source_.VisCoefficients)) {
    source_.VisCaption = CaptionOfPoint(point);
    HandOver();
  }
  plotArea()->update();
}

void OrdinationWindow::AddFrame(QPointF point) {
  if (!state_.Reference) return;
  auto frame = std::make_unique<TVisFrame>(state_.Reference->nLM());
  frame->XY = {point.x(), point.y()};
  if (!ComputeCoefficients(point, frame->Coeff)) return;
  frame->ok = true;
  // A running animation copies frames into the shown set: it stops before the list grows.
  StopViewAnimation();
  EndGroupShape();
  if (!source_.VisSequence) source_.ResetSequence(true);
  // A frame picked after a path of means: the frames are shown one by one from now on.
  source_.SequenceIsPath = false;
  const TVisFrame& added = source_.VisSequence->Add(std::move(frame));
  added.Coeff->CopyTo(source_.VisCoefficients);
  source_.FrameCaptions.push_back(CaptionOfPoint(point));
  source_.VisCaption = source_.FrameCaption(source_.VisSequence->Count() - 1);
  visPointXY_ = point;
  SetPointText(point);
  HandOver();
  if (DeformationView* view = deformationView())
    view->SetSeqLabel(QStringLiteral("Seq. #%1").arg(source_.VisSequence->Count()));
  plotArea()->update();
}

void OrdinationWindow::TypedPoint() {
  handledText_ = visPointEdit_->text();
  if (!visPoint_ && !visSeq_) return;
  const ParsedVisPoint typed = ParseVisPoint(visPointEdit_->text());
  if (!typed.point) {
    if (!typed.error.isEmpty()) ShowCommandError(typed.error);
    return;
  }
  if (visSeq_) {
    AddFrame(*typed.point);
    return;
  }
  MoveVisPoint(*typed.point);
  if (kind_ == OrdinationKind::RelativeWarp)
    if (DeformationView* view = deformationView()) view->RepaintPlot();
}

// ---- Screen marks

void OrdinationWindow::DrawPickingMarks(QPainter& painter, int width, int height) {
  const VisMarkLook look = VisLook();
  if (visPoint_ && groupShape_ && groupShape_->difference) {
    DrawGroupShapeMarks(painter);
  } else if (visPoint_) {
    if (const auto pixel = DataToPixel(plot_.scale(), visPointXY_.x(), visPointXY_.y()))
      visPointPixel_ = *pixel;
    // A marker dragged outside the plot area is not drawn; its point is used all the same.
    const bool inside = visPointPixel_.x() >= 0 && visPointPixel_.x() < width &&
                        visPointPixel_.y() >= 0 && visPointPixel_.y() < height;
    if (inside && !visDragging_) DrawVisMarker(painter, look, visPointPixel_);
  }
  if (visSeq_ && source_.VisSequence) {
    std::vector<Tcoords> frames;
    for (const auto& frame : *source_.VisSequence)
      frames.push_back(frame->XY);
    // The sequence of means is a path of many frames: drawn as one line with its ends marked.
    if (source_.SequenceIsPath)
      DrawVisPath(painter, plot_.scale(), look, frames);
    else
      DrawVisSequence(painter, plot_.scale(), look, frames);
  }
}

// ---- Mouse and keys

bool OrdinationWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == visPointEdit_) {
    if (HandleEditEntry(*event, visPointEdit_->text() != handledText_, [this] { TypedPoint(); }))
      return true;
  } else if (watched == plotArea()) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
      PlotMousePress(static_cast<QMouseEvent*>(event));
      break;
    case QEvent::MouseMove:
      PlotMouseMove(static_cast<QMouseEvent*>(event));
      break;
    case QEvent::MouseButtonRelease:
      PlotMouseRelease(static_cast<QMouseEvent*>(event));
      break;
    default:
      break;
    }
  }
  return PlotWindow::eventFilter(watched, event);
}

QPixmap OrdinationWindow::PlotWithoutMarker() {
  const qreal ratio = plotArea()->devicePixelRatioF();
  QPixmap pixmap(plotArea()->size() * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(plotArea()->palette().color(plotArea()->backgroundRole()));
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // Off screen the plot has no picking marks, which is what the overlay needs below the marker.
  PlotProc(painter, plotArea()->width(), plotArea()->height(), false);
  return pixmap;
}

void OrdinationWindow::PlotMousePress(QMouseEvent* event) {
  if (event->button() == Qt::RightButton || !plot_.drawn()) return;
  const QPoint at = event->position().toPoint();
  pressPixel_ = at;
  if (!visPoint_) return;
  // A difference of means has no point marker to drag.
  if (groupShape_ && groupShape_->difference) return;
  visDragging_ = std::abs(at.x() - visPointPixel_.x()) + std::abs(at.y() - visPointPixel_.y()) <=
                 PickDistance();
  if (visDragging_) overlay_->Begin(PlotWithoutMarker(), VisLook(), visPointPixel_);
}

void OrdinationWindow::PlotMouseMove(QMouseEvent* event) {
  if (!visDragging_) return;
  visPointPixel_ = event->position().toPoint();
  visPointXY_ = PixelToData(plot_.scale(), visPointPixel_);
  SetPointText(visPointXY_);
  overlay_->MoveMarker(visPointPixel_);
}

void OrdinationWindow::PlotMouseRelease(QMouseEvent* event) {
  if (event->button() == Qt::RightButton || !plot_.drawn()) return;
  const QPoint at = event->position().toPoint();
  if (visPoint_) {
    if (DeformationView* view = deformationView()) view->SetSeqLabel(QStringLiteral(" "));
    // A click (no drag) on a group's mean marker shows the group's mean, also when the point's
    // marker lies on it.
    const int mean = (at - pressPixel_).manhattanLength() <= 2 ? GroupMeanAt(at) : -1;
    if (mean >= 0) {
      if (visDragging_) overlay_->End();
      visDragging_ = false;
      ShowGroupMean(mean);
      return;
    }
    if (!visDragging_) return;
    visDragging_ = false;
    overlay_->End();
    MoveVisPoint(PixelToData(plot_.scale(), at));
    visPointPixel_ = at;
  } else if (visSeq_) {
    visPointPixel_ = at;
    AddFrame(PixelToData(plot_.scale(), at));
  } else if (const int mean = (at - pressPixel_).manhattanLength() <= 2 ? GroupMeanAt(at) : -1;
             mean >= 0) {
    // Outside the picking modes a click on a mean shows nothing: the status line says how.
    statusBar()->showMessage(
        QStringLiteral("The mean of %1: press Point, then click the mean to see its shape.")
            .arg(QString::fromStdString(state_.Groups.names[static_cast<size_t>(mean)])),
        10000);
  }
}

} // namespace plexwarp
