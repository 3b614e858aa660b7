#pragma once
// Vectors of doubles and of 32-bit integers with 1-based, bounds-checked access.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/report.h"

namespace plexwarp {

class TVect {
public:
  explicit TVect(int n);

  int n() const { return static_cast<int>(v_.size()); }
  double geti(int i) const;
  void Puti(int i, double x);

  void Zero();
  // Creates dest with n elements when absent; a passed dest must hold at least n elements.
  void CopyTo(std::unique_ptr<TVect>& dest) const;
  void CopyTo(TVect& dest) const;
  void ScalarMult(double f);
  void Inverse();
  void MinMax(double& min, double& max) const;
  double GetAverage();
  void print(const AddProc& add, int width, int decimal) const;

  // Raw storage for the numerical kernels: element i is data()[i - 1].
  double* data() { return v_.data(); }
  const double* data() const { return v_.data(); }

  std::string comment;
  double Average = 0;

private:
  std::vector<double> v_;
};

class TiVect {
public:
  explicit TiVect(int n);

  int n() const { return static_cast<int>(v_.size()); }
  std::int32_t geti(int i) const;
  void Puti(int i, std::int32_t v);
  void CopyTo(std::unique_ptr<TiVect>& dest) const;
  void CopyTo(TiVect& dest) const;
  void print(const AddProc& add, int width) const;

  std::int32_t* data() { return v_.data(); }
  const std::int32_t* data() const { return v_.data(); }

private:
  std::vector<std::int32_t> v_;
};

} // namespace plexwarp
