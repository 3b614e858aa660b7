/*
 * Holds the one process-wide UserDialogs behind Dialogs(), native dialogs until InstallDialogs
 * swaps them; InstallDialogs hands back the instance it replaced, so a test can put it back when
 * it is done.
 */
#include "services/user_dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QUrl>

#include "core/report_text.h"
#include "services/native_dialogs.h"

namespace plexwarp {

namespace {

// A function-local static, so the instance exists on first use whatever the order in which globals
// are initialised.
std::unique_ptr<UserDialogs>& Installed() {
  static std::unique_ptr<UserDialogs> dialogs = std::make_unique<NativeDialogs>();
  return dialogs;
}

} // namespace

QStringList FileDialogRequest::filters() const {
  QStringList shown;
  for (const FileType& type : types)
    shown << type.filter();
  return shown;
}

QString ErrorTitle() {
  return QString::fromUtf8(kProgramName);
}

UserDialogs& Dialogs() {
  return *Installed();
}

std::unique_ptr<UserDialogs> InstallDialogs(std::unique_ptr<UserDialogs> dialogs) {
  std::unique_ptr<UserDialogs> previous = std::move(Installed());
  // A null argument reinstalls native dialogs, so Dialogs() never dereferences an empty pointer.
  Installed() = dialogs ? std::move(dialogs) : std::make_unique<NativeDialogs>();
  return previous;
}

} // namespace plexwarp
