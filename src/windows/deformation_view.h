#pragma once
// What an ordination window and the deformation window it opens share. The ordination window
// owns the coefficient set and the sequence; the deformation window only reads them (and copies
// a frame's coefficients into the shown set while it animates). The ordination window stops the
// deformation window's animation, or closes that window, before it frees or replaces the
// sequence, so no timer tick ever reads a freed frame.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "analysis/vis_sequence.h"
#include "core/point_lists.h"
#include "core/specimen.h"
#include "drawing/shape_captions.h"

class QWidget;

namespace plexwarp {

struct DeformationSource {
  // The coefficient set (p + 3 points) of the configuration shown now: the picked point's, the
  // last frame's, or during an animation a copy of the current frame's.
  std::unique_ptr<Txy> VisCoefficients;
  // The configuration the shown coefficients start from when it is not the reference (the first
  // group's mean of a difference of means); null for the reference. The frames of a sequence
  // always start from the reference.
  std::unique_ptr<TSpecimen> VisBase;
  // The frames of sequence mode; null outside it.
  std::unique_ptr<TVisSeqList> VisSequence;
  // Which shape the shown coefficients stand for, as the deformation plot writes it above the
  // shape (shape_captions.h); empty when nothing is picked (no line is kept for it). Copied with
  // the coefficients: a frame of the sequence brings its FrameCaption.
  QString VisCaption;
  // The caption of each frame of VisSequence, in its order, without the frame's number; a frame
  // beyond the end of the list has none.
  std::vector<QString> FrameCaptions;
  // The sequence is a path from one group's mean to another's (many frames, drawn as one line),
  // not frames picked one by one.
  bool SequenceIsPath = false;

  // A new sequence without frames (start), or none; the frames' captions go with the frames.
  void ResetSequence(bool start) {
    if (start)
      VisSequence = std::make_unique<TVisSeqList>();
    else
      VisSequence.reset();
    FrameCaptions.clear();
    SequenceIsPath = false;
  }
  // Frame k (0-based) of the sequence with its number: "age = 150 (frame 3 of 21)".
  QString FrameCaption(int k) const {
    const int frames = VisSequence ? VisSequence->Count() : 0;
    const QString own = k >= 0 && k < static_cast<int>(FrameCaptions.size())
                            ? FrameCaptions[static_cast<size_t>(k)]
                            : QString();
    return plexwarp::FrameCaption(own, k + 1, frames);
  }
};

// The deformation window as the ordination window sees it.
class DeformationView {
public:
  virtual ~DeformationView() = default;
  // One configuration (VisCoefficients): the sequence buttons are hidden; shows or repaints.
  virtual void ShowConfiguration() = 0;
  // A sequence: the window is shown and repainted with Play and Loop offered, Stop disabled.
  virtual void ShowSequence() = 0;
  // The frame label ("Seq. #" and a number, or " ").
  virtual void SetSeqLabel(const QString& text) = 0;
  // Repaints the paint box only.
  virtual void RepaintPlot() = 0;
  // Stops a running animation (timer off, Play and Loop up, Stop disabled).
  virtual void StopAnimation() = 0;
  // Closes the window (the animation stops first). Its closing calls the ordination window's
  // onClosed once, whoever closes it.
  virtual void CloseView() = 0;
  // The window itself (to raise it, or for tests).
  virtual QWidget* widget() = 0;
};

// Creates the deformation window of an ordination window: owner is the ordination window (the
// deformation window is its child, a separate top-level window); source lives as long as the
// owner; onClosed runs when the deformation window closes, after its timer stopped.
using DeformationOpener = std::function<DeformationView*(QWidget* owner, DeformationSource& source,
                                                         std::function<void()> onClosed)>;

} // namespace plexwarp
