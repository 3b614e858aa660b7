/*
 * Holds one outline in one of four forms chosen at construction: chain codes in a byte vector,
 * radii in a TVect, or integer pairs in a Tixy for the radii-XY and point forms. Only the storage
 * for the chosen kind is allocated, and any accessor of another kind raises a range error. Fmax is
 * the capacity, and n is the highest position written so far, raised by every put; reads past n
 * return 0 without touching storage. Copies go through CreateCopy, which makes a matching outline
 * or checks the kind, then copies positions 1..n and n itself.
 */
#include "core/outline.h"

#include <algorithm>
#include <stdexcept>

#include "core/exception.h"
#include "core/number_format.h"

namespace plexwarp {

namespace {
// Positions outside the storage are the runtime's range error, not a message of our own.
[[noreturn]] void RangeError() {
  // std::out_of_range is not an ElmkException, so handlers of ElmkException alone do not catch
  // these errors.
  throw std::out_of_range("Range check error");
}

void CheckPosition(int i, std::uint32_t fmax, int limit) {
  // Radii pass i as the limit, so only fmax bounds them.
  if (i < 1 || static_cast<std::uint32_t>(i) > fmax || i > limit) RangeError();
}

const Tixy& Need(const std::unique_ptr<Tixy>& storage) {
  if (!storage) RangeError();
  return *storage;
}
} // namespace

TOutline::TOutline(int max, std::int32_t x1_, std::int32_t y1_, TOutlineKind kind_, double xBar_,
                   double yBar_)
    : x1(x1_), y1(y1_), xBar(xBar_), yBar(yBar_), kind(kind_) {
  // Negative sizes and chains longer than kMaxChainCodes are refused before any storage is made.
  if (max < 0) throw ElmkException(Format("Invalid outline size: %d", {max}));
  if (kind == TOutlineKind::OutlineChain && max > kMaxChainCodes)
    throw ElmkException(
        Format("Chain code outline too long: %d (at most %d)", {max, kMaxChainCodes}));
  Fmax = static_cast<std::uint32_t>(max);
  switch (kind) {
  case TOutlineKind::OutlineChain:
    pChain.assign(static_cast<size_t>(max), 0);
    break;
  case TOutlineKind::OutlineRadii:
    Fradii = std::make_unique<TVect>(max);
    break;
  case TOutlineKind::OutlineRadiiXY:
    FradiiXY = std::make_unique<Tixy>(max);
    break;
  case TOutlineKind::OutlineXY:
    Fpoints = std::make_unique<Tixy>(max);
    break;
  }
}

void TOutline::Raise(int i) {
  // n only grows: writing position 3 and then 1 leaves n at 3.
  if (static_cast<std::uint32_t>(i) > n) n = static_cast<std::uint32_t>(i);
}

int TOutline::geti(int i) const {
  // Positions between n and the capacity read as 0; i < 1 still reaches the check and throws.
  if (i >= 1 && static_cast<std::uint32_t>(i) > n) return 0;
  CheckPosition(i, static_cast<std::uint32_t>(pChain.size()), kMaxChainCodes);
  return pChain[static_cast<size_t>(i - 1)];
}

void TOutline::Puti(int i, int c) {
  CheckPosition(i, static_cast<std::uint32_t>(pChain.size()), kMaxChainCodes);
  // Codes are stored as bytes, so values outside 0..255 wrap.
  pChain[static_cast<size_t>(i - 1)] = static_cast<std::uint8_t>(c);
  Raise(i);
}

void TOutline::add(int c) {
  // Once n reaches Fmax it stops growing and each later add overwrites the last position; with
  // Fmax 0, Puti(0) raises the range error.
  if (n < Fmax) ++n;
  Puti(static_cast<int>(n), c);
}

double TOutline::getri(int i) const {
  if (i >= 1 && static_cast<std::uint32_t>(i) > n) return 0;
  if (!Fradii) RangeError();
  CheckPosition(i, static_cast<std::uint32_t>(Fradii->n()), i);
  return Fradii->data()[i - 1];
}

void TOutline::putri(int i, double r) {
  if (!Fradii) RangeError();
  CheckPosition(i, static_cast<std::uint32_t>(Fradii->n()), i);
  Fradii->data()[i - 1] = r;
  Raise(i);
}

std::int32_t TOutline::getPij(int i, int j) const {
  // Unlike getRij, no test against n: every allocated position is read as stored.
  return Need(Fpoints).Getij(i, j);
}

void TOutline::putPij(int i, int j, std::int32_t v) {
  Need(Fpoints);
  Fpoints->Putij(i, j, v);
  Raise(i);
}

std::int32_t TOutline::getRij(int i, int j) const {
  if (i >= 1 && static_cast<std::uint32_t>(i) > n) return 0;
  return Need(FradiiXY).Getij(i, j);
}

void TOutline::putRij(int i, int j, std::int32_t v) {
  Need(FradiiXY);
  FradiiXY->Putij(i, j, v);
  Raise(i);
}

void TOutline::CopyElements(TOutline& other) const {
  // other must be of the same kind, since the XY cases use its storage directly; its n is
  // replaced, so anything it held past this n is no longer counted.
  const int used = static_cast<int>(n);
  switch (kind) {
  case TOutlineKind::OutlineChain:
    for (int i = 1; i <= used; ++i)
      other.Puti(i, geti(i));
    break;
  case TOutlineKind::OutlineRadii:
    for (int i = 1; i <= used; ++i)
      other.putri(i, getri(i));
    break;
  case TOutlineKind::OutlineRadiiXY:
    for (int i = 1; i <= used; ++i)
      other.FradiiXY->PutXY(i, FradiiXY->GetXY(i));
    break;
  case TOutlineKind::OutlineXY:
    for (int i = 1; i <= used; ++i)
      other.Fpoints->PutXY(i, Fpoints->GetXY(i));
    break;
  }
  other.n = n;
}

void TOutline::CreateCopy(std::unique_ptr<TOutline>& other) const {
  // A new copy takes this capacity, origin, kind and xBar/yBar; an existing one keeps its own, and
  // only elements and n are copied.
  if (!other) other = std::make_unique<TOutline>(static_cast<int>(Fmax), x1, y1, kind, xBar, yBar);
  if (other->kind != kind) throw ElmkException("TOutline copy: outlines of different kinds");
  CopyElements(*other);
}

void TOutline::CopyTo(std::unique_ptr<TOutline>& other) const {
  CreateCopy(other);
  other->clockwise = clockwise;
}

void TOutline::CreateCopyRefl(std::unique_ptr<TOutline>& other, double base) const {
  CopyTo(other);
  if (kind != TOutlineKind::OutlineXY) return;
  // Point outlines are mirrored in their second coordinate about base: base 100 turns 30 into 70,
  // rounded half-even and checked against the 32-bit range. Other kinds are copied unchanged.
  for (int i = 1; i <= static_cast<int>(n); ++i)
    other->Fpoints->Putij(i, 2, RoundToInt32(base - Fpoints->Getij(i, 2)));
}

void TOutline::TruncateRadii(int nNew) {
  if (nNew < 0) RangeError();
  // Values are kept up to the smaller of the old and new sizes, with zeros beyond, so the call can
  // also grow; with no radii storage the new vector is all zeros. Both n and Fmax become nNew.
  auto radii = std::make_unique<TVect>(nNew);
  for (int i = 1; i <= nNew; ++i)
    radii->Puti(i, Fradii && i <= Fradii->n() ? Fradii->geti(i) : 0.0);
  Fradii = std::move(radii);
  n = Fmax = static_cast<std::uint32_t>(nNew);
}

} // namespace plexwarp
