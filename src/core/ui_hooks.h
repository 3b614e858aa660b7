#pragma once
// The engine's only way to reach a user interface. A front end installs its callbacks once;
// the defaults do nothing, so tests and the batch command run without any window.
#include <exception>
#include <functional>
#include <string>

namespace plexwarp {

struct UiHooks {
  std::function<void()> PumpMessages;                   // keep windows repainting
  std::function<void()> BeginBusy;                      // push the cursor, show the hourglass
  std::function<void()> EndBusy;                        // pop and restore the cursor
  std::function<void(const std::string&)> ShowErrorBox; // non-fatal warnings
};

// Replaces the installed hooks; empty members fall back to doing nothing.
void InstallUiHooks(UiHooks hooks);
const UiHooks& CurrentUiHooks();

// Processes pending messages; inside a cancellable command (below) it then raises
// CommandCancelled when the user asked to stop. A pump made while another one handles its
// messages (a paint that computes) never raises: only the command's own code does.
void PumpMessages();
void BeginBusy();
void EndBusy();
void ShowErrorBox(const std::string& message);

// Shows the busy cursor for the lifetime of the object, also when an exception passes.
class BusyCursor {
public:
  BusyCursor() { BeginBusy(); }
  ~BusyCursor() { EndBusy(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

// The user stopped the running command (Cancel, Escape, Ctrl+C). Not an ElmkException: it is no
// error and no error box shows it. The command that started the work catches it; as every
// command installs its results only when it has finished, the state is then as before it.
class CommandCancelled : public std::exception {
public:
  const char* what() const noexcept override { return "Cancelled"; }
};

// Asks the running cancellable command to stop at its next pump point. Does nothing when none
// runs. Safe in a signal handler (lock-free atomics only).
void RequestCancel();
// Whether a cancellable command runs and was asked to stop.
bool CancelRequested();
// Whether a cancellable command runs.
bool CancellableCommandRunning();
// Raises CommandCancelled when the running command was asked to stop (and clears the request).
void ThrowIfCancelled();
// A place in a long loop where a cancellable command may stop between the pumps at fixed counts:
// when such a command runs and kCancelLatency has passed since the last pump, the messages are
// pumped (PumpMessages) so that the user's Cancel is seen. Elsewhere it costs a clock reading.
void CancelPoint();
constexpr double kCancelLatencySeconds = 0.02;

// Marks the work of one command as cancellable while it lives: requests made before it or after
// it are dropped. Scopes nest; the outermost one clears the request when it ends.
class CancellableCommand {
public:
  CancellableCommand();
  ~CancellableCommand();
  CancellableCommand(const CancellableCommand&) = delete;
  CancellableCommand& operator=(const CancellableCommand&) = delete;
};

// The progress gauge (0..100) that the analysis drivers move; the default shows nothing.
class ProgressGauge {
public:
  virtual ~ProgressGauge() = default;
  virtual void show() {}
  virtual void setPosition(int /*percent*/) {}
  virtual void hide() {}
};

// A gauge that does nothing, for callers without a window.
ProgressGauge& NullGauge();

} // namespace plexwarp
