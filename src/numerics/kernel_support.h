#pragma once
// Shared plumbing of the numerical routines: size checks that fail with the accessors' own
// messages, and the place a product or inverse writes its result to.
#include <initializer_list>
#include <memory>
#include <string>

#include "core/matrix.h"
#include "core/vect.h"

namespace plexwarp {

// The kernels read and write raw rows; they need every element of the leading rows x cols block.
// A missing element fails exactly as Getij would for the first one an element-wise loop (row by
// row) would have touched.
void RequireBlock(const Tmatrix& a, int rows, int cols);
// Like RequireBlock for a matrix a routine writes into in place: packed storage has no rows.
void RequireFullBlock(const Tmatrix& a, int rows, int cols, const char* routine);
void RequireLength(const TVect& v, int n);
void RequireLength(const TiVect& v, int n);

// Copy of the leading rows x cols block (read through Getij when a is packed).
std::unique_ptr<Tmatrix> LeadingBlock(const Tmatrix& a, int rows, int cols, std::string comment,
                                      Tkind kind = Tkind::Rectangular);

// Row-major copy of the transpose of a rows x cols block with row stride ld.
void TransposeInto(const double* src, int rows, int cols, size_t ld, double* dst, size_t ldDst);

// The order in which a routine writes its result elements through Putij.
enum class WriteOrder {
  RowByRow,       // (1,1), (1,2), ...
  ColumnByColumn, // (1,1), (2,1), ...
  LowerAndMirror  // for j <= i: (i,j) then (j,i)
};

// Where a routine puts a rows x cols result. A missing result is created (Rectangular, with the
// given comment) and then written directly, as is a passed full-storage matrix that holds the
// whole block and is none of the operands. Any other passed matrix (too small, packed, or an
// operand) receives the values through Putij in the routine's writing order once they are all
// computed, so that it fails, or aliases, exactly as element-wise writing would.
class ResultTarget {
public:
  ResultTarget(std::unique_ptr<Tmatrix>& result, const std::string& comment, int rows, int cols,
               std::initializer_list<const Tmatrix*> operands);
  ResultTarget(const ResultTarget&) = delete;
  ResultTarget& operator=(const ResultTarget&) = delete;

  double* Row(int i) { return target_->Row(i); } // 1-based
  size_t Stride() const { return static_cast<size_t>(target_->nCols()); }
  void Finish(WriteOrder order);

private:
  Tmatrix& result_;
  std::unique_ptr<Tmatrix> scratch_;
  Tmatrix* target_;
  int rows_;
  int cols_;
};

} // namespace plexwarp
