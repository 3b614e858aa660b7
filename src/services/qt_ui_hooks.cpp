/*
 * Connects the core's user interface hooks to Qt: a wait cursor that nests, the error box, and the
 * pump that lets events run during long work. While an ordinary command runs, the pump lets no
 * user input through. While a cancellable command runs, it installs a filter for a single pass, so
 * only Escape and mouse input on controls marked by MarkAsCommandCancel get through. DesktopPump
 * calls whichever pump InstallMessagePump set last, Qt's by default.
 */
#include "services/qt_ui_hooks.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMessageBox>
#include <utility>

#include "core/ui_hooks.h"
#include "services/user_dialogs.h"

namespace plexwarp {

namespace {

int g_busyDepth = 0;
const char* const kCancelsCommand = "plexwarpCancelsCommand";

bool IsUserInput(QEvent::Type type) {
  switch (type) {
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonRelease:
  case QEvent::MouseButtonDblClick:
  case QEvent::MouseMove:
  case QEvent::KeyPress:
  case QEvent::KeyRelease:
  case QEvent::ShortcutOverride:
  case QEvent::Shortcut:
  case QEvent::Wheel:
  case QEvent::ContextMenu:
  case QEvent::TouchBegin:
  case QEvent::TouchUpdate:
  case QEvent::TouchEnd:
  case QEvent::TabletPress:
  case QEvent::TabletRelease:
  case QEvent::TabletMove:
  case QEvent::DragEnter:
  case QEvent::DragMove:
  case QEvent::Drop:
    return true;
  default:
    return false;
  }
}

// While a cancellable command pumps, the user's input reaches the controls that cancel it and
// nothing else; Escape anywhere asks the command to stop.
class CancelInputFilter : public QObject {
protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Paints, timers and other events that are not input always pass, so the windows keep
    // redrawing.
    if (!IsUserInput(event->type())) return false;
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      RequestCancel();
      return true;
    }
    // A window hands its input on to the widget under the mouse, which is judged below.
    if (watched->isWindowType()) return false;
    // A marked control gets only mouse presses, releases and moves; its keys and wheel are
    // blocked, like all input to unmarked widgets.
    const bool mouse = event->type() == QEvent::MouseButtonPress ||
                       event->type() == QEvent::MouseButtonRelease ||
                       event->type() == QEvent::MouseMove;
    return !(mouse && watched->property(kCancelsCommand).toBool());
  }
};

} // namespace

void MarkAsCommandCancel(QWidget* control) {
  control->setProperty(kCancelsCommand, true);
}

void DefaultErrorBox(const QString& message) {
  QApplication::beep();
  QMessageBox::critical(QApplication::activeWindow(), ErrorTitle(), message, QMessageBox::Ok);
}

void QtBeginBusy() {
  // Each call pushes a wait cursor onto Qt's override stack and QtEndBusy pops one, so nested busy
  // spans keep the wait cursor until the outermost ends.
  ++g_busyDepth;
  QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void QtEndBusy() {
  // An unmatched end is ignored, so it cannot pop a cursor it did not push.
  if (g_busyDepth == 0) return;
  --g_busyDepth;
  QApplication::restoreOverrideCursor();
}

int BusyDepth() {
  return g_busyDepth;
}

void QtPumpMessages() {
  if (!CancellableCommandRunning()) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return;
  }
  // The filter lives on the stack and is removed before it goes out of scope, so it acts for this
  // one pass only.
  CancelInputFilter filter;
  QCoreApplication::instance()->installEventFilter(&filter);
  QCoreApplication::processEvents();
  QCoreApplication::instance()->removeEventFilter(&filter);
}

namespace {
MessagePump& InstalledMessagePump() {
  // InstallMessagePump swaps in a replacement and returns the previous pump, so a caller can put
  // it back.
  static MessagePump pump = QtPumpMessages;
  return pump;
}
} // namespace

MessagePump InstallMessagePump(MessagePump pump) {
  return std::exchange(InstalledMessagePump(), std::move(pump));
}

const WorkPump& DesktopPump() {
  static const WorkPump pump(
      [] {
        if (const MessagePump& messages = InstalledMessagePump()) messages();
      },
      [](const std::string& warning) { ShowErrorBox(warning); });
  return pump;
}

void InstallQtUiHooks(ErrorBoxProc errorBox) {
  // Without an error box of its own, the program uses DefaultErrorBox: a beep and a critical box
  // over the active window.
  if (!errorBox) errorBox = DefaultErrorBox;
  UiHooks hooks;
  hooks.BeginBusy = QtBeginBusy;
  hooks.EndBusy = QtEndBusy;
  hooks.ShowErrorBox = [errorBox](const std::string& message) {
    errorBox(QString::fromStdString(message));
  };
  InstallUiHooks(std::move(hooks));
}

} // namespace plexwarp
