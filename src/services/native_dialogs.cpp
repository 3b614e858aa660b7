/*
 * Implements the dialogs interface with Qt's widgets: open and save through one configured file
 * dialog, message boxes, a yes/no question, colour and text input, printer checks, print setup and
 * opening addresses. The filters and default suffix of the file dialog come from the request's
 * file types, and picking another filter switches the suffix through a connection that lasts as
 * long as the dialog. The file, colour, text and print methods turn a cancelled dialog into an
 * empty name, nullopt or false.
 */
#include "services/native_dialogs.h"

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

namespace plexwarp {

namespace {

// The type whose filter the dialog shows as `filter`, or null.
const FileType* TypeOfFilter(const FileTypes& types, const QString& filter) {
  for (const FileType& type : types)
    if (type.filter() == filter) return &type;
  return nullptr;
}

void PrepareFileDialog(QFileDialog& dialog, const FileDialogRequest& request) {
  // Qt's own dialog: the platform's would match "*.tbl" in lower case only. The extensions
  // match in any letter case (X.TBL is listed with "*.tbl").
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
  dialog.setNameFilters(request.filters());
  dialog.setDefaultSuffix(request.defaultSuffix());
  // A stored folder that no longer exists is ignored, and the dialog keeps its own starting
  // directory.
  if (!request.folder.isEmpty() && QDir(request.folder).exists())
    dialog.setDirectory(request.folder);
  if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
  // A typed name without extension takes the one of the file type the user picks (the dialog
  // itself gives a proposed name the new type's extension).
  const FileTypes types = request.types;
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog, types](const QString& f) {
                     // A filter that matches no type leaves the suffix as it was.
                     if (const FileType* type = TypeOfFilter(types, f))
                       dialog.setDefaultSuffix(type->suffix());
                   });
}

QString RunFileDialog(QWidget* parent, const FileDialogRequest& request,
                      QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent, request.title);
  dialog.setAcceptMode(mode);
  // Open accepts only an existing file; save also accepts a new name.
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                     : QFileDialog::AnyFile);
  PrepareFileDialog(dialog, request);
  // A cancelled dialog, or one accepted with no selection, gives an empty name; in these modes at
  // most one file is selected.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

} // namespace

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
    // Closing the box with neither Yes nor No counts as Cancel when Cancel was offered, and as No
    // otherwise, so such a caller only ever sees Yes or No.
    return withCancel ? Answer::Cancel : Answer::No;
  }
}

std::optional<QColor> NativeDialogs::colour(QWidget* parent, const QColor& initial,
                                            const QString& title) {
  const QColor chosen = QColorDialog::getColor(initial, parent, title);
  // An invalid colour from the dialog means it was cancelled.
  if (!chosen.isValid()) return std::nullopt;
  return chosen;
}

std::optional<QString> NativeDialogs::text(QWidget* parent, const QString& title,
                                           const QString& label, const QString& initial) {
  bool ok = false;
  const QString value =
      QInputDialog::getText(parent, title, label, QLineEdit::Normal, initial, &ok);
  // An accepted empty text is still a value; only a cancel gives nullopt.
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

} // namespace plexwarp
