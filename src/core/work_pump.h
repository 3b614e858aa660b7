#pragma once
// What a long computation of the engine hands back to its front end while it runs, passed down
// as an explicit argument from the command to every kernel and reader that takes long: the
// message pump (the desktop repaints and sees its Cancel button; the batch command has none),
// the cancellation checks made at every pump, and the non-fatal warnings of a reader that carries
// on. Failures are not sent here: they raise ElmkException (or CommandCancelled) to the caller.
#include <exception>
#include <functional>
#include <string>

namespace plexwarp {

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

class WorkPump {
public:
  using Messages = std::function<void()>;
  using Warnings = std::function<void(const std::string&)>;

  // Pumps no messages and drops the warnings; the cancellation checks still work (Ctrl+C of the
  // batch command is seen at every pump point).
  WorkPump() = default;
  explicit WorkPump(Messages messages, Warnings warnings = {});

  // Processes pending messages; inside a cancellable command it then raises CommandCancelled
  // when the user asked to stop. A pump made while another one handles its messages (a paint
  // that computes) never raises: only the command's own code does.
  void Pump() const;
  // A place in a long loop where a cancellable command may stop between the pumps at fixed
  // counts: when such a command runs and kCancelLatencySeconds have passed since the last pump,
  // the messages are pumped (Pump) so that the user's Cancel is seen. Elsewhere it costs a
  // clock reading.
  void CancelPoint() const;
  // Pumps once for every multiple of 200 in (done, nowDone]: the routines keep the windows
  // repainting at fixed row counts even where they finish rows in blocks.
  void PumpEvery200(int done, int nowDone) const;
  // Passes a non-fatal message (the work carries on) to the front end at once.
  void Warn(const std::string& message) const;

  // The pump of callers without a window: no messages, no warnings shown.
  static const WorkPump& None();

private:
  Messages messages_;
  Warnings warnings_;
};

} // namespace plexwarp
