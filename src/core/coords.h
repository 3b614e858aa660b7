#pragma once
// Small value types shared by the point lists and the analyses.
#include <bitset>
#include <cstdint>

namespace plexwarp {

struct Tcoords {
  double x = 0;
  double y = 0;
};

struct Tcoords3 {
  double x = 0;
  double y = 0;
  double z = 0;
};

struct Ticoords {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// A set of landmark numbers 0..255.
class TSetOfByte {
public:
  void Include(int k) {
    if (k >= 0 && k < 256) bits_.set(static_cast<size_t>(k));
  }
  void Exclude(int k) {
    if (k >= 0 && k < 256) bits_.reset(static_cast<size_t>(k));
  }
  bool Contains(int k) const { return k >= 0 && k < 256 && bits_.test(static_cast<size_t>(k)); }
  bool Empty() const { return bits_.none(); }
  int Count() const { return static_cast<int>(bits_.count()); }

private:
  std::bitset<256> bits_;
};

} // namespace plexwarp
