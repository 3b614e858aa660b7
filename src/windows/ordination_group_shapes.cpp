// The group shapes of the ordination windows: a group's mean clicked in point mode, the
// difference of two groups' means exaggerated with "+" and "-", and the sequence from one mean
// to the other, each handed to the deformation window as a picked point is, with a caption that
// names the groups ("female mean", "female → male × 1.21").
#include <QMenu>
#include <QPainter>
#include <exception>

#include "analysis/analysis_state.h"
#include "core/vect.h"
#include "drawing/shape_captions.h"
#include "windows/group_pair_dialog.h"
#include "windows/marker_overlay.h"
#include "windows/ordination_window.h"
#include "windows/plot_options_dialog.h"

namespace plexwarp {

ScoreKind OrdinationWindow::ScoresShown() const {
  return kind_ == OrdinationKind::RelativeWarp ? ScoreKind::RelativeWarps : ScoreKind::PartialWarps;
}

void OrdinationWindow::AddGroupShapeItems(QMenu* options) {
  options->addSeparator();
  differenceItem_ = options->addAction(QStringLiteral("Difference of means..."), this,
                                       [this] { AskMeanPair(false); });
  differenceItem_->setObjectName(QStringLiteral("DifferenceOfMeansMenu"));
  meanSequenceItem_ = options->addAction(QStringLiteral("Sequence of means..."), this,
                                         [this] { AskMeanPair(true); });
  meanSequenceItem_->setObjectName(QStringLiteral("SequenceOfMeansMenu"));
  connect(options, &QMenu::aboutToShow, this, &OrdinationWindow::UpdateGroupShapeItems);
  UpdateGroupShapeItems();
}

void OrdinationWindow::UpdateGroupShapeItems() {
  // Two groups of the plotted specimens, as the last drawing had them.
  const bool can = plot_.groupMeans().size() > 1 && plot_.groups == state_.Groups;
  for (QAction* item : {differenceItem_, meanSequenceItem_})
    if (item) item->setEnabled(can);
  if (meanPairDialog_) meanPairDialog_->SetNames(state_.Groups.names);
}

QPointF OrdinationWindow::MeanMarkerPlace(int g) const {
  const auto& means = plot_.groupMeans();
  if (g < 0 || g >= static_cast<int>(means.size()) || !means[static_cast<size_t>(g)]) return {};
  const Tcoords mean = *means[static_cast<size_t>(g)];
  return {mean.x, mean.y};
}

QString OrdinationWindow::GroupName(int g) const {
  const std::vector<std::string>& names = state_.Groups.names;
  return g >= 0 && g < static_cast<int>(names.size())
             ? QString::fromStdString(names[static_cast<size_t>(g)])
             : QString();
}

int OrdinationWindow::GroupMeanAt(QPoint pixel) const {
  const int radius = plot_.groupMeanRadius();
  // The means of groups that have changed since the drawing are not where it put them.
  if (radius <= 0 || !plot_.drawn() || plot_.groups != state_.Groups) return -1;
  const int reach = std::max(radius, PickDistance());
  int nearest = -1, nearestSquare = reach * reach + 1;
  const auto& means = plot_.groupMeans();
  for (size_t g = 0; g < means.size(); ++g) {
    if (!means[g]) continue;
    const auto place = DataToPixel(plot_.scale(), means[g]->x, means[g]->y);
    if (!place) continue;
    const QPoint d = *place - pixel;
    const int square = d.x() * d.x() + d.y() * d.y();
    if (square < nearestSquare) {
      nearest = static_cast<int>(g);
      nearestSquare = square;
    }
  }
  return nearest;
}

void OrdinationWindow::EnsurePointMode() {
  if (visPoint_) return;
  // The animation reads the frames: it stops before they go.
  StopViewAnimation();
  source_.ResetSequence(false);
  visSeq_ = false;
  visPoint_ = true;
  SetModeButtons(true, false);
}

void OrdinationWindow::EndGroupShape() {
  groupShape_.reset();
  source_.VisBase.reset();
}

bool OrdinationWindow::ShowGroupShape(std::unique_ptr<GroupShape>& shape) {
  std::unique_ptr<Txy> coefficients;
  try {
    ChangeCoefficients(shape->change, shape->factor, coefficients);
  } catch (const std::exception& error) {
    ShowCommandError(QString::fromStdString(error.what()));
    return false;
  }
  groupShape_ = std::move(shape);
  source_.VisCoefficients = std::move(coefficients);
  const GroupShape& shown = *groupShape_;
  if (shown.difference) {
    source_.VisCaption = DifferenceCaption(shown.fromName, shown.toName, shown.factor);
    shown.change.from->CopyTo(source_.VisBase);
    // The change between two means is no point of the plane.
    ClearPointText();
  } else {
    source_.VisCaption = MeanCaption(shown.fromName, shown.factor);
    // The point marker goes onto the mean, exaggerated as a point would be.
    source_.VisBase.reset();
    visPointXY_ = groupShape_->from * groupShape_->factor;
    if (const auto pixel = DataToPixel(plot_.scale(), visPointXY_.x(), visPointXY_.y()))
      visPointPixel_ = *pixel;
    SetPointText(visPointXY_);
  }
  HandOver();
  plotArea()->update();
  return true;
}

void OrdinationWindow::ShowGroupMean(int group) {
  if (!visPoint_) return;
  auto shape = std::make_unique<GroupShape>();
  try {
    shape->change = GroupMeanChange(state_, ScoresShown(), group);
  } catch (const std::exception& error) {
    ShowCommandError(QString::fromStdString(error.what()));
    return;
  }
  shape->from = MeanMarkerPlace(group);
  shape->fromName = GroupName(group);
  ShowGroupShape(shape);
}

bool OrdinationWindow::ShowMeanDifference(int from, int to) {
  auto shape = std::make_unique<GroupShape>();
  try {
    shape->change = GroupMeanDifference(state_, ScoresShown(), from, to);
  } catch (const std::exception& error) {
    ShowCommandError(QString::fromStdString(error.what()));
    return false;
  }
  shape->difference = true;
  shape->from = MeanMarkerPlace(from);
  shape->to = MeanMarkerPlace(to);
  shape->fromName = GroupName(from);
  shape->toName = GroupName(to);
  EnsurePointMode();
  return ShowGroupShape(shape);
}

bool OrdinationWindow::ExaggerateGroupShape(bool more) {
  if (!groupShape_ || !visPoint_) return false;
  std::unique_ptr<GroupShape> shape = std::move(groupShape_);
  const double factor = shape->factor;
  shape->factor = more ? factor * 1.1 : factor / 1.1;
  if (!ShowGroupShape(shape)) {
    shape->factor = factor;
    groupShape_ = std::move(shape);
  }
  return true;
}

bool OrdinationWindow::ShowMeanSequence(int from, int to) {
  std::vector<std::unique_ptr<Txy>> coefficients;
  try {
    coefficients = GroupMeanSequence(state_, ScoresShown(), from, to, kMeanSequenceFrames);
  } catch (const std::exception& error) {
    ShowCommandError(QString::fromStdString(error.what()));
    return false;
  }
  // The animation reads the frames: it stops before they are replaced.
  StopViewAnimation();
  EndGroupShape();
  visDragging_ = false;
  overlay_->End();
  visPoint_ = false;
  visSeq_ = true;
  SetModeButtons(false, true);
  const QPointF a = MeanMarkerPlace(from), b = MeanMarkerPlace(to);
  auto frames = std::make_unique<TVisSeqList>();
  const int n = static_cast<int>(coefficients.size());
  for (int k = 0; k < n; ++k) {
    const double t = static_cast<double>(k) / (n - 1);
    auto frame = std::make_unique<TVisFrame>(state_.Reference->nLM());
    frame->XY = {(1 - t) * a.x() + t * b.x(), (1 - t) * a.y() + t * b.y()};
    frame->Coeff = std::move(coefficients[static_cast<size_t>(k)]);
    frame->ok = true;
    frames->Add(std::move(frame));
  }
  source_.ResetSequence(false);
  source_.VisSequence = std::move(frames);
  source_.SequenceIsPath = true;
  source_.FrameCaptions.assign(static_cast<size_t>(n),
                               DifferenceCaption(GroupName(from), GroupName(to), 1));
  // At rest the window shows the first mean; Play runs to the second.
  (*source_.VisSequence)[0].Coeff->CopyTo(source_.VisCoefficients);
  source_.VisCaption = source_.FrameCaption(0);
  visPointXY_ = a;
  SetPointText(a);
  HandOver();
  if (DeformationView* view = deformationView()) view->SetSeqLabel(QStringLiteral("Seq. #1"));
  plotArea()->update();
  return true;
}

void OrdinationWindow::AskMeanPair(bool sequence) {
  UpdateGroupShapeItems();
  if (!differenceItem_ || !differenceItem_->isEnabled()) return;
  if (meanPairDialog_) meanPairDialog_->close();
  auto* dialog = new GroupPairDialog(
      sequence ? QStringLiteral("Sequence of means") : QStringLiteral("Difference of means"), this);
  dialog->SetNames(state_.Groups.names);
  dialog->SetChosen([this, sequence](const QString& fromName, const QString& toName) {
    // The groups are found by name: they may have changed while the dialog was open.
    const int from = state_.Groups.IndexOf(fromName.toStdString());
    const int to = state_.Groups.IndexOf(toName.toStdString());
    if (from < 0 || to < 0 || from == to) {
      ShowCommandError(QStringLiteral("The groups have changed: choose the two groups again."));
      return false;
    }
    return sequence ? ShowMeanSequence(from, to) : ShowMeanDifference(from, to);
  });
  meanPairDialog_ = dialog;
  dialog->open();
}

void OrdinationWindow::DrawGroupShapeMarks(QPainter& painter) {
  // An arrow from the first mean to the second.
  DrawVisSequence(painter, plot_.scale(), VisLook(),
                  {Tcoords{groupShape_->from.x(), groupShape_->from.y()},
                   Tcoords{groupShape_->to.x(), groupShape_->to.y()}});
}

} // namespace plexwarp
