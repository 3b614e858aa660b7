/*
 * Builds and runs the options form that the partial warp and relative warp windows share, on a
 * GridPlotOptions. The constructor lays out the points, grid, curves, background, sequence and
 * links groups, then loads the form. LoadForm copies the options into the controls. StoreForm
 * checks the delay first, then writes every control back. The rescale callback tells the owning
 * window that it needs a new scale: a partial warp window gets it on each margin change, a
 * relative warp window on each Apply. An event filter limits the delay field to digits.
 */
#include "windows/deformation_options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "core/exception.h"
#include "core/number_format.h"
#include "options/grid_plot_options.h"
#include "options/int_range.h"
#include "options/plot_options.h"
#include "services/window_placement.h"

namespace plexwarp {

namespace {

// The object name also serves as the key under which KeepWindowPlacement keeps the dialog's place.
QString NameOf(DeformationKind kind) {
  return kind == DeformationKind::PartialWarp ? QStringLiteral("PartialWarpVisOpF")
                                              : QStringLiteral("RelativeWarpVisOpF");
}

QString CaptionOf(DeformationKind kind) {
  return kind == DeformationKind::PartialWarp
             ? QStringLiteral("Partial warp visualization plot options")
             : QStringLiteral("Relative warp visualization plot options");
}

} // namespace

DeformationOptionsDialog::DeformationOptionsDialog(DeformationKind kind, GridPlotOptions& options,
                                                   std::function<void()> rescale, QWidget* owner)
    : PlotOptionsDialog(options, NameOf(kind), CaptionOf(kind), owner), kind_(kind), grid_(options),
      rescale_(std::move(rescale)) {
  BuildPoints();
  BuildGrid();
  BuildOthers();
  // Only the relative warp dialog gives its buttons tooltips.
  if (kind_ == DeformationKind::RelativeWarp) {
    okButton()->setToolTip(QStringLiteral("Apply changes and exit"));
    cancelButton()->setToolTip(QStringLiteral("Cancel, do not save changes"));
    applyButton()->setToolTip(QStringLiteral("Apply changes to plot"));
  } else {
    // A new margin needs a new scale for the vectors display.
    for (QSpinBox* margin : {points_.xMargSpin, points_.yMargSpin})
      connect(margin, &QSpinBox::valueChanged, this, [this] {
        if (rescale_) rescale_();
      });
  }
  // Load runs after every control exists, because LoadForm writes to all of them.
  Load();
  KeepWindowPlacement(this, objectName());
}

void DeformationOptionsDialog::BuildPoints() {
  PointGroupTexts texts;
  texts.xMarginHint = QStringLiteral("X margin around plot");
  texts.yMarginHint = QStringLiteral("Y margin around plot");
  texts.minMargin = 1;
  texts.maxRadius = 20;
  texts.radiusHint = QStringLiteral("Radius of landmark points");
  texts.colorButtonName = QStringLiteral("Button1");
  texts.labelCaption = QStringLiteral("Label?");
  texts.sizeCaption = QStringLiteral("Size:");
  texts.fillCaption = QStringLiteral("Fill?");
  points_ = AddMarginsAndPoints(texts);
}

void DeformationOptionsDialog::BuildGrid() {
  QGridLayout* g;
  AddGroup(QStringLiteral("Grids"), 0, 1, g);
  gridPen_ = AddPenControls(
      g, 0,
      {QStringLiteral("Width"), QStringLiteral("GridSpin"),
       kind_ == DeformationKind::RelativeWarp ? QStringLiteral("Width of grid lines") : QString(),
       QStringLiteral("GridStyleCombo"), QStringLiteral("Style of grid lines"),
       QStringLiteral("Button4"), QString()},
      GridPlotOptions::kLineWidthRange, true);
  // X and Y grid line counts both range from 2 to 20.
  nXSpin_ = AddSpin(g, 3, QStringLiteral("X"), QStringLiteral("nXSpin"),
                    QStringLiteral("No. of X grid lines"), 2, 20);
  nYSpin_ = AddSpin(g, 4, QStringLiteral("Y"), QStringLiteral("nYSpin"),
                    QStringLiteral("No. of Y grid lines"), 2, 20);
  squareCheck_ = AddCheck(g, 5, QStringLiteral("Square"), QStringLiteral("SquareCheck"), QString());
}

void DeformationOptionsDialog::BuildOthers() {
  QGridLayout* g;
  curvesBox_ = AddGroup(QStringLiteral("Curves"), 1, 1, g);
  curvesBox_->setObjectName(QStringLiteral("CurvesBox"));
  curvePen_ =
      AddPenControls(g, 0,
                     {QStringLiteral("Width"), QStringLiteral("WidthSpin"),
                      QStringLiteral("Width of lines for curves"),
                      QStringLiteral("CurveStyleCombo"), QStringLiteral("Style of curve lines"),
                      QStringLiteral("Button2"), QStringLiteral("Color of curves")},
                     GridPlotOptions::kLineWidthRange, true);

  AddGroup(QStringLiteral("Background"), 2, 0, g);
  backgroundColorBtn_ = AddColor(g, 0, QStringLiteral("Color"), QStringLiteral("Button3"),
                                 QStringLiteral("Color of background"));

  AddGroup(QStringLiteral("Sequence"), 2, 1, g);
  seqDelayEdit_ = new QLineEdit(this);
  seqDelayEdit_->setObjectName(QStringLiteral("SeqDelayEdit"));
  seqDelayEdit_->setToolTip(QStringLiteral("Delay (in milliseconds) between frames"));
  seqDelayEdit_->installEventFilter(this);
  g->addWidget(new QLabel(QStringLiteral("Delay"), this), 0, 0);
  g->addWidget(seqDelayEdit_, 0, 1);

  // The links group is only enabled or disabled by VisOpSetup; unlike curves, it is never hidden.
  linksBox_ = AddGroup(QStringLiteral("Links"), 0, 2, g);
  linksBox_->setObjectName(QStringLiteral("LinksBox"));
  linksPen_ =
      AddPenControls(g, 0,
                     {QStringLiteral("Width"), QStringLiteral("LinksWidthSpin"),
                      QStringLiteral("Width of lines for links"), QStringLiteral("LinksStyleCombo"),
                      kind_ == DeformationKind::PartialWarp ? QStringLiteral("Style of curve lines")
                                                            : QStringLiteral("Style of link lines"),
                      QStringLiteral("LinksColorBtn"), QStringLiteral("Color of links")},
                     GridPlotOptions::kLineWidthRange);
}

bool DeformationOptionsDialog::eventFilter(QObject* watched, QEvent* event) {
  // The delay takes the keys 0 to 9 only; every other key that would edit the text (backspace
  // and delete included) is dropped. Keys that move the focus still work.
  if (watched == seqDelayEdit_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Tab and Backtab carry text ("\t"), so without this line the edits test below would swallow
    // them and trap the focus.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;
    const QString text = key->text();
    const bool digit =
        text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9');
    // A key counts as an edit when it types text or is Backspace, Delete, Paste or Cut. Arrow keys
    // type no text, so they still move the cursor.
    const bool edits = !text.isEmpty() || key->key() == Qt::Key_Backspace ||
                       key->key() == Qt::Key_Delete || key->matches(QKeySequence::Paste) ||
                       key->matches(QKeySequence::Cut);
    if (edits && !digit) return true;
  }
  return PlotOptionsDialog::eventFilter(watched, event);
}

void DeformationOptionsDialog::VisOpSetup(bool hasCurves, bool hasLinks) {
  // The form is loaded before the groups are shown or enabled, so a group that appears shows
  // current values.
  Load();
  curvesBox_->setVisible(hasCurves);
  // A hidden curves group is also disabled.
  curvesBox_->setEnabled(hasCurves);
  linksBox_->setEnabled(hasLinks);
}

void DeformationOptionsDialog::LoadForm() {
  points_.xMargSpin->setValue(grid_.xMargin());
  LoadPointControls(points_);
  LoadPen(gridPen_, grid_.Grid());
  nXSpin_->setValue(grid_.nX());
  nYSpin_->setValue(grid_.nY());
  squareCheck_->setChecked(grid_.SquareGrid());
  LoadPen(curvePen_, grid_.Curve());
  backgroundColorBtn_->setColor(grid_.BackgroundColor());
  seqDelayEdit_->setText(QString::number(grid_.SeqDelay()));
  LoadPen(linksPen_, grid_.Links());
}

int DeformationOptionsDialog::CheckedSeqDelay() const {
  const IntRange range = GridPlotOptions::kSeqDelayRange;
  const QString text = seqDelayEdit_->text().trimmed();
  // At most nine digits keep toInt within int; 999999999 is the largest such text. An empty or
  // all-space field fails here.
  bool ok = !text.isEmpty() && text.size() <= 9;
  for (const QChar c : text)
    ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
  // For example, " 0250 " trims to "0250", which passes the digit test and becomes 250. It is then
  // checked against kSeqDelayRange.
  const int value = ok ? text.toInt() : 0;
  // Non-digit text, empty text and out-of-range numbers all give the same message, which quotes
  // the trimmed text.
  if (!ok || value < range.min || value > range.max)
    throw ElmkException(Format("Delay (in milliseconds) between frames: \"%s\" is not a whole "
                               "number from %d to %d.",
                               {text.toStdString(), range.min, range.max}));
  return value;
}

void DeformationOptionsDialog::StoreForm() {
  // Every field is checked before the first is written: a refused Apply changes nothing.
  const int seqDelay = CheckedSeqDelay();
  grid_.setXMargin(points_.xMargSpin->value());
  StorePointControls(points_);
  grid_.setSeqDelay(seqDelay);
  grid_.setNX(nXSpin_->value());
  grid_.setNY(nYSpin_->value());
  grid_.setSquareGrid(squareCheck_->isChecked());
  grid_.setBackgroundColor(backgroundColorBtn_->color());
  // StoredPen gets the current pen along with the controls.
  grid_.setCurve(StoredPen(curvePen_, grid_.Curve()));
  grid_.setGrid(StoredPen(gridPen_, grid_.Grid()));
  grid_.setLinks(StoredPen(linksPen_, grid_.Links()));
  // The partial warp dialog has already rescaled on each margin change, so only the relative warp
  // dialog rescales on Apply.
  if (kind_ == DeformationKind::RelativeWarp && rescale_) rescale_();
}

} // namespace plexwarp
