/*
 * Connects the core's UI hooks to Qt: pumping events that are not user input, a wait cursor for
 * the length of busy work, and an error box, which falls back to a beeping critical message box.
 */
#include "app/qt_ui_hooks.h"

#include <QApplication>
#include <QCursor>
#include <QMessageBox>

#include "app/user_dialogs.h"
#include "core/ui_hooks.h"

namespace plexwarp {

namespace {
// Counts nested BeginBusy calls; each call pushes its own wait cursor.
int g_busyDepth = 0;
}

void DefaultErrorBox(const QString& message) {
  QApplication::beep();
  QMessageBox::critical(QApplication::activeWindow(), ErrorTitle(), message, QMessageBox::Ok);
}

void QtBeginBusy() {
  ++g_busyDepth;
  QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void QtEndBusy() {
  // An EndBusy without a matching BeginBusy is ignored, so the override cursor is never restored
  // more times than it was set.
  if (g_busyDepth == 0) return;
  --g_busyDepth;
  QApplication::restoreOverrideCursor();
}

int BusyDepth() {
  return g_busyDepth;
}

void QtPumpMessages() {
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void InstallQtUiHooks(ErrorBoxProc errorBox) {
  if (!errorBox) errorBox = DefaultErrorBox;
  UiHooks hooks;
  hooks.PumpMessages = QtPumpMessages;
  hooks.BeginBusy = QtBeginBusy;
  hooks.EndBusy = QtEndBusy;
  hooks.ShowErrorBox = [errorBox](const std::string& message) {
    errorBox(QString::fromStdString(message));
  };
  InstallUiHooks(std::move(hooks));
}

} // namespace plexwarp
