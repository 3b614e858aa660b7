/*
 * Keeps the folder where the file dialogs open in the settings file. It reads that folder back
 * with a trailing separator trimmed, falling back to the home folder, and starts the open and save
 * dialogs there.
 */
#include "services/dialog_folder.h"

#include <QDir>
#include <QFileInfo>

#include "options/settings_store.h"
#include "services/user_dialogs.h"

namespace plexwarp {

namespace {
const QString kFiles = QStringLiteral("Files");
const QString kDirectory = QStringLiteral("Directory");
} // namespace

QString DialogFolder() {
  const SettingsStore* ini = IniFile();
  QString folder = ini ? ini->ReadString(kFiles, kDirectory, {}) : QString();
  // "C:\Data\" becomes "C:\Data", while "C:\" keeps its separator because a colon precedes it; a
  // lone "/" is too short to be touched.
  if (folder.size() > 2 && (folder.endsWith(QLatin1Char('\\')) || folder.endsWith('/')) &&
      folder.at(folder.size() - 2) != QLatin1Char(':'))
    folder.chop(1);
  return !folder.isEmpty() && QDir(folder).exists() ? folder : QDir::homePath();
}

void RememberDialogFolder(const QString& fileName) {
  const QFileInfo file(fileName);
  // The folder is stored with native separators, and only when it exists.
  if (SettingsStore* ini = IniFile(); ini && file.absoluteDir().exists())
    ini->WriteString(kFiles, kDirectory, QDir::toNativeSeparators(file.absolutePath()));
}

QString AskOpenFileName(QWidget* parent, FileDialogRequest request) {
  request.folder = DialogFolder();
  const QString fileName = Dialogs().openFileName(parent, request);
  // A cancelled open returns an empty name and leaves the stored folder as it was.
  if (!fileName.isEmpty()) RememberDialogFolder(fileName);
  return fileName;
}

QString AskSaveFileName(QWidget* parent, FileDialogRequest request) {
  request.folder = DialogFolder();
  return Dialogs().saveFileName(parent, request);
}

} // namespace plexwarp
