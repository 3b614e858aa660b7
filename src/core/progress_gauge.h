#pragma once
// The progress gauge that the analysis drivers move while a command runs: the desktop program
// shows it as its progress bar, the batch command on the terminal; callers without either pass
// NullGauge().

namespace plexwarp {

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
