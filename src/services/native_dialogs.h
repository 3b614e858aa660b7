#pragma once
// The program's own dialogs behind the dialogs interface.
#include <QColor>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "services/file_types.h"
#include "services/user_dialogs.h"

class QWidget;
class QPrinter;
class QUrl;

namespace plexwarp {

// The program's own dialogs: Qt's file dialog (the platform's would match the extensions in one
// letter case only), the message boxes, the colour, text and print dialogs.
class NativeDialogs : public UserDialogs {
public:
  QString openFileName(QWidget* parent, const FileDialogRequest& request) override;
  QString saveFileName(QWidget* parent, const FileDialogRequest& request) override;
  void information(QWidget* parent, const QString& title, const QString& text) override;
  void warning(QWidget* parent, const QString& title, const QString& text) override;
  void error(QWidget* parent, const QString& title, const QString& text) override;
  Answer question(QWidget* parent, const QString& title, const QString& text,
                  bool withCancel) override;
  std::optional<QColor> colour(QWidget* parent, const QColor& initial,
                               const QString& title) override;
  std::optional<QString> text(QWidget* parent, const QString& title, const QString& label,
                              const QString& initial) override;
  bool printerInstalled() override;
  bool printSetup(QWidget* parent, QPrinter& printer) override;
  bool openUrl(const QUrl& url) override;
};

} // namespace plexwarp
