#include "core/ui_hooks.h"

#include <atomic>
#include <chrono>
#include <utility>

namespace plexwarp {

namespace {
UiHooks& Installed() {
  static UiHooks hooks;
  return hooks;
}

// Lock-free, so that a signal handler may request a cancel.
std::atomic<int> g_cancellableDepth{0};
std::atomic<bool> g_cancelRequested{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);
// Pumps in progress: a pump inside another one's message handling never raises.
int g_pumping = 0;
std::chrono::steady_clock::time_point g_lastPump;
struct Pumping {
  Pumping() { ++g_pumping; }
  ~Pumping() { --g_pumping; }
  Pumping(const Pumping&) = delete;
  Pumping& operator=(const Pumping&) = delete;
};
} // namespace

void InstallUiHooks(UiHooks hooks) {
  Installed() = std::move(hooks);
}

const UiHooks& CurrentUiHooks() {
  return Installed();
}

void PumpMessages() {
  if (Installed().PumpMessages) {
    const Pumping pumping;
    Installed().PumpMessages();
  }
  g_lastPump = std::chrono::steady_clock::now();
  if (g_pumping == 0) ThrowIfCancelled();
}

void CancelPoint() {
  if (!CancellableCommandRunning()) return;
  const auto since = std::chrono::steady_clock::now() - g_lastPump;
  if (since >= std::chrono::duration<double>(kCancelLatencySeconds)) PumpMessages();
}

void RequestCancel() {
  if (g_cancellableDepth.load() > 0) g_cancelRequested.store(true);
}

bool CancelRequested() {
  return g_cancellableDepth.load() > 0 && g_cancelRequested.load();
}

bool CancellableCommandRunning() {
  return g_cancellableDepth.load() > 0;
}

void ThrowIfCancelled() {
  if (CancelRequested() && g_cancelRequested.exchange(false)) throw CommandCancelled();
}

CancellableCommand::CancellableCommand() {
  if (g_cancellableDepth.fetch_add(1) == 0) {
    g_cancelRequested.store(false);
    g_lastPump = std::chrono::steady_clock::now();
  }
}

CancellableCommand::~CancellableCommand() {
  if (g_cancellableDepth.fetch_sub(1) == 1) g_cancelRequested.store(false);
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

ProgressGauge& NullGauge() {
  static ProgressGauge gauge;
  return gauge;
}

} // namespace plexwarp
