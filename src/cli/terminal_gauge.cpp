#include "cli/terminal_gauge.h"

#include <algorithm>
#include <ostream>

namespace plexwarp::cli {

namespace {

constexpr int kBarWidth = 30;
constexpr std::size_t kStepWidth = 16;
// Ten redraws a second are enough to see the bar move; more would only fill a slow terminal.
constexpr std::chrono::milliseconds kRedrawInterval(100);

} // namespace

TerminalGauge::TerminalGauge(std::ostream& err, Clock clock)
    : err_(err),
      clock_(clock ? std::move(clock) : [] { return std::chrono::steady_clock::now(); }) {}

void TerminalGauge::show() {
  visible_ = true;
  Draw(0);
}

void TerminalGauge::setPosition(int percent) {
  percent = std::clamp(percent, 0, 100);
  if (!visible_ || percent == shown_) return;
  if (clock_() - lastDraw_ >= kRedrawInterval) Draw(percent);
}

void TerminalGauge::hide() {
  if (!visible_) return;
  visible_ = false;
  err_ << '\r' << std::string(width_, ' ') << '\r' << std::flush;
  width_ = 0;
  shown_ = -1;
}

void TerminalGauge::Draw(int percent) {
  const int filled = percent * kBarWidth / 100;
  std::string line = step_;
  if (line.size() < kStepWidth) line.resize(kStepWidth, ' ');
  line += '[';
  line.append(static_cast<std::size_t>(filled), '#');
  line.append(static_cast<std::size_t>(kBarWidth - filled), ' ');
  line += "] ";
  const std::string number = std::to_string(percent);
  line.append(3 - std::min<std::size_t>(3, number.size()), ' ');
  line += number + "%";
  // A shorter line than the last one leaves no characters of it behind.
  const std::size_t width = line.size();
  if (width < width_) line.append(width_ - width, ' ');
  err_ << '\r' << line << std::flush;
  width_ = std::max(width_, width);
  shown_ = percent;
  lastDraw_ = clock_();
}

} // namespace plexwarp::cli
