/*
 * Defines both the consensus options dialog and the consensus window in one unit. The dialog lays
 * out groups for margins and points, arrows, background and links, and moves values between them
 * and a ConsensusPlotOptions through LoadForm and StoreForm. The window builds its menus and
 * Options check items and draws through its ConsensusPlot. It creates the options dialog on the
 * first request and reuses it while open, and it writes the consensus itself: it asks for a name,
 * writes under a busy cursor, remembers the folder and reports a thrown error.
 */
#include "windows/consensus_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <exception>

#include "analysis/analysis_state.h"
#include "analysis/result_output.h"
#include "core/number_format.h"
#include "core/ui_hooks.h"
#include "drawing/plot_surround.h"
#include "options/plot_options.h"
#include "services/dialog_folder.h"
#include "services/user_dialogs.h"

namespace plexwarp {

ConsensusOptionsDialog::ConsensusOptionsDialog(ConsensusPlotOptions& options, bool linksEnabled,
                                               QWidget* owner)
    : PlotOptionsDialog(options, QStringLiteral("ConsensusOpF"),
                        QStringLiteral("Consensus plot options"), owner),
      consen_(options) {
  points_ = AddMarginsAndPoints(QStringLiteral("X margin around plot"),
                                QStringLiteral("Y margin around plot"), 0,
                                QStringLiteral("PointColorBtn"));
  // Each AddGroup call points g at that group's grid, which is then reused for the next group.
  QGridLayout* g;
  AddGroup(QStringLiteral("Arrows"), 0, 1, g);
  // The maximum length sits between the style and the colour of the arrows.
  arrowPen_.width = AddSpin(
      g, 0, QStringLiteral("Width"), QStringLiteral("WidthSpin"), QStringLiteral("Width of arrows"),
      ConsensusPlotOptions::kArrowWidthRange.min, ConsensusPlotOptions::kArrowWidthRange.max);
  arrowPen_.style = AddStyleCombo(g, 1, QStringLiteral("Style"), QStringLiteral("ArrowStyleCombo"),
                                  QStringLiteral("Line style"));
  arrowPen_.wideIsSolid = true;
  maxArrowEdit_ = new QLineEdit(this);
  maxArrowEdit_->setObjectName(QStringLiteral("MaxArrowEdit"));
  maxArrowEdit_->setToolTip(QStringLiteral("Maximum length of arrowhead"));
  g->addWidget(new QLabel(QStringLiteral("Max length"), this), 2, 0);
  g->addWidget(maxArrowEdit_, 2, 1);
  arrowPen_.color = AddColor(g, 3, QStringLiteral("Color"), QStringLiteral("ArrowColorBtn"),
                             QStringLiteral("Color of arrow"));
  LinkWidthToStyle(arrowPen_.width, arrowPen_.style);

  AddGroup(QStringLiteral("Background"), 2, 0, g);
  backgroundColorBtn_ =
      AddColor(g, 0, QStringLiteral("Color"), QStringLiteral("BackgroundColorBtn"),
               QStringLiteral("Background color"));

  QGroupBox* links = AddGroup(QStringLiteral("Links"), 1, 1, g);
  linksPen_ =
      AddPenControls(g, 0,
                     {QStringLiteral("Width"), QStringLiteral("LinksWidthSpin"),
                      QStringLiteral("Width of lines for links"), QStringLiteral("LinksStyleCombo"),
                      QStringLiteral("Style of link lines"), QStringLiteral("LinksColorBtn"),
                      QStringLiteral("Color of links")},
                     ConsensusPlotOptions::kLineWidthRange);
  // The links controls are always built, loaded and stored; only whether the user can reach them
  // depends on linksEnabled.
  links->setEnabled(linksEnabled);
  Load();
}

void ConsensusOptionsDialog::LoadForm() {
  points_.xMargSpin->setValue(consen_.xMargin());
  LoadPointControls(points_);
  LoadPen(arrowPen_, consen_.Arrow());
  // The maximum arrow proportion is shown with two decimals in a free text field, which StoreForm
  // parses back.
  maxArrowEdit_->setText(QString::fromStdString(Format("%5.2f", {consen_.MaxArrowProp()})));
  backgroundColorBtn_->setColor(consen_.BackgroundColor());
  LoadPen(linksPen_, consen_.Links());
}

void ConsensusOptionsDialog::StoreForm() {
  consen_.setXMargin(points_.xMargSpin->value());
  StorePointControls(points_);
  consen_.setArrow(StoredPen(arrowPen_, consen_.Arrow()));
  consen_.setBackgroundColor(backgroundColorBtn_->color());
  // The links pen is taken from its controls even while the group is disabled.
  consen_.setLinks(StoredPen(linksPen_, consen_.Links()));
  // Last, as the conversion may fail: the values above are taken over all the same.
  consen_.setMaxArrowProp(ParseDouble(maxArrowEdit_->text().trimmed().toStdString()));
}

ConsensusPlotWindow::ConsensusPlotWindow(AnalysisState& state, ConsensusPlotOptions& options,
                                         PlotWindowLinks links, QWidget* parent)
    : PlotWindow(QStringLiteral("ConsensusF"), QStringLiteral("Consensus"),
                 QStringLiteral("ConsensusF"), false, std::move(links), parent),
      state_(state), options_(options), plot_(state, options) {
  WatchOptions(options_);
  QMenu* file = AddFileMenu();
  QMenu* save = file->addMenu(QStringLiteral("Save"));
  save->addAction(QStringLiteral("Save consensus..."), this, &ConsensusPlotWindow::SaveConsensus);
  save->addAction(QStringLiteral("Save aligned..."), this, &ConsensusPlotWindow::SaveAligned)
      ->setEnabled(static_cast<bool>(links_.saveAligned));
  AddFileTail(file, QStringLiteral("eXit"));
  AddEditMenu(QStringLiteral("Copy as bitmap"), QStringLiteral("Copy as metafile"));
  QMenu* menu = AddOptionsMenu();
  pointsItem_ = AddCheckItem(menu, QStringLiteral("Points"), &ConsensusShow::Points);
  vectorsItem_ = AddCheckItem(menu, QStringLiteral("Vectors"), &ConsensusShow::Vectors);
  showLinksItem_ = AddCheckItem(menu, QStringLiteral("Show links"), &ConsensusShow::ShowLinks);
  showUnslidItem_ = AddCheckItem(menu, QStringLiteral("Show unslid"), &ConsensusShow::ShowUnslid);
  // These items are disabled without an unslid reference or without links, whatever their check
  // state.
  showUnslidItem_->setEnabled(state_.UnslidReference != nullptr);
  showLinksItem_->setEnabled(state_.nLinks > 0);
  AddHelpMenu(QStringLiteral("About..."));
}

QAction* ConsensusPlotWindow::AddCheckItem(QMenu* menu, const QString& text,
                                           bool ConsensusShow::*flag) {
  QAction* item = menu->addAction(text);
  item->setCheckable(true);
  // The captured member pointer lets this one helper serve all four flags; each toggle writes its
  // flag and repaints.
  connect(item, &QAction::toggled, this, [this, flag](bool on) {
    plot_.show.*flag = on;
    plotArea()->update();
  });
  return item;
}

bool ConsensusPlotWindow::plot_consen() {
  SetPlotSurroundToWindowFace();
  plotArea()->update();
  return true;
}

void ConsensusPlotWindow::PlotProc(QPainter& painter, int width, int height, bool onScreen) {
  // "Show unslid" counts only while the window has unslid data to show.
  plot_.show.ShowUnslid = showUnslidItem_->isChecked() && showUnslidItem_->isEnabled();
  plot_.PlotProc(painter, width, height, onScreen);
}

QSize ConsensusPlotWindow::PictureSize() {
  // The extent of a drawing at the paint box's size.
  QImage scratch(1, 1, QImage::Format_RGB32);
  QPainter painter(&scratch);
  plot_.PlotProc(painter, plotArea()->width(), plotArea()->height(), false);
  return plot_.extent();
}

PrintLayout ConsensusPlotWindow::PrintLayoutOf() const {
  PrintLayout layout;
  layout.title = QStringLiteral("Consensus configuration");
  layout.backgroundColor = ToTColor(options_.BackgroundColor());
  // Printing this plot shows the busy cursor.
  layout.busyCursor = true;
  return layout;
}

void ConsensusPlotWindow::ShowOptions() {
  // The dialog is created only when none is open, so the links group takes its enabled state from
  // the link count at that moment.
  if (!optionsDialog_) {
    optionsDialog_ = new ConsensusOptionsDialog(options_, state_.nLinks > 0, this);
    // With this attribute, closing deletes the dialog and nulls optionsDialog_, so the next call
    // builds a fresh one.
    optionsDialog_->setAttribute(Qt::WA_DeleteOnClose);
  }
  // Load runs on every call, not only after the dialog is created.
  optionsDialog_->Load();
  optionsDialog_->show();
  optionsDialog_->raise();
}

void ConsensusPlotWindow::Defaults() {
  options_.RestoreDefaults();
  // Because of WA_DeleteOnClose, this close also deletes the dialog, so it cannot show values from
  // before the reset.
  if (optionsDialog_) optionsDialog_->close();
  plotArea()->update();
}

void ConsensusPlotWindow::SaveConsensus() {
  if (!state_.CanSaveConsensus()) return;
  FileDialogRequest request;
  request.title = QStringLiteral("Save consensus configuration");
  // The name, types and extension of the main window's Save > "Consensus ...".
  request.types = ConsensusFileTypes();
  request.ProposeName(kConsensusBaseName);
  // An empty name means the user cancelled, and nothing is written.
  const QString fileName = AskSaveFileName(this, request);
  if (fileName.isEmpty()) return;
  try {
    // It is a local of the try block, so it is destroyed before the catch runs and the error box
    // never appears under it.
    BusyCursor busy;
    // As the main window writes it: a name of another type is refused, not passed over.
    WriteConsensusResult(state_, QFile::encodeName(fileName).toStdString());
    // The folder is remembered only after a successful write, because a throw skips this line.
    RememberDialogFolder(fileName);
  } catch (const std::exception& error) {
    // Only errors derived from std::exception are reported here; any other throw leaves the
    // function.
    ShowCommandError(QString::fromStdString(error.what()));
  }
}

void ConsensusPlotWindow::SaveAligned() {
  // Does nothing when the window was given no handler.
  if (links_.saveAligned) links_.saveAligned();
}

} // namespace plexwarp
