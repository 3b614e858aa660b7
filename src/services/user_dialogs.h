#pragma once
// Every dialog that asks the user something goes through this interface: file names, message
// boxes, questions, colours, a line of text, the print set-up, and handing an address to the
// desktop. The program uses Qt's dialogs; tests install a scripted fake that answers them.
#include <QColor>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "services/file_types.h"

class QWidget;
class QPrinter;
class QUrl;

namespace plexwarp {

struct FileDialogRequest {
  QString title;
  FileTypes types;  // in the order offered; the first is the one chosen at the start
  QString folder;   // where the dialog starts (empty: the dialog's own choice)
  QString fileName; // the name proposed, without folder (may be empty)

  // The filters as the dialog shows them.
  QStringList filters() const;
  // The extension of the type chosen at the start; the dialog's follows the type the user picks.
  QString defaultSuffix() const { return types.empty() ? QString() : types.front().suffix(); }
  // Proposes baseName with the extension of the first type: "consensus" gives "consensus.lmk".
  void ProposeName(const QString& baseName) { fileName = baseName + '.' + defaultSuffix(); }
};

enum class Answer { Yes, No, Cancel };

class UserDialogs {
public:
  virtual ~UserDialogs() = default;

  // The chosen file name, empty when the user cancelled.
  virtual QString openFileName(QWidget* parent, const FileDialogRequest& request) = 0;
  // Asks before an existing file is overwritten; the folder must exist.
  virtual QString saveFileName(QWidget* parent, const FileDialogRequest& request) = 0;

  virtual void information(QWidget* parent, const QString& title, const QString& text) = 0;
  virtual void warning(QWidget* parent, const QString& title, const QString& text) = 0;
  // An error: the error sound, then the message. Error boxes carry ErrorTitle(); the message
  // names what failed.
  virtual void error(QWidget* parent, const QString& title, const QString& text) = 0;
  virtual Answer question(QWidget* parent, const QString& title, const QString& text,
                          bool withCancel) = 0;

  // The chosen colour; none when cancelled.
  virtual std::optional<QColor> colour(QWidget* parent, const QColor& initial,
                                       const QString& title) = 0;
  // A line of text; none when cancelled.
  virtual std::optional<QString> text(QWidget* parent, const QString& title, const QString& label,
                                      const QString& initial) = 0;
  // Whether any printer is installed, so that a print dialog has something to offer.
  virtual bool printerInstalled() = 0;
  // The print dialog; false when cancelled.
  virtual bool printSetup(QWidget* parent, QPrinter& printer) = 0;
  // Opens an address or a file with the desktop's default program; false when no program could
  // be started for it.
  virtual bool openUrl(const QUrl& url) = 0;
};

// The title of every error box: the program's name.
QString ErrorTitle();

// The process-wide instance the windows use (native dialogs until replaced).
UserDialogs& Dialogs();
// Installs dialogs and returns the ones installed before.
std::unique_ptr<UserDialogs> InstallDialogs(std::unique_ptr<UserDialogs> dialogs);

} // namespace plexwarp
