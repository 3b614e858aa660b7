#pragma once
// Point lists: 2-D (Txy), 3-D (Txyz) and integer (Tixy), and the owning lists of them.
#include <memory>
#include <string>
#include <vector>

#include "core/coords.h"
#include "core/owning_list.h"
#include "core/report.h"

namespace plexwarp {

class Tixy;

class Txy {
public:
  explicit Txy(int n);

  int n() const { return static_cast<int>(pts_.size()); }
  Tcoords GetXY(int i) const;
  void PutXY(int i, Tcoords xy);
  double Getij(int i, int j) const;
  void Putij(int i, int j, double value);

  // Creates other with n points when absent; other must hold at least n points. ID is not copied.
  void CopyTo(std::unique_ptr<Txy>& other) const;
  void CopyTo(Txy& other) const;
  // Coordinates rounded to the nearest integer, halves to even.
  void CopyToInt(std::unique_ptr<Tixy>& other) const;
  void MultBy(double s);
  // Centres the list and scales it to unit centroid size; csize receives the size before.
  void Normalize(double& csize);
  void print(const AddProc& add, int width, int decimal) const;

  Tcoords* data() { return pts_.data(); }
  const Tcoords* data() const { return pts_.data(); }

  std::string ID;

private:
  std::vector<Tcoords> pts_;
};

class Txyz {
public:
  explicit Txyz(int n);

  int n() const { return static_cast<int>(pts_.size()); }
  Tcoords3 GetXYZ(int i) const;
  void PutXYZ(int i, Tcoords3 xyz);
  double Getij(int i, int j) const;
  void Putij(int i, int j, double value);
  void CopyTo(std::unique_ptr<Txyz>& other) const;
  void CopyTo(Txyz& other) const;
  void Normalize();
  void print(const AddProc& add, int width, int decimal) const;

  Tcoords3* data() { return pts_.data(); }
  const Tcoords3* data() const { return pts_.data(); }

private:
  std::vector<Tcoords3> pts_;
};

class Tixy {
public:
  explicit Tixy(int n);

  int n() const { return static_cast<int>(pts_.size()); }
  Ticoords GetXY(int i) const;
  void PutXY(int i, Ticoords xy);
  std::int32_t Getij(int i, int j) const;
  void Putij(int i, int j, std::int32_t value);
  void Getixy(int i, std::int32_t& x, std::int32_t& y) const;
  void Putixy(int i, std::int32_t x, std::int32_t y);
  void IncreaseSize(int num);
  void DeletePoint(int i);
  void CopyTo(std::unique_ptr<Tixy>& other) const;
  void CopyTo(Tixy& other) const;
  void print(const AddProc& add, int width) const;

private:
  std::vector<Ticoords> pts_;
};

class TxyList : public TOwningList<Txy> {
public:
  void CopyTo(std::unique_ptr<TxyList>& other) const { CopyListTo(*this, other); }
  void CopyToInt(std::unique_ptr<class TixyList>& other) const;
};

class TixyList : public TOwningList<Tixy> {
public:
  void CopyTo(std::unique_ptr<TixyList>& other) const { CopyListTo(*this, other); }
};

} // namespace plexwarp
