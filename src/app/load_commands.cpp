// The main window's commands that bring data in: the data file, the hidden reference command,
// the link and the sliders files. A cancelled dialog changes nothing; a failed read leaves what
// was loaded, with its labels.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include "app/main_window.h"
#include "core/exception.h"
#include "core/number_format.h"
#include "core/ui_hooks.h"
#include "services/dialog_folder.h"
#include "services/qt_ui_hooks.h"
#include "services/user_dialogs.h"

namespace plexwarp {

namespace {

const FileType kLmkFiles{QStringLiteral("LMK files"),
                         {QStringLiteral("lmk"), QStringLiteral("tps")}};
const FileType kTblFiles{QStringLiteral("TBL files"),
                         {QStringLiteral("tbl"), QStringLiteral("nts")}};
const FileType kReferenceFiles{QStringLiteral("LMK files"), {QStringLiteral("lmk")}};
const FileType kTableFiles{QStringLiteral("TBL files"), {QStringLiteral("tbl")}};

std::string NativePath(const QString& fileName) {
  return QFile::encodeName(fileName).toStdString();
}

} // namespace

QString MainWindow::ChooseInputFile(const QString& title, const FileTypes& types) {
  FileDialogRequest request;
  request.title = title;
  request.types = types;
  return AskOpenFileName(this, request);
}

void MainWindow::OpenDataCommand() {
  const QString fileName = ChooseInputFile(tr("Data file"), {kLmkFiles, kTblFiles});
  if (!fileName.isEmpty()) LoadDataFile(fileName);
}

void MainWindow::LoadDataFile(const QString& fileName) {
  // Chosen, named on the command line or dropped: the dialogs start in its folder from now on.
  RememberDialogFolder(fileName);
  try {
    const BusyCursor busy;
    RunCancellable([&] { state_->LoadData(NativePath(fileName), DesktopPump()); });
    // The windows of the previous data go with them.
    ClosePlotWindows({PlotWindowKind::PartialWarpOrdination, PlotWindowKind::RelativeWarpOrdination,
                      PlotWindowKind::Consensus, PlotWindowKind::VarBE,
                      PlotWindowKind::Regression});
    if (landmarkSelection_) landmarkSelection_->close();
    dataLab_->setText(QFileInfo(fileName).fileName());
    dataLab2_->setText(QString::fromStdString(
        Format("%d specimens with %d landmarks", {state_->nSpecimens, state_->nLandmarks})));
    otherLab_->setText(tr("No links, no sliders"));
  } catch (const ElmkException& e) {
    ShowErrorBox(e.what());
    // What is still loaded stays on show.
    if (!state_->DataFileName.empty() && state_->nLandmarks > 0) {
      dataLab_->setText(QFileInfo(QFile::decodeName(state_->DataFileName.c_str())).fileName());
      dataLab2_->setText(QString::fromStdString(
          Format("%d specimens with %d landmarks", {state_->nSpecimens, state_->nLandmarks})));
    } else {
      dataLab_->setText(tr("<--select file"));
      dataLab2_->clear();
    }
  } catch (const CommandCancelled&) {
    ReportCancelled();
  }
  CommandEnded();
}

void MainWindow::OpenReferenceCommand() {
  const QString fileName = ChooseInputFile(tr("Reference file"), {kReferenceFiles});
  if (fileName.isEmpty()) return;
  try {
    const BusyCursor busy;
    state_->LoadReference(NativePath(fileName), DesktopPump());
    InvalidateWarpWindows();
  } catch (const ElmkException& e) {
    ShowErrorBox(e.what());
  }
  UpdateControls();
}

void MainWindow::OpenLinksCommand() {
  LoadInput(tr("Link file"), &AnalysisState::LoadLinks);
}

void MainWindow::OpenSlidersCommand() {
  LoadInput(tr("Sliders file"), &AnalysisState::LoadSliders);
}

void MainWindow::LoadInput(const QString& title,
                           void (AnalysisState::*load)(const std::string&, const WorkPump&)) {
  const QString fileName = ChooseInputFile(title, {kTableFiles});
  if (!fileName.isEmpty()) {
    try {
      (state_.get()->*load)(NativePath(fileName), DesktopPump());
    } catch (const ElmkException& e) {
      ShowErrorBox(e.what());
    }
    ShowLinksAndSliders();
  }
  UpdateControls(); // also after Cancel: a menu item's check mark is the state's, not the click's
}

void MainWindow::RemoveInput(void (AnalysisState::*remove)()) {
  try {
    (state_.get()->*remove)();
  } catch (const ElmkException& e) {
    ShowErrorBox(e.what());
  }
  ShowLinksAndSliders();
  UpdateControls();
}

void MainWindow::ShowLinksAndSliders() {
  otherLab_->setText(
      QString::fromStdString(Format("%d links, %d sliders", {state_->nLinks, state_->nSliders})));
  RepaintOpenWindows();
}

} // namespace plexwarp
