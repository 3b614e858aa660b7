/*
 * Size checks here fail by reading the first out-of-range element through the matrix or vector
 * accessor, so the error raised is the accessor's own. The block copy and the tiled transpose feed
 * kernels that work on raw rows. ResultTarget decides whether a result is written straight into
 * the caller's matrix or into a scratch matrix. Finish must run after every element is computed,
 * because only then is the scratch copied back through Putij.
 */
#include "numerics/kernel_support.h"

#include <algorithm>

#include "core/exception.h"
#include "core/number_format.h"

namespace plexwarp {

void RequireBlock(const Tmatrix& a, int rows, int cols) {
  if (rows <= 0 || cols <= 0) return;
  // Row 1, column nCols+1 is the first missing element a row-by-row loop would touch when the
  // columns fall short.
  if (cols > a.nCols() && a.nRows() >= 1) (void)a.Getij(1, a.nCols() + 1);
  // Reached only when the columns fit, so the first missing row fails at column 1.
  if (rows > a.nRows()) (void)a.Getij(a.nRows() + 1, 1);
}

void RequireFullBlock(const Tmatrix& a, int rows, int cols, const char* routine) {
  RequireBlock(a, rows, cols);
  if (a.IsPacked() && rows > 0 && cols > 0)
    throw ElmkException(
        Format("%s: packed matrix storage is not supported. comment = %s", {routine, a.comment}));
}

void RequireLength(const TVect& v, int n) {
  // Reading element n()+1 raises the vector's own out-of-range error, as a loop up to n would.
  if (n > v.n()) (void)v.geti(v.n() + 1);
}

void RequireLength(const TiVect& v, int n) {
  if (n > v.n()) (void)v.geti(v.n() + 1);
}

std::unique_ptr<Tmatrix> LeadingBlock(const Tmatrix& a, int rows, int cols, std::string comment,
                                      Tkind kind) {
  RequireBlock(a, rows, cols);
  auto copy = std::make_unique<Tmatrix>(std::move(comment), kind, rows, cols);
  for (int i = 1; i <= rows; ++i) {
    double* dst = copy->Row(i);
    // Packed storage has no raw rows, so its elements are read one by one.
    if (a.IsPacked()) {
      for (int j = 1; j <= cols; ++j)
        dst[j - 1] = a.Getij(i, j);
    } else {
      std::copy(a.Row(i), a.Row(i) + cols, dst);
    }
  }
  return copy;
}

void TransposeInto(const double* src, int rows, int cols, size_t ld, double* dst, size_t ldDst) {
  // Tiles keep both the rows read and the rows written in cache.
  constexpr int kTile = 32;
  for (int i0 = 0; i0 < rows; i0 += kTile) {
    const int i1 = std::min(rows, i0 + kTile);
    for (int j0 = 0; j0 < cols; j0 += kTile) {
      const int j1 = std::min(cols, j0 + kTile);
      for (int i = i0; i < i1; ++i)
        for (int j = j0; j < j1; ++j)
          dst[static_cast<size_t>(j) * ldDst + i] = src[i * ld + j];
    }
  }
}

namespace {
Tmatrix& ExistingOrNew(std::unique_ptr<Tmatrix>& result, const std::string& comment, int rows,
                       int cols) {
  if (!result) result = std::make_unique<Tmatrix>(comment, Tkind::Rectangular, rows, cols);
  return *result;
}
} // namespace

ResultTarget::ResultTarget(std::unique_ptr<Tmatrix>& result, const std::string& comment, int rows,
                           int cols, std::initializer_list<const Tmatrix*> operands)
    : result_(ExistingOrNew(result, comment, rows, cols)), target_(&result_), rows_(rows),
      cols_(cols) {
  const bool fits = !result_.IsPacked() && result_.nRows() >= rows && result_.nCols() >= cols;
  // An operand used as the result would be overwritten while it is still being read, so it gets
  // scratch.
  const bool isOperand = std::find(operands.begin(), operands.end(), &result_) != operands.end();
  if (!fits || isOperand) {
    scratch_ = std::make_unique<Tmatrix>("scratch", Tkind::Rectangular, rows, cols);
    target_ = scratch_.get();
  }
}

void ResultTarget::Finish(WriteOrder order) {
  // Without scratch the values are already in the result.
  if (!scratch_) return;
  const Tmatrix& s = *scratch_;
  switch (order) {
  case WriteOrder::RowByRow:
    for (int i = 1; i <= rows_; ++i)
      for (int j = 1; j <= cols_; ++j)
        result_.Putij(i, j, s.Row(i)[j - 1]);
    break;
  case WriteOrder::ColumnByColumn:
    for (int j = 1; j <= cols_; ++j)
      for (int i = 1; i <= rows_; ++i)
        result_.Putij(i, j, s.Row(i)[j - 1]);
    break;
  case WriteOrder::LowerAndMirror:
    for (int i = 1; i <= rows_; ++i)
      for (int j = 1; j <= i; ++j) {
        result_.Putij(i, j, s.Row(i)[j - 1]);
        result_.Putij(j, i, s.Row(i)[j - 1]);
      }
    break;
  }
}

} // namespace plexwarp
