#pragma once
// A closed range of integers that an option may take.

namespace plexwarp {

struct IntRange {
  int min, max;
  int Clamp(int value) const { return value < min ? min : value > max ? max : value; }
};

} // namespace plexwarp
