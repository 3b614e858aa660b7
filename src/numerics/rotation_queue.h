#pragma once
// Plane rotations of pairs of rows of a row-major matrix, recorded while an iteration runs and
// applied later in column strips.
#include <cstddef>
#include <vector>

namespace plexwarp {

// Each rotation replaces rows p and q (counted from 0) element by element with
//   p' = p·c + q·s,   q' = q·c − p·s.
// The decompositions rotate columns of their vector matrices; they keep those matrices
// transposed so that a rotation runs along two contiguous rows, and they queue the rotations
// so that a whole strip of columns takes many rotations while it is in cache. Every element
// still undergoes the same rotations in the same order, so the results are exactly those of
// rotating at once.
class RotationQueue {
public:
  RotationQueue(double* rows, size_t stride, int rowLength);
  ~RotationQueue() { Flush(); }
  RotationQueue(const RotationQueue&) = delete;
  RotationQueue& operator=(const RotationQueue&) = delete;

  void Add(int p, int q, double c, double s) {
    queue_.push_back({p, q, c, s});
    if (queue_.size() >= kCapacity) Flush();
  }
  // Applies every queued rotation; call before the matrix is read.
  void Flush();

private:
  struct Rotation {
    int p;
    int q;
    double c;
    double s;
  };
  static constexpr size_t kCapacity = 8192;
  double* rows_;
  size_t stride_;
  int rowLength_;
  std::vector<Rotation> queue_;
};

} // namespace plexwarp
