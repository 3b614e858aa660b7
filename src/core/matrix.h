#pragma once
// Matrices of doubles (five storage kinds, two of them packed lower triangles) and of integers,
// with 1-based, bounds-checked access, a comment, labels and a missing-value code.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/report.h"

namespace plexwarp {

enum class Tkind {
  Rectangular = 0,
  dSymmetric = 1,
  sSymmetric = 2,
  HalfdSymmetric = 3,
  HalfsSymmetric = 4
};

using TLabels = std::vector<std::string>;

class Tmatrix {
public:
  Tmatrix(std::string comment, Tkind kind, int nRows, int nCols);

  Tkind kind() const { return kind_; }
  int nRows() const { return nRows_; }
  int nCols() const { return nCols_; }
  bool IsPacked() const { return kind_ == Tkind::HalfdSymmetric || kind_ == Tkind::HalfsSymmetric; }

  double Getij(int i, int j) const;
  void Putij(int i, int j, double x);
  // Element (i, 1) of a Rectangular matrix used as a column vector.
  double geti(int i) const;
  void Puti(int i, double x);

  void fill(double x);
  void ScalarMult(double x);
  void Sum(const Tmatrix& a);
  // Every element and the labels into dest, made of this matrix's kind and size when absent;
  // ElmkException, and dest unchanged, when dest is smaller, or packed while this matrix is not
  // symmetric.
  void CopyTo(std::unique_ptr<Tmatrix>& dest) const;
  void CopyTo(Tmatrix& dest) const;
  // dest(j, i) := self(i, j); dest must have nCols rows and nRows columns.
  void TransposeTo(Tmatrix& dest) const;
  void print(const AddProc& add, int width, int decimal) const;

  // Raw storage for the kernels, full kinds only: row i (1-based) starts at Row(i), element j is
  // Row(i)[j - 1]. Callers check sizes before they use it.
  double* Row(int i) { return data_.data() + static_cast<size_t>(i - 1) * nCols_; }
  const double* Row(int i) const { return data_.data() + static_cast<size_t>(i - 1) * nCols_; }
  double* data() { return data_.data(); }
  const double* data() const { return data_.data(); }
  size_t storageSize() const { return data_.size(); }

  std::string comment;
  bool nc = false;
  double Missing = 999;
  std::unique_ptr<TLabels> RowLabs;
  std::unique_ptr<TLabels> ColLabs;

private:
  size_t PackedIndex(int i, int j) const;

  Tkind kind_;
  int nRows_;
  int nCols_;
  std::vector<double> data_;
};

class TiMatrix {
public:
  TiMatrix(int nRows, int nCols);

  int nRows() const { return nRows_; }
  int nCols() const { return nCols_; }
  void fill(std::int32_t x);
  std::int32_t Getij(int i, int j) const;
  void Putij(int i, int j, std::int32_t v);

private:
  int nRows_;
  int nCols_;
  std::vector<std::int32_t> data_;
};

} // namespace plexwarp
