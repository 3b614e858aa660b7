#pragma once
// The progress bar of the batch command on a terminal: "Loading      [######        ]  52%" on
// standard error, redrawn in place at most ten times a second and wiped when the step ends, so
// that the report and any message start on a clean line.
#include <chrono>
#include <functional>
#include <iosfwd>
#include <string>

#include "core/progress_gauge.h"
#include "core/work_pump.h"

namespace plexwarp::cli {

class TerminalGauge : public ProgressGauge {
public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  // `clock` is the steady clock unless a test gives its own.
  explicit TerminalGauge(std::ostream& err, Clock clock = {});

  // The name of the step shown before the bar ("Loading", "Consensus", ...).
  void SetStep(std::string step) { step_ = std::move(step); }

  void show() override;
  void setPosition(int percent) override;
  void hide() override;

private:
  void Draw(int percent);

  std::ostream& err_;
  Clock clock_;
  std::string step_;
  bool visible_ = false;
  int shown_ = -1; // the percentage on the screen
  std::chrono::steady_clock::time_point lastDraw_;
  std::size_t width_ = 0; // characters of the line on the screen, wiped by hide()
};

} // namespace plexwarp::cli
