/*
 * Implements the dialog services with Qt's standard file, message, colour, text-input and print
 * dialogs. It keeps one process-wide UserDialogs instance that Dialogs returns and InstallDialogs
 * replaces. Open and save share RunFileDialog, which sets filters, default suffix and starting
 * name, and returns the first selected file or an empty string. The other methods turn Qt's
 * results into Answer values, optionals and bools.
 */
#include "app/user_dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QUrl>

namespace plexwarp {

namespace {

std::unique_ptr<UserDialogs>& Installed() {
  // Created as the native implementation on first use, so Dialogs works before any InstallDialogs
  // call.
  static std::unique_ptr<UserDialogs> dialogs = std::make_unique<NativeDialogs>();
  return dialogs;
}

void PrepareFileDialog(QFileDialog& dialog, const FileDialogRequest& request) {
  dialog.setNameFilters(request.filters);
  if (!request.selectedFilter.isEmpty()) dialog.selectNameFilter(request.selectedFilter);
  dialog.setDefaultSuffix(request.defaultSuffix);
  // A starting name that is a folder opens the dialog there. A file name opens its folder when
  // that exists and preselects the file name even when it does not.
  if (!request.initialName.isEmpty()) {
    const QFileInfo initial(request.initialName);
    if (initial.isDir()) {
      dialog.setDirectory(initial.absoluteFilePath());
    } else {
      if (initial.dir().exists()) dialog.setDirectory(initial.absolutePath());
      dialog.selectFile(initial.fileName());
    }
  }
  // The default extension is the one of the file type the user picks, and a proposed save name
  // takes it too.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& f) {
    const QString suffix = SuffixOfFilter(f);
    if (suffix.isEmpty()) return;
    dialog.setDefaultSuffix(suffix);
    // Renaming happens only in save dialogs and only for a selected name that has an extension; a
    // name without one relies on the default suffix set above.
    if (dialog.acceptMode() != QFileDialog::AcceptSave || dialog.selectedFiles().isEmpty()) return;
    const QFileInfo chosen(dialog.selectedFiles().first());
    if (chosen.isDir() || chosen.suffix().isEmpty()) return;
    // An all-lower-case extension gets the new one in lower case, otherwise the filter's spelling.
    // For "*.CSV", "a.b.txt" becomes "a.b.csv" and "data.TXT" becomes "data.CSV".
    dialog.selectFile(chosen.completeBaseName() + QLatin1Char('.') +
                      (chosen.suffix() == chosen.suffix().toLower() ? suffix.toLower() : suffix));
  });
}

QString RunFileDialog(QWidget* parent, const FileDialogRequest& request,
                      QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent, request.title);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                     : QFileDialog::AnyFile);
  PrepareFileDialog(dialog, request);
  // Cancelling, or accepting with nothing selected, returns an empty string, which callers take as
  // cancel.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

} // namespace

QString SuffixOfFilter(const QString& filter) {
  // Takes the first "*.ext" pattern of a filter: "Matrix (*.tbl *.csv)" gives "tbl". "All files
  // (*)" gives empty, which leaves the default suffix unchanged.
  static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9_]+)"));
  const QRegularExpressionMatch match = pattern.match(filter);
  return match.hasMatch() ? match.captured(1) : QString();
}

QString NativeDialogs::openFileName(QWidget* parent, const FileDialogRequest& request) {
  return RunFileDialog(parent, request, QFileDialog::AcceptOpen);
}

QString NativeDialogs::saveFileName(QWidget* parent, const FileDialogRequest& request) {
  // QFileDialog asks before overwriting and accepts only names in existing folders.
  return RunFileDialog(parent, request, QFileDialog::AcceptSave);
}

void NativeDialogs::information(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox::information(parent, title, text);
}

void NativeDialogs::warning(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox::warning(parent, title, text);
}

void NativeDialogs::error(QWidget* parent, const QString& title, const QString& text) {
  QApplication::beep();
  QMessageBox::critical(parent, title, text);
}

Answer NativeDialogs::question(QWidget* parent, const QString& title, const QString& text,
                               bool withCancel) {
  QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
  if (withCancel) buttons |= QMessageBox::Cancel;
  switch (QMessageBox::question(parent, title, text, buttons)) {
  case QMessageBox::Yes:
    return Answer::Yes;
  case QMessageBox::No:
    return Answer::No;
  default:
    // Escape or the close box gives Cancel when it was offered, otherwise it counts as No.
    return withCancel ? Answer::Cancel : Answer::No;
  }
}

std::optional<QColor> NativeDialogs::colour(QWidget* parent, const QColor& initial,
                                            const QString& title) {
  const QColor chosen = QColorDialog::getColor(initial, parent, title);
  // QColorDialog returns an invalid colour when cancelled, so that becomes no value.
  if (!chosen.isValid()) return std::nullopt;
  return chosen;
}

std::optional<QString> NativeDialogs::text(QWidget* parent, const QString& title,
                                           const QString& label, const QString& initial) {
  bool ok = false;
  const QString value =
      QInputDialog::getText(parent, title, label, QLineEdit::Normal, initial, &ok);
  // A cancelled input returns no value, even though an accepted empty text returns an empty
  // string.
  if (!ok) return std::nullopt;
  return value;
}

bool NativeDialogs::printerInstalled() {
  return !QPrinterInfo::availablePrinters().isEmpty();
}

bool NativeDialogs::printSetup(QWidget* parent, QPrinter& printer) {
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

bool NativeDialogs::openUrl(const QUrl& url) {
  return QDesktopServices::openUrl(url);
}

UserDialogs& Dialogs() {
  return *Installed();
}

std::unique_ptr<UserDialogs> InstallDialogs(std::unique_ptr<UserDialogs> dialogs) {
  std::unique_ptr<UserDialogs> previous = std::move(Installed());
  // A null argument reinstalls the native dialogs, so Dialogs never dereferences an empty pointer.
  // The previous instance is handed back to the caller, who may reinstall it.
  Installed() = dialogs ? std::move(dialogs) : std::make_unique<NativeDialogs>();
  return previous;
}

} // namespace plexwarp
