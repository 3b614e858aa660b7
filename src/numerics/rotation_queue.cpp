/*
 * Applies the queued plane rotations to pairs of rows in column strips of up to 64 elements;
 * within each strip the rotations run in queue order, so every element sees the same sequence as
 * rotating at once.
 */
#include "numerics/rotation_queue.h"

#include <algorithm>

namespace plexwarp {

namespace {
constexpr int kStrip = 64; // columns per strip: a strip of every row stays in the L2 cache
} // namespace

RotationQueue::RotationQueue(double* rows, size_t stride, int rowLength)
    : rows_(rows), stride_(stride), rowLength_(rowLength) {
  queue_.reserve(kCapacity);
}

void RotationQueue::Flush() {
  if (queue_.empty()) return;
  for (int k0 = 0; k0 < rowLength_; k0 += kStrip) {
    const int width = std::min(kStrip, rowLength_ - k0);
    for (const Rotation& r : queue_) {
      double* __restrict p = rows_ + static_cast<size_t>(r.p) * stride_ + k0;
      double* __restrict q = rows_ + static_cast<size_t>(r.q) * stride_ + k0;
      const double c = r.c;
      const double s = r.s;
      for (int k = 0; k < width; ++k) {
        const double x = p[k];
        // Both old values are read before either is written.
        const double y = q[k];
        p[k] = x * c + y * s;
        q[k] = y * c - x * s;
      }
    }
  }
  // Emptied so that a later Flush or the destructor does not apply them again.
  queue_.clear();
}

} // namespace plexwarp
