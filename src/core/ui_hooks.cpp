/*
 * Stores one process-wide set of hooks in a function-local static, and calls each hook only when
 * it has been set.
 */
#include "core/ui_hooks.h"

#include <utility>

namespace plexwarp {

namespace {
UiHooks& Installed() {
  static UiHooks hooks;
  return hooks;
}
} // namespace

void InstallUiHooks(UiHooks hooks) {
  // The whole set is replaced, so a member left empty here drops the one installed before.
  Installed() = std::move(hooks);
}

const UiHooks& CurrentUiHooks() {
  return Installed();
}

void BeginBusy() {
  if (Installed().BeginBusy) Installed().BeginBusy();
}

void EndBusy() {
  if (Installed().EndBusy) Installed().EndBusy();
}

void ShowErrorBox(const std::string& message) {
  if (Installed().ShowErrorBox) Installed().ShowErrorBox(message);
}

} // namespace plexwarp
