#include "windows/var_be_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QMenu>
#include <QSpinBox>
#include <QTimer>
#include <exception>

#include "analysis/analysis_state.h"
#include "core/ui_hooks.h"
#include "drawing/plot_text.h"
#include "io/matrix_files.h"
#include "options/plot_options.h"
#include "services/dialog_folder.h"
#include "services/user_dialogs.h"
#include "services/window_placement.h"

namespace plexwarp {

VarBEOptionsDialog::VarBEOptionsDialog(VarBEPlotOptions& options, QWidget* owner)
    : PlotOptionsDialog(options, QStringLiteral("lmkPlotVarBEOptions"),
                        QStringLiteral("Relative warp ordination plot options"), owner),
      bevar_(options) {
  points_ = AddMarginsAndPoints(QStringLiteral("Change amount of space in X margins"),
                                QStringLiteral("Change amount of space in Y margins"), 1,
                                QStringLiteral("PointsColorBtn"));
  axes_ = AddLineGroup(QStringLiteral("Axes"), 2, 0, QStringLiteral("Axes"));
  axes_.pen.width->setToolTip(QStringLiteral("Width of line for axes"));
  axes_.pen.style->setToolTip(QStringLiteral("Line style for axes"));
  axesText_ = AddAxesTextChecks(axes_.layout, 3);

  QGridLayout* g;
  AddGroup(QStringLiteral("Background"), 3, 0, g);
  backgroundColorBtn_ =
      AddColor(g, 0, QStringLiteral("Color"), QStringLiteral("BackgroundColorBtn"),
               QStringLiteral("Color of background"));

  refLine_ = AddLineGroup(QStringLiteral("Reference line"), 0, 1, QStringLiteral("RefLine"));
  regrLine_ = AddLineGroup(QStringLiteral("Regression line"), 1, 1, QStringLiteral("RegrLine"));

  AddGroup(QStringLiteral("Uniform"), 2, 1, g);
  showUniformCB_ =
      AddCheck(g, 0, QStringLiteral("Show uniform?"), QStringLiteral("ShowUniformCB"), QString());

  // The size vector is not part of this plot: its group is kept, filled and read, but hidden.
  QGroupBox* size = AddGroup(QStringLiteral("Size"), 3, 1, g);
  size_.show = AddCheck(g, 0, QStringLiteral("Show?"), QStringLiteral("ShowSizeCB"), QString());
  size_.pen.color =
      AddColor(g, 1, QStringLiteral("Color"), QStringLiteral("ShowSizeBtn"), QString());
  size_.pen.style =
      AddStyleCombo(g, 2, QStringLiteral("Style"), QStringLiteral("SizeStyleCombo"), QString());
  size->hide();
  Load();
}

VarBEOptionsDialog::LineGroup VarBEOptionsDialog::AddLineGroup(const QString& title, int row,
                                                               int column, const QString& prefix) {
  QGridLayout* g;
  AddGroup(title, row, column, g);
  LineGroup group;
  const bool axes = prefix == QLatin1String("Axes");
  group.pen =
      AddPenControls(g, 0,
                     {QStringLiteral(" Width"),
                      prefix + (axes ? QStringLiteral("WidthSpin") : QStringLiteral("Spin")),
                      QStringLiteral("Width of line for axes"),
                      prefix + QStringLiteral("StyleCombo"), QStringLiteral("Line style for axes"),
                      prefix + QStringLiteral("ColorBtn"), QStringLiteral("Color of axes")},
                     VarBEPlotOptions::kAxesWidthRange);
  if (!axes)
    group.show = AddCheck(g, 3, QStringLiteral("Show?"), prefix + QStringLiteral("ShowCB"),
                          QStringLiteral("Show size vector?"));
  group.layout = g;
  return group;
}

void VarBEOptionsDialog::LoadForm() {
  // The plot's horizontal margin is BExMargin; xMargin would change nothing in this plot.
  points_.xMargSpin->setValue(bevar_.BExMargin());
  LoadPointControls(points_);
  LoadPen(axes_.pen, bevar_.Axes());
  LoadAxesText(axesText_, bevar_);
  backgroundColorBtn_->setColor(bevar_.BackgroundColor());
  LoadPen(refLine_.pen, bevar_.RefLine());
  refLine_.show->setChecked(bevar_.RefLineShow());
  LoadPen(regrLine_.pen, bevar_.RegrLine());
  regrLine_.show->setChecked(bevar_.RegrLineShow());
  showUniformCB_->setChecked(bevar_.ShowUniform());
  size_.show->setChecked(bevar_.ShowSize());
  LoadPen(size_.pen, bevar_.Size());
}

void VarBEOptionsDialog::StoreForm() {
  bevar_.setBExMargin(points_.xMargSpin->value());
  StorePointControls(points_);
  bevar_.setAxes(StoredPen(axes_.pen, bevar_.Axes()));
  StoreAxesText(axesText_, bevar_);
  bevar_.setBackgroundColor(backgroundColorBtn_->color());
  bevar_.setRefLine(StoredPen(refLine_.pen, bevar_.RefLine()));
  bevar_.setRefLineShow(refLine_.show->isChecked());
  bevar_.setRegrLine(StoredPen(regrLine_.pen, bevar_.RegrLine()));
  bevar_.setRegrLineShow(regrLine_.show->isChecked());
  bevar_.setShowUniform(showUniformCB_->isChecked());
  bevar_.setShowSize(size_.show->isChecked());
  bevar_.setSize(StoredPen(size_.pen, bevar_.Size()));
}

VarBEWindow::VarBEWindow(AnalysisState& state, VarBEPlotOptions& options, AddProc report,
                         PlotWindowLinks links, QWidget* parent)
    : PlotWindow(QStringLiteral("PlotVarBEF"), QStringLiteral("PlotVarBEF"), QString(), true,
                 std::move(links), parent),
      state_(state), options_(options), report_(std::move(report)), plot_(options) {
  WatchOptions(options_);
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(12);
  plotArea()->setFont(font);
  QMenu* file = AddFileMenu();
  QMenu* save = file->addMenu(QStringLiteral("Save"));
  save->addAction(QStringLiteral("Save ln Var PW..."), this, &VarBEWindow::SaveLnVarPW);
  save->addAction(QStringLiteral("Save lnBE ..."), this, &VarBEWindow::SaveLnBE);
  AddFileTail(file, QStringLiteral("eXit"));
  AddEditMenu(QStringLiteral("Copy bitmap"), QStringLiteral("Copy metafile"));
  AddOptionsMenu();
  AddHelpMenu(QStringLiteral("About"));
  Refresh();
  options_.setShowUniform(false);
}

VarBEWindow::Source VarBEWindow::CurrentSource() const {
  Source source;
  if (!state_.CanPlotVarBE()) return source;
  source.weights = state_.WeightMatrix.get();
  source.energies = state_.BendingEnergies.get();
  source.revision = state_.WarpResultsRevision();
  return source;
}

void VarBEWindow::Refresh() {
  const Source current = CurrentSource();
  if (plot_.LnBE && current == source_) return;
  source_ = current;
  plot_.LnBE.reset();
  plot_.LnVarPW.reset();
  plot_.values = TVarBE{};
  plot_.notice = state_.ShapeVaries() ? QString() : NoShapeVariationNotice();
  if (current.weights) {
    try {
      ComputeVarBE(report_, state_, plot_.LnBE, plot_.LnVarPW, plot_.values);
    } catch (const std::exception& error) {
      plot_.LnBE.reset();
      plot_.LnVarPW.reset();
      ShowCommandError(QString::fromStdString(error.what()));
    }
  }
  plotArea()->update();
}

void VarBEWindow::showEvent(QShowEvent* event) {
  Refresh();
  PlotWindow::showEvent(event);
}

void VarBEWindow::PlotProc(QPainter& painter, int width, int height, bool onScreen) {
  // Results replaced or freed since the computation (a new load, an alpha change, new partial
  // warps) are never drawn; the window computes the new ones after this paint, as a paint must
  // not write to the report or open a message.
  if (!(CurrentSource() == source_)) {
    if (onScreen && !refreshPending_) {
      refreshPending_ = true;
      QTimer::singleShot(0, this, [this] {
        refreshPending_ = false;
        Refresh();
      });
    }
    return;
  }
  plot_.PlotProc(painter, width, height, onScreen);
}

PrintLayout VarBEWindow::PrintLayoutOf() const {
  PrintLayout layout;
  layout.backgroundColor = ToTColor(options_.BackgroundColor());
  layout.busyCursor = true;
  return layout;
}

void VarBEWindow::ShowOptions() {
  if (!optionsDialog_) {
    optionsDialog_ = new VarBEOptionsDialog(options_, this);
    optionsDialog_->setAttribute(Qt::WA_DeleteOnClose);
    KeepWindowPlacement(optionsDialog_, QStringLiteral("lmkPlotVarBEOptions"));
  }
  optionsDialog_->Load();
  optionsDialog_->show();
  optionsDialog_->raise();
}

void VarBEWindow::Defaults() {
  options_.RestoreDefaults();
  if (optionsDialog_) optionsDialog_->Load();
  plotArea()->update();
}

void VarBEWindow::SaveVector(const TVect* vector, const QString& title) {
  // Results replaced since the computation must not be saved under the old ones' name.
  if (!vector || !(CurrentSource() == source_)) return;
  FileDialogRequest request;
  request.title = title;
  request.types = MatrixFileTypes();
  const QString fileName = AskSaveFileName(this, request);
  if (fileName.isEmpty()) return;
  try {
    BusyCursor busy;
    plexwarp::SaveVector(*vector, QFile::encodeName(fileName).toStdString(), 10, 5);
    RememberDialogFolder(fileName);
  } catch (const std::exception& error) {
    ShowCommandError(QString::fromStdString(error.what()));
  }
}

void VarBEWindow::SaveLnVarPW() {
  SaveVector(plot_.LnVarPW.get(), QStringLiteral("Save log variance of partial warps vector"));
}

void VarBEWindow::SaveLnBE() {
  SaveVector(plot_.LnBE.get(), QStringLiteral("Save log bending energy vector"));
}

} // namespace plexwarp
