/*
 * Keeps process-wide cancellation state that every WorkPump checks. CancellableCommand scopes
 * count how deeply cancellable work is nested, and RequestCancel sets its flag only while that
 * depth is above zero. Pump raises CommandCancelled through ThrowIfCancelled after handling
 * messages. The time of the last pump lets CancelPoint pump only once kCancelLatencySeconds have
 * passed.
 */
#include "core/work_pump.h"

#include <atomic>
#include <chrono>
#include <utility>

namespace plexwarp {

namespace {
// Lock-free, so that a signal handler may request a cancel.
std::atomic<int> g_cancellableDepth{0};
std::atomic<bool> g_cancelRequested{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);
// Pumps in progress: a pump inside another one's message handling never raises.
int g_pumping = 0;
// The last pump of any work pump: the cancel latency counts from it.
std::chrono::steady_clock::time_point g_lastPump;
// Counts a pump as running for the length of its message handling, also when the handler throws.
struct Pumping {
  Pumping() { ++g_pumping; }
  ~Pumping() { --g_pumping; }
  Pumping(const Pumping&) = delete;
  Pumping& operator=(const Pumping&) = delete;
};
} // namespace

WorkPump::WorkPump(Messages messages, Warnings warnings)
    : messages_(std::move(messages)), warnings_(std::move(warnings)) {}

void WorkPump::Pump() const {
  if (messages_) {
    const Pumping pumping;
    messages_();
  }
  g_lastPump = std::chrono::steady_clock::now();
  if (g_pumping == 0) ThrowIfCancelled();
}

void WorkPump::CancelPoint() const {
  if (!CancellableCommandRunning()) return;
  const auto since = std::chrono::steady_clock::now() - g_lastPump;
  if (since >= std::chrono::duration<double>(kCancelLatencySeconds)) Pump();
}

// Example: done 350 and nowDone 800 pump at 400, 600 and 800; done 0 and nowDone 199 never pump.
void WorkPump::PumpEvery200(int done, int nowDone) const {
  for (int i = (done / 200 + 1) * 200; i <= nowDone; i += 200)
    Pump();
}

void WorkPump::Warn(const std::string& message) const {
  if (warnings_) warnings_(message);
}

const WorkPump& WorkPump::None() {
  static const WorkPump none;
  return none;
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
  // The exchange lets one request raise only once.
  if (CancelRequested() && g_cancelRequested.exchange(false)) throw CommandCancelled();
}

CancellableCommand::CancellableCommand() {
  // Only the outermost scope drops an earlier request and restarts the latency clock.
  if (g_cancellableDepth.fetch_add(1) == 0) {
    g_cancelRequested.store(false);
    g_lastPump = std::chrono::steady_clock::now();
  }
}

CancellableCommand::~CancellableCommand() {
  if (g_cancellableDepth.fetch_sub(1) == 1) g_cancelRequested.store(false);
}

} // namespace plexwarp
