/*
 * Stores matrices in one flat vector of doubles, indexed from 1. Rectangular matrices are stored
 * row by row, and HalfdSymmetric and HalfsSymmetric as the lower triangle with its diagonal. Getij
 * and Putij check the bounds and send packed matrices through PackedIndex, so (i, j) and (j, i)
 * share a slot. The other operations either go through those two or work on the raw vector when
 * the layouts agree. TiMatrix is the rectangular layout for 32-bit integers. Errors raise
 * ElmkException, mostly with the matrix's comment in the text.
 */
#include "core/matrix.h"

#include <algorithm>

#include "core/exception.h"
#include "core/number_format.h"

namespace plexwarp {

namespace {

// Negative sizes are refused before any storage is sized from them; zero rows or columns give an
// empty matrix.
void CheckDimensions(int nRows, int nCols) {
  if (nRows < 0 || nCols < 0)
    throw ElmkException(Format("Invalid matrix size: %d x %d", {nRows, nCols}));
}

size_t StorageFor(Tkind kind, int nRows, int nCols) {
  CheckDimensions(nRows, nCols);
  const auto r = static_cast<size_t>(nRows);
  // A symmetric kind keeps only the lower triangle: 4 rows take 4*5/2 = 10 values whatever nCols
  // is.
  if (kind == Tkind::HalfdSymmetric || kind == Tkind::HalfsSymmetric) return r * (r + 1) / 2;
  return r * static_cast<size_t>(nCols);
}

std::unique_ptr<TLabels> CopyLabels(const std::unique_ptr<TLabels>& labels) {
  return labels ? std::make_unique<TLabels>(*labels) : nullptr;
}

} // namespace

Tmatrix::Tmatrix(std::string comment_, Tkind kind, int nRows, int nCols)
    : comment(std::move(comment_)), kind_(kind), nRows_(nRows), nCols_(nCols),
      data_(StorageFor(kind, nRows, nCols), 0.0) {}

// The triangle is laid out row by row and is symmetric in i and j. For example, (3, 2) gives 3*2/2
// + 2 - 1 = 4, which is the slot after the three used by rows 1 and 2.
size_t Tmatrix::PackedIndex(int i, int j) const {
  const auto a = static_cast<size_t>(std::max(i, j));
  const auto b = static_cast<size_t>(std::min(i, j));
  return a * (a - 1) / 2 + b - 1;
}

double Tmatrix::Getij(int i, int j) const {
  if (i < 1 || i > nRows_ || j < 1 || j > nCols_)
    ThrowOutOfBounds(Format("TMatrix.Getij: %d %d. comment = %s", {i, j, comment}));
  if (IsPacked()) return data_[PackedIndex(i, j)];
  return data_[static_cast<size_t>(i - 1) * nCols_ + (j - 1)];
}

void Tmatrix::Putij(int i, int j, double x) {
  if (i < 1 || i > nRows_ || j < 1 || j > nCols_)
    ThrowOutOfBounds(Format("TMatrix.Putij: %d %d. comment = %s", {i, j, comment}));
  if (IsPacked())
    data_[PackedIndex(i, j)] = x;
  else
    data_[static_cast<size_t>(i - 1) * nCols_ + (j - 1)] = x;
}

// Reads column 1 of row i, which for an n x 1 matrix is element i; the bounds are checked before
// the kind.
double Tmatrix::geti(int i) const {
  if (i < 1 || i > nRows_) ThrowOutOfBounds(Format("TMatrix.Geti: %d", {i}));
  if (kind_ != Tkind::Rectangular) throw ElmkException("Wrong matrix type in geti");
  return data_[static_cast<size_t>(i - 1) * nCols_];
}

void Tmatrix::Puti(int i, double x) {
  if (i < 1 || i > nRows_) ThrowOutOfBounds(Format("TMatrix.Puti: %d", {i}));
  if (kind_ != Tkind::Rectangular) throw ElmkException("Wrong matrix type in puti");
  data_[static_cast<size_t>(i - 1) * nCols_] = x;
}

void Tmatrix::fill(double x) {
  std::fill(data_.begin(), data_.end(), x);
  nc = false;
}

void Tmatrix::ScalarMult(double x) {
  for (double& v : data_)
    v *= x;
}

// The addition works element by element on the storage, so the kind and both sizes must match; a
// packed matrix adds only its stored triangle.
void Tmatrix::Sum(const Tmatrix& a) {
  if (a.kind_ != kind_ || a.nRows_ != nRows_ || a.nCols_ != nCols_)
    throw ElmkException("Matrix operation (A+B) not defined. comment = " + comment);
  for (size_t k = 0; k < data_.size(); ++k)
    data_[k] += a.data_[k];
}

void Tmatrix::CopyTo(std::unique_ptr<Tmatrix>& dest) const {
  if (!dest) dest = std::make_unique<Tmatrix>(comment, kind_, nRows_, nCols_);
  CopyTo(*dest);
}

void Tmatrix::CopyTo(Tmatrix& dest) const {
  // Every element goes over, or nothing does: the destination must hold the matrix, and a packed
  // destination (one triangle for both) can hold only a symmetric one.
  if (dest.nRows_ < nRows_ || dest.nCols_ < nCols_)
    throw ElmkException(Format("TMatrix.CopyTo: the destination (%d x %d) cannot hold %d x %d. "
                               "comment = %s",
                               {dest.nRows_, dest.nCols_, nRows_, nCols_, dest.comment}));
  // The symmetry check runs before anything is written, so a failure leaves dest unchanged. A
  // source with more rows than columns fails at row nCols+1, where (j, i) does not exist.
  if (dest.IsPacked() && !IsPacked())
    for (int i = 1; i <= nRows_; ++i)
      for (int j = 1; j < i && j <= nCols_; ++j)
        if (i > nCols_ || j > nRows_ || Getij(i, j) != Getij(j, i))
          throw ElmkException(Format("TMatrix.CopyTo: element (%d, %d) differs from (%d, %d): a "
                                     "packed destination holds only a symmetric matrix. "
                                     "comment = %s",
                                     {i, j, j, i, dest.comment}));
  if (IsPacked() == dest.IsPacked() && (IsPacked() || dest.nCols_ == nCols_)) {
    // The same layout: row by row, or the lower triangle row by row, of which a larger
    // destination holds this matrix's storage as its beginning.
    std::copy(data_.begin(), data_.end(), dest.data_.begin());
  } else {
    // Mixed layouts go element by element through Putij. For a packed destination, Putij folds (i,
    // j) and (j, i) into one slot, and the check above makes both writes agree.
    for (int i = 1; i <= nRows_; ++i)
      for (int j = 1; j <= nCols_; ++j)
        dest.Putij(i, j, Getij(i, j));
  }
  // Labels are copied deeply so the two matrices can be changed or freed independently; a source
  // without labels clears the destination's.
  dest.RowLabs = CopyLabels(RowLabs);
  dest.ColLabs = CopyLabels(ColLabs);
}

// dest must already have nCols rows and nRows columns; otherwise Putij raises an out-of-bounds
// error, possibly after some elements have been written.
void Tmatrix::TransposeTo(Tmatrix& dest) const {
  for (int i = 1; i <= nRows_; ++i)
    for (int j = 1; j <= nCols_; ++j)
      dest.Putij(j, i, Getij(i, j));
}

void Tmatrix::print(const AddProc& add, int width, int decimal) const {
  if (!add) return;
  const int w = std::max(width, 3);
  // Columns are printed in blocks that fit about 75 characters. For example, width 8 gives 75/9 =
  // 8 columns per block, and a block never has fewer than 2.
  const int perBlock = std::max(75 / (w + 1), 2);
  // Any kind other than rectangular is printed as a lower triangle. Each block starts at its own
  // first column's row, and each row stops at column i.
  const bool symmetric = kind_ != Tkind::Rectangular;
  const int shownCols = symmetric ? nRows_ : nCols_;
  add("");
  add(comment);
  add("");
  for (int first = 1; first <= shownCols; first += perBlock) {
    const int last = std::min(first + perBlock - 1, shownCols);
    std::string heading = Format("%*s |", {w, " "});
    for (int j = first; j <= last; ++j) {
      if (ColLabs && j <= static_cast<int>(ColLabs->size()))
        heading += Format("%*s ", {w, (*ColLabs)[j - 1]});
      else
        heading += Format("%*d ", {w, j});
    }
    add(heading);
    add(Format("%*s |", {w, " "}) +
        std::string(static_cast<size_t>(last - first + 1) * (w + 1), '-'));
    for (int i = symmetric ? first : 1; i <= nRows_; ++i) {
      std::string line;
      if (RowLabs && i <= static_cast<int>(RowLabs->size()))
        line = Format("%*s |", {w, (*RowLabs)[i - 1]});
      else
        line = Format("%*d |", {w, i});
      const int lastCol = symmetric ? std::min(last, i) : last;
      for (int j = first; j <= lastCol; ++j)
        line += Format("%*.*f ", {w, decimal, Getij(i, j)});
      add(line);
    }
    add(" ");
  }
}

// The comma expression runs the size check before the vector is sized from the product.
TiMatrix::TiMatrix(int nRows, int nCols)
    : nRows_(nRows), nCols_(nCols),
      data_((CheckDimensions(nRows, nCols), static_cast<size_t>(nRows) * nCols), 0) {}

void TiMatrix::fill(std::int32_t x) {
  std::fill(data_.begin(), data_.end(), x);
}

std::int32_t TiMatrix::Getij(int i, int j) const {
  if (i < 1 || i > nRows_ || j < 1 || j > nCols_)
    ThrowOutOfBounds(Format("TiMatrix.Getij: %d %d", {i, j}));
  return data_[static_cast<size_t>(i - 1) * nCols_ + (j - 1)];
}

void TiMatrix::Putij(int i, int j, std::int32_t v) {
  if (i < 1 || i > nRows_ || j < 1 || j > nCols_)
    ThrowOutOfBounds(Format("TiMatrix.Putij: %d %d", {i, j}));
  data_[static_cast<size_t>(i - 1) * nCols_ + (j - 1)] = v;
}

} // namespace plexwarp
