#pragma once
// One outline of a specimen: chain codes, radii, integer radius end points or integer points.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/owning_list.h"
#include "core/point_lists.h"
#include "core/vect.h"

namespace plexwarp {

enum class TOutlineKind { OutlineChain = 0, OutlineRadii = 1, OutlineRadiiXY = 2, OutlineXY = 3 };

// The longest chain code outline.
constexpr int kMaxChainCodes = 12000;

class TOutline {
public:
  TOutline(int max, std::int32_t x1, std::int32_t y1, TOutlineKind kind, double xBar, double yBar);

  // Chain codes; geti returns 0 beyond n, Puti raises n.
  int geti(int i) const;
  void Puti(int i, int c);
  void add(int c);
  // Radii.
  double getri(int i) const;
  void putri(int i, double r);
  // Outline points (kind OutlineXY).
  std::int32_t getPij(int i, int j) const;
  void putPij(int i, int j, std::int32_t v);
  // Radius end points (kind OutlineRadiiXY).
  std::int32_t getRij(int i, int j) const;
  void putRij(int i, int j, std::int32_t v);

  void CopyTo(std::unique_ptr<TOutline>& other) const;
  void CreateCopy(std::unique_ptr<TOutline>& other) const;
  // A copy whose outline point y values become round(base - y).
  void CreateCopyRefl(std::unique_ptr<TOutline>& other, double base) const;
  void TruncateRadii(int nNew);

  std::uint32_t n = 0;
  std::uint32_t Fmax = 0;
  std::int32_t x1 = 0;
  std::int32_t y1 = 0;
  double xBar = 0;
  double yBar = 0;
  TOutlineKind kind;
  bool clockwise = false;
  std::vector<std::uint8_t> pChain;
  std::unique_ptr<TVect> Fradii;
  std::unique_ptr<Tixy> FradiiXY;
  std::unique_ptr<Tixy> Fpoints;

private:
  void CopyElements(TOutline& other) const;
  void Raise(int i);
};

class TOutlineList : public TOwningList<TOutline> {
public:
  void CopyTo(std::unique_ptr<TOutlineList>& other) const { CopyListTo(*this, other); }
};

} // namespace plexwarp
