// The six matrix products and the Kronecker product.
#include <memory>
#include <vector>

#include "core/exception.h"
#include "numerics/kernel_support.h"
#include "numerics/matrix_ops.h"
#include "numerics/ordered_product.h"

namespace plexwarp {

namespace {

// The kernels read rows; a packed operand is read through a full copy of its square.
const Tmatrix& FullStorage(const Tmatrix& m, std::unique_ptr<Tmatrix>& holder) {
  if (!m.IsPacked()) return m;
  holder = LeadingBlock(m, m.nRows(), m.nCols(), m.comment);
  return *holder;
}

MatrixView Plain(const Tmatrix& m) {
  return {m.data(), static_cast<size_t>(m.nCols()), 1};
}
MatrixView Transposed(const Tmatrix& m) {
  return {m.data(), 1, static_cast<size_t>(m.nCols())};
}

void Mirror(ResultTarget& t, int n) {
  for (int i = 2; i <= n; ++i)
    for (int j = 1; j < i; ++j)
      t.Row(j)[i - 1] = t.Row(i)[j - 1];
}

enum class Shape { AB, AtB, ABt };

// C = op(A) * op(B) with the summation of every element in increasing order of its index.
void GeneralProduct(Shape shape, const Tmatrix& A0, const Tmatrix& B0, std::unique_ptr<Tmatrix>& C,
                    const char* comment, const WorkPump& pump) {
  std::unique_ptr<Tmatrix> fullA, fullB;
  const Tmatrix& A = FullStorage(A0, fullA);
  const Tmatrix& B = FullStorage(B0, fullB);
  const bool aT = shape == Shape::AtB;
  const bool bT = shape == Shape::ABt;
  const int rows = aT ? A.nCols() : A.nRows();
  const int depth = aT ? A.nRows() : A.nCols();
  const int cols = bT ? B.nRows() : B.nCols();
  ResultTarget t(C, comment, rows, cols, {&A0, &B0});
  OrderedProduct(rows, cols, depth, aT ? Transposed(A) : Plain(A), bT ? Transposed(B) : Plain(B),
                 t.Row(1), t.Stride(), false, &pump);
  t.Finish(WriteOrder::RowByRow);
}

// C = A At (transposeFirst false) or At A (true); only the lower triangle is summed, the upper
// one is its mirror.
void SymmetricProduct(const Tmatrix& A0, bool transposeFirst, std::unique_ptr<Tmatrix>& C,
                      const char* comment, const WorkPump& pump) {
  std::unique_ptr<Tmatrix> fullA;
  const Tmatrix& A = FullStorage(A0, fullA);
  const int n = transposeFirst ? A.nCols() : A.nRows();
  const int depth = transposeFirst ? A.nRows() : A.nCols();
  ResultTarget t(C, comment, n, n, {&A0});
  OrderedProduct(n, n, depth, transposeFirst ? Transposed(A) : Plain(A),
                 transposeFirst ? Plain(A) : Transposed(A), t.Row(1), t.Stride(), true, &pump);
  Mirror(t, n);
  t.Finish(WriteOrder::LowerAndMirror);
}

} // namespace

void MatMultAB(const Tmatrix& A, const Tmatrix& B, std::unique_ptr<Tmatrix>& C,
               const WorkPump& pump) {
  if (A.nCols() != B.nRows()) throw ElmkException("Matrix operation (A*B) not defined");
  GeneralProduct(Shape::AB, A, B, C, "A*B=C", pump);
}

void MatMultAtB(const Tmatrix& A, const Tmatrix& B, std::unique_ptr<Tmatrix>& C,
                const WorkPump& pump) {
  if (A.nRows() != B.nRows()) throw ElmkException("Matrix operation (At*B) not defined");
  GeneralProduct(Shape::AtB, A, B, C, "At*B=C", pump);
}

void MatMultABt(const Tmatrix& A, const Tmatrix& B, std::unique_ptr<Tmatrix>& C,
                const WorkPump& pump) {
  if (A.nCols() != B.nCols()) throw ElmkException("Matrix operation (A*Bt) not defined");
  GeneralProduct(Shape::ABt, A, B, C, "A*Bt=C", pump);
}

void MatMultAtA(const Tmatrix& A, std::unique_ptr<Tmatrix>& C, const WorkPump& pump) {
  SymmetricProduct(A, true, C, "At*A=C", pump);
}

void MatMultAAt(const Tmatrix& A, std::unique_ptr<Tmatrix>& C, const WorkPump& pump) {
  SymmetricProduct(A, false, C, "A*At=C", pump);
}

void MatMultABAt(const Tmatrix& A0, const Tmatrix& B0, std::unique_ptr<Tmatrix>& C,
                 const WorkPump& pump) {
  if (A0.nCols() != B0.nRows()) throw ElmkException("Matrix operation (A*B*At) not defined");
  std::unique_ptr<Tmatrix> fullA, fullB;
  const Tmatrix& A = FullStorage(A0, fullA);
  const Tmatrix& B = FullStorage(B0, fullB);
  const int n = A.nRows();
  const int p = B.nRows();
  const int q = B.nCols();
  if (n > 0) RequireBlock(A, 1, q); // the inner sum runs over the columns of B
  ResultTarget t(C, "A*B*At=C", n, n, {&A0, &B0});
  // One accumulator per element over k (rows of B), then l (columns of B); the factors
  // A[i,k]*B[k,l] of row i are formed once instead of once per j, with the same rounding.
  std::vector<double> rowTerms(static_cast<size_t>(p) * q);
  for (int i = 1; i <= n; ++i) {
    const double* ai = A.Row(i);
    for (int k = 0; k < p; ++k)
      for (int l = 0; l < q; ++l)
        rowTerms[static_cast<size_t>(k) * q + l] = ai[k] * B.Row(k + 1)[l];
    for (int j = 1; j <= i; ++j) {
      const double* aj = A.Row(j);
      double sum = 0.0;
      for (int k = 0; k < p; ++k) {
        const double* terms = rowTerms.data() + static_cast<size_t>(k) * q;
        for (int l = 0; l < q; ++l)
          sum += terms[l] * aj[l];
      }
      t.Row(i)[j - 1] = sum;
      t.Row(j)[i - 1] = sum;
    }
    if (i % 200 == 0) pump.Pump();
  }
  t.Finish(WriteOrder::LowerAndMirror);
}

void MatKron(const Tmatrix& A0, const Tmatrix& B0, std::unique_ptr<Tmatrix>& C) {
  const int p = B0.nRows();
  const int q = B0.nCols();
  const int rows = A0.nRows() * p;
  const int cols = A0.nCols() * q;
  if (C && (C->nRows() != rows || C->nCols() != cols))
    throw ElmkException("Result matrix wrong size (A kron B).");
  std::unique_ptr<Tmatrix> fullA, fullB;
  const Tmatrix& A = FullStorage(A0, fullA);
  const Tmatrix& B = FullStorage(B0, fullB);
  ResultTarget t(C, "kron(A,B)", rows, cols, {&A0, &B0});
  for (int i = 0; i < A.nRows(); ++i)
    for (int k = 0; k < p; ++k) {
      double* out = t.Row(i * p + k + 1);
      for (int j = 0; j < A.nCols(); ++j)
        for (int l = 0; l < q; ++l)
          out[j * q + l] = A.Row(i + 1)[j] * B.Row(k + 1)[l];
    }
  t.Finish(WriteOrder::RowByRow);
}

} // namespace plexwarp
