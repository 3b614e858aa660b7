#pragma once
// The engine's only way to reach a user interface. A front end installs its callbacks once;
// the defaults do nothing, so tests and the batch command run without any window.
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
