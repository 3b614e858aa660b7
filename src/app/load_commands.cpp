// The main window's commands that bring data in: the data file, the hidden reference command,
// the link and the sliders files. A cancelled dialog changes nothing; a failed read leaves what
// was loaded, with its labels.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include "app/main_window.h"
#include "app/settings.h"
#include "app/user_dialogs.h"
#include "core/exception.h"
#include "core/number_format.h"
#include "core/ui_hooks.h"

namespace plexwarp {

namespace {

const QString kFiles = QStringLiteral("Files");
const QString kDirectory = QStringLiteral("Directory");

// Data files carry their extension in any letter case: the patterns match every spelling.
const QString kLmkFilter = QStringLiteral("LMK files (*.[Ll][Mm][Kk] *.[Tt][Pp][Ss])");
const QString kTblFilter = QStringLiteral("TBL files (*.[Tt][Bb][Ll] *.[Nn][Tt][Ss])");
const QString kReferenceFilter = QStringLiteral("LMK files (*.[Ll][Mm][Kk])");
const QString kTableFilter = QStringLiteral("TBL files (*.[Tt][Bb][Ll])");

std::string NativePath(const QString& fileName) {
  return QFile::encodeName(fileName).toStdString();
}

} // namespace

// The trailing separator stays after a drive's colon and for a root.
QString RememberedFolder() {
  const TSettings* ini = IniFile();
  QString folder = ini ? ini->ReadString(kFiles, kDirectory, {}) : QString();
  if (folder.size() > 2 && (folder.endsWith(QLatin1Char('\\')) || folder.endsWith('/')) &&
      folder.at(folder.size() - 2) != QLatin1Char(':'))
    folder.chop(1);
  return !folder.isEmpty() && QDir(folder).exists() ? folder : QString();
}

QString TPlexwarpF::ChooseInputFile(const QString& title, const QStringList& filters) {
  FileDialogRequest request;
  request.title = title;
  request.filters = filters;
  request.initialName = RememberedFolder();
  return Dialogs().openFileName(this, request);
}

void TPlexwarpF::RememberFolder(const QString& fileName) {
  if (TSettings* ini = IniFile())
    ini->WriteString(kFiles, kDirectory, QDir::toNativeSeparators(QFileInfo(fileName).path()));
}

void TPlexwarpF::OpenDataCommand() {
  const QString fileName = ChooseInputFile(tr("Data file"), {kLmkFilter, kTblFilter});
  if (!fileName.isEmpty()) LoadDataFile(fileName);
}

void TPlexwarpF::LoadDataFile(const QString& fileName) {
  try {
    const BusyCursor busy;
    RunCancellable([&] { state_->LoadData(NativePath(fileName)); });
    // The windows of the previous data go with them.
    for (const char* name : {"PartialWarpOrdF", "RelativeWarpOrdF", "ConsensusF", "PlotVarBEF"})
      if (QWidget* window = FindForm(QLatin1String(name))) window->close();
    if (QWidget* selection = FindForm(QStringLiteral("SelectedLMsF"))) selection->close();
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

void TPlexwarpF::OpenReferenceCommand() {
  const QString fileName = ChooseInputFile(tr("Reference file"), {kReferenceFilter});
  if (fileName.isEmpty()) return;
  RememberFolder(fileName);
  try {
    state_->LoadReference(NativePath(fileName));
    InvalidateWarpWindows();
  } catch (const ElmkException& e) {
    ShowErrorBox(e.what());
  }
  UpdateControls();
}

void TPlexwarpF::OpenLinksCommand() {
  const QString fileName = ChooseInputFile(tr("Link file"), {kTableFilter});
  if (fileName.isEmpty()) return;
  RememberFolder(fileName);
  try {
    state_->LoadLinks(NativePath(fileName));
  } catch (const ElmkException& e) {
    ShowErrorBox(e.what());
  }
  ShowLinksAndSliders();
  UpdateControls();
}

void TPlexwarpF::OpenSlidersCommand() {
  const QString fileName = ChooseInputFile(tr("Sliders file"), {kTableFilter});
  if (fileName.isEmpty()) {
    UpdateControls(); // the item's check mark is the state's, not the click's
    return;
  }
  RememberFolder(fileName);
  try {
    state_->LoadSliders(NativePath(fileName));
  } catch (const ElmkException& e) {
    ShowErrorBox(e.what());
  }
  ShowLinksAndSliders();
  UpdateControls();
}

void TPlexwarpF::ShowLinksAndSliders() {
  otherLab_->setText(
      QString::fromStdString(Format("%d links, %d sliders", {state_->nLinks, state_->nSliders})));
}

} // namespace plexwarp
