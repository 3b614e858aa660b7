#include "windows/ordination_window.h"

#include <QCloseEvent>
#include <QFile>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolBar>
#include <QToolButton>
#include <exception>

#include "analysis/analysis_state.h"
#include "analysis/result_output.h"
#include "core/ui_hooks.h"
#include "io/matrix_files.h"
#include "options/ordination_plot_options.h"
#include "services/dialog_folder.h"
#include "services/file_types.h"
#include "services/user_dialogs.h"
#include "services/window_placement.h"
#include "windows/legend_drag.h"
#include "windows/marker_overlay.h"
#include "windows/plot_options_dialog.h"
#include "windows/speed_buttons.h"

namespace plexwarp {

namespace {

// The point edit: room for two coordinates with four decimals, also in a narrow window. The
// width follows the font in use whenever the tool panel is laid out (at any scale factor).
class PointEdit : public QLineEdit {
public:
  using QLineEdit::QLineEdit;
  QSize sizeHint() const override {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QMargins text = textMargins();
    // 4: the line edit's own margin on either side of the text.
    const int width = fontMetrics().horizontalAdvance(QStringLiteral("-00.0000,-00.0000")) + 4 +
                      text.left() + text.right();
    const QSize framed =
        style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, 0), this);
    return {framed.width(), QLineEdit::sizeHint().height()};
  }
  QSize minimumSizeHint() const override { return sizeHint(); }
};

} // namespace

OrdinationWindow::OrdinationWindow(const QString& objectName, const QString& caption,
                                   OrdinationKind kind, AnalysisState& state,
                                   OrdinationPlotOptions& options, PlotWindowLinks links,
                                   QWidget* parent)
    : PlotWindow(objectName, caption, objectName, true, std::move(links), parent), state_(state),
      options_(options), plot_(kind, options), kind_(kind),
      link_(this, source_, [this] { ViewClosed(); }) {
  plotArea()->setObjectName(QStringLiteral("OrdinationPB"));
  WatchOptions(options_);
  tools_ = addToolBar(QStringLiteral("Tools"));
  tools_->setMovable(false);
  tools_->setFloatable(false);
  pointsSB_ =
      SpeedButton(QStringLiteral("Point"), QStringLiteral("PointsSB"),
                  QStringLiteral("Visualize a point in shape space"), true, this, PointModeIcon());
  sequenceSB_ = SpeedButton(QStringLiteral("Sequence"), QStringLiteral("SequenceSB"),
                            QStringLiteral("Visualize a sequence of points in shape space"), true,
                            this, SequenceModeIcon());
  PairModeButtons(
      pointsSB_, sequenceSB_,
      [this](bool points) {
        points ? StartPointMode() : StartSequenceMode();
        ModesChanged();
      },
      [this] {
        EndModes(true);
        ModesChanged();
      });
  visPointEdit_ = new PointEdit(QStringLiteral("0,0"), this);
  visPointEdit_->setObjectName(QStringLiteral("VisPointEdit"));
  visPointEdit_->setToolTip(QStringLiteral("Coordinates of current point"));
  visPointEdit_->installEventFilter(this);
  handledText_ = visPointEdit_->text();
  plotArea()->installEventFilter(this);
  // Installed after the picking: a press on the legend moves it and picks nothing.
  new LegendDrag(
      plotArea(), [this] { return plot_.legendRect(); },
      [this]() -> std::optional<QPointF>& { return plot_.legendPlace; });
  overlay_ = new MarkerOverlay(plotArea());
}

OrdinationWindow::~OrdinationWindow() {
  // The deformation window is this window's child: close it while this window is whole, and
  // make sure its closing reaches nothing here afterwards.
  CloseViewQuietly();
}

void OrdinationWindow::AddToolTail() {
  tools_->addWidget(pointsSB_);
  tools_->addWidget(sequenceSB_);
  // A tool bar raises its buttons only on hover; these stay framed so that they read as
  // buttons and show when they are down.
  pointsSB_->setAutoRaise(false);
  sequenceSB_->setAutoRaise(false);
}

void OrdinationWindow::BuildMenus(const QString& save1, std::function<void()> do1,
                                  const QString& save2, std::function<void()> do2,
                                  const QString& reportText) {
  // A tool bar shows and hides its widgets through their actions.
  visPointAction_ = tools_->addWidget(visPointEdit_);
  visPointAction_->setVisible(false);
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  close->setObjectName(QStringLiteral("CloseBtn"));
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  tools_->addWidget(close);

  QMenu* file = AddFileMenu();
  QMenu* save = file->addMenu(QStringLiteral("Save"));
  save->addAction(save1, this, std::move(do1));
  save->addAction(save2, this, std::move(do2));
  save->addAction(QStringLiteral("Save scores as CSV..."), this, [this] { SaveScoreTableAs(); })
      ->setObjectName(QStringLiteral("SaveScoresCsvMenu"));
  AddFileTail(file, QStringLiteral("eXit"))->setText(reportText);
  AddEditMenu(QStringLiteral("Copy bitmap"), QStringLiteral("Copy metafile"));
  AddGroupShapeItems(AddOptionsMenu());
  AddHelpMenu(QStringLiteral("About"));

  // Wide enough for the whole tool panel as point mode shows it (the point edit and "+"/"-"
  // included), so Close never hides behind the panel's overflow arrow; a stored placement
  // still wins when the window is shown.
  int wanted = 2 * tools_->layout()->contentsMargins().left() + 24;
  for (QAction* action : tools_->actions())
    if (QWidget* widget = tools_->widgetForAction(action))
      wanted += widget->sizeHint().width() + tools_->layout()->spacing();
  if (width() < wanted) resize(wanted, height());
}

void OrdinationWindow::PlotProc(QPainter& painter, int width, int height, bool onScreen) {
  plot_.x.clear();
  plot_.y.clear();
  FillScores(plot_.x, plot_.y);
  // The groups and identifiers are read at every paint, as the scores are.
  plot_.groups = state_.Groups;
  plot_.identifiers = state_.SpecimenLabels;
  plot_.PlotProc(painter, width, height, onScreen);
  if (!onScreen) return;
  UpdateGroupShapeItems();
  if (plot_.drawn()) DrawPickingMarks(painter, width, height);
  painted_ = true;
}

QSize OrdinationWindow::PictureSize() {
  return plot_.drawn() ? plot_.plotExtent() : PlotWindow::PictureSize();
}

PrintLayout OrdinationWindow::PrintLayoutOf() const {
  PrintLayout layout;
  layout.title = PrintTitle();
  layout.backgroundColor = ToTColor(options_.BackgroundColor());
  return layout;
}

void OrdinationWindow::ShowOptions() {
  PresentOptionsDialog(optionsDialog_,
                       [this] {
                         PlotOptionsDialog* dialog = CreateOptionsDialog();
                         KeepWindowPlacement(dialog, dialog->objectName());
                         return dialog;
                       },
                       {});
}

void OrdinationWindow::Defaults() {
  options_.RestoreDefaults();
  if (optionsDialog_) optionsDialog_->Load();
  plotArea()->update();
}

void OrdinationWindow::SaveMatrixAs(const Tmatrix* matrix, const QString& title,
                                    const QString& initialName) {
  if (!matrix) return;
  FileDialogRequest request;
  request.title = title;
  request.types = MatrixFileTypes();
  request.fileName = initialName;
  SaveFileAs(request, [matrix](const std::string& fileName) { SaveMatrix(*matrix, fileName); });
}

void OrdinationWindow::SaveScoreTableAs() {
  const bool relative = kind_ == OrdinationKind::RelativeWarp;
  if (!(relative ? state_.RWScores : state_.WeightMatrix)) return;
  FileDialogRequest request;
  request.title = relative ? QStringLiteral("Save relative warp scores as CSV")
                           : QStringLiteral("Save partial warp scores as CSV");
  request.types = ScoreTableFileTypes();
  request.ProposeName(relative ? QStringLiteral("relative_warp_scores")
                               : QStringLiteral("partial_warp_scores"));
  SaveFileAs(request, [this, relative](const std::string& fileName) {
    WriteScoreTable(state_, relative ? ScoreKind::RelativeWarps : ScoreKind::PartialWarps,
                    fileName);
  });
}

void OrdinationWindow::closeEvent(QCloseEvent* event) {
  EndModes(true);
  SetModeButtons(false, false);
  painted_ = false;
  if (optionsDialog_) optionsDialog_->close();
  if (meanPairDialog_) meanPairDialog_->close();
  PlotWindow::closeEvent(event);
}

} // namespace plexwarp
