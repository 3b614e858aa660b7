#pragma once
// The desktop program's error box and busy cursor, for its layers that sit below the one that
// answers them with Qt (services): the settings store and the plot procedures reach them here.
// The engine calls none of these: its failures are exceptions, its warnings and message pumping
// go through the WorkPump its caller passes (core/work_pump.h). The defaults do nothing, so the
// batch command and the tests run without any window.
#include <functional>
#include <string>

#include "core/work_pump.h"

namespace plexwarp {

struct UiHooks {
  std::function<void()> BeginBusy;                      // push the cursor, show the hourglass
  std::function<void()> EndBusy;                        // pop and restore the cursor
  std::function<void(const std::string&)> ShowErrorBox; // the error box
};

// Replaces the installed hooks; empty members fall back to doing nothing.
void InstallUiHooks(UiHooks hooks);
const UiHooks& CurrentUiHooks();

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

} // namespace plexwarp
