#include "services/command_dialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QShowEvent>
#include <QTimer>
#include <utility>
#include <vector>

#include "core/work_pump.h"

namespace plexwarp {

namespace {

int g_running = 0;

struct IdleCall {
  QPointer<QObject> context;
  std::function<void()> call;
};

std::vector<IdleCall>& IdleCalls() {
  static std::vector<IdleCall> calls;
  return calls;
}

// The dialog and the windows it belongs to, kept from deletion while its command runs: their
// deletion on close is switched off meanwhile, and the windows closed meanwhile are deleted
// (from the event loop) when it ends.
class WindowKeeper : public QObject {
public:
  explicit WindowKeeper(QWidget* dialog) {
    for (QWidget* widget = dialog; widget; widget = widget->parentWidget()) {
      if (!widget->isWindow()) continue;
      kept_.push_back({widget, widget->testAttribute(Qt::WA_DeleteOnClose), false});
      widget->setAttribute(Qt::WA_DeleteOnClose, false);
      widget->installEventFilter(this);
    }
  }

  ~WindowKeeper() override {
    for (Kept& kept : kept_) {
      if (!kept.widget) continue;
      kept.widget->removeEventFilter(this);
      if (!kept.deleteOnClose) continue;
      kept.widget->setAttribute(Qt::WA_DeleteOnClose, true);
      if (kept.closed && !kept.widget->isVisible()) kept.widget->deleteLater();
    }
  }

  WindowKeeper(const WindowKeeper&) = delete;
  WindowKeeper& operator=(const WindowKeeper&) = delete;

  // Whether the dialog (the first window kept) was closed while the command ran.
  bool DialogClosed() const { return !kept_.empty() && kept_.front().closed; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close)
      for (Kept& kept : kept_)
        if (kept.widget == watched) kept.closed = true;
    return false;
  }

private:
  struct Kept {
    QPointer<QWidget> widget;
    bool deleteOnClose;
    bool closed;
  };
  std::vector<Kept> kept_;
};

void RunIdleCalls() {
  if (g_running > 0) return;
  std::vector<IdleCall> calls = std::exchange(IdleCalls(), {});
  for (IdleCall& call : calls)
    if (call.context) QTimer::singleShot(0, call.context, std::move(call.call));
}

} // namespace

bool CommandDialog::Running() {
  return g_running > 0;
}

void CommandDialog::WhenIdle(QObject* context, std::function<void()> after) {
  if (g_running == 0) {
    after();
    return;
  }
  IdleCalls().push_back({context, std::move(after)});
}

void CommandDialog::closeEvent(QCloseEvent* event) {
  QDialog::closeEvent(event);
  // The deletion on close follows an accepted close event (deleteLater).
  if (event->isAccepted() && testAttribute(Qt::WA_DeleteOnClose)) deletionPending_ = true;
}

void CommandDialog::showEvent(QShowEvent* event) {
  if (deletionPending_) {
    deletionPending_ = false;
    QCoreApplication::removePostedEvents(this, QEvent::DeferredDelete);
    setAttribute(Qt::WA_DeleteOnClose, true);
  }
  QDialog::showEvent(event);
}

bool CommandDialog::RunCommand(const std::function<bool()>& command) {
  if (g_running > 0 || CancellableCommandRunning()) return false;
  bool succeeded = false;
  bool closed = false;
  {
    const WindowKeeper keeper(this);
    ++g_running;
    // Also when the command throws: the calls waiting for the end are queued after the last.
    struct Done {
      ~Done() {
        --g_running;
        RunIdleCalls();
      }
    } done;
    const bool stepAside = isVisible() && windowModality() != Qt::NonModal;
    if (stepAside) hide();
    succeeded = command();
    closed = keeper.DialogClosed();
    if (stepAside && !succeeded && !closed) show();
  }
  return succeeded && !closed;
}

} // namespace plexwarp
