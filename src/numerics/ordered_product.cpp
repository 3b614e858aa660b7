#include "numerics/ordered_product.h"

#include <algorithm>
#include <vector>

#include "numerics/kernel_support.h"

namespace plexwarp {

namespace {

// Blocked like a tuned matrix multiplication (packed panels, a register tile), but the depth
// blocks are visited in increasing order and each element keeps one running sum that starts
// at 0, so the sum of every element is formed term by term in the textbook order.
constexpr int kMR = 4;    // rows of the register tile
constexpr int kNR = 4;    // columns of the register tile
constexpr int kKC = 256;  // depth of one packed block
constexpr int kMC = 64;   // rows of one packed block of A
constexpr int kNC = 1024; // columns of one packed block of B

// Packs rows [i0, i0 + mc) x depth [k0, k0 + kc) of A into panels of kMR rows, depth-major;
// rows past the end are zero.
void PackA(const MatrixView& a, int i0, int mc, int k0, int kc, double* out) {
  for (int p = 0; p < mc; p += kMR) {
    for (int k = 0; k < kc; ++k) {
      const double* col = a.p + static_cast<size_t>(k0 + k) * a.colStride;
      for (int r = 0; r < kMR; ++r)
        *out++ = p + r < mc ? col[static_cast<size_t>(i0 + p + r) * a.rowStride] : 0.0;
    }
  }
}

// Packs depth [k0, k0 + kc) x columns [j0, j0 + nc) of B into panels of kNR columns.
void PackB(const MatrixView& b, int k0, int kc, int j0, int nc, double* out) {
  for (int q = 0; q < nc; q += kNR) {
    for (int k = 0; k < kc; ++k) {
      const double* row = b.p + static_cast<size_t>(k0 + k) * b.rowStride;
      for (int c = 0; c < kNR; ++c)
        *out++ = q + c < nc ? row[static_cast<size_t>(j0 + q + c) * b.colStride] : 0.0;
    }
  }
}

// One register tile: continues (or, for the first depth block, starts from 0) the running sums
// of an mValid x nValid corner of C.
void Tile(int kc, const double* a, const double* b, double* c, size_t ldc, bool first, int mValid,
          int nValid) {
  double acc[kMR][kNR] = {};
  if (!first)
    for (int r = 0; r < mValid; ++r)
      for (int j = 0; j < nValid; ++j)
        acc[r][j] = c[r * ldc + j];
  for (int k = 0; k < kc; ++k) {
    const double* ak = a + k * kMR;
    const double* bk = b + k * kNR;
    for (int r = 0; r < kMR; ++r)
      for (int j = 0; j < kNR; ++j)
        acc[r][j] += ak[r] * bk[j];
  }
  for (int r = 0; r < mValid; ++r)
    for (int j = 0; j < nValid; ++j)
      c[r * ldc + j] = acc[r][j];
}

int RoundUp(int x, int to) {
  return (x + to - 1) / to * to;
}

} // namespace

void OrderedProduct(int rows, int cols, int depth, MatrixView a, MatrixView b, double* c,
                    size_t ldc, bool lowerOnly, const WorkPump* pumpRows) {
  if (rows <= 0 || cols <= 0) return;
  if (depth <= 0) {
    for (int i = 0; i < rows; ++i)
      std::fill(c + i * ldc, c + i * ldc + cols, 0.0);
    if (pumpRows) pumpRows->PumpEvery200(0, rows);
    return;
  }
  std::vector<double> packA(static_cast<size_t>(RoundUp(std::min(rows, kMC), kMR)) * kKC);
  std::vector<double> packB(static_cast<size_t>(RoundUp(std::min(cols, kNC), kNR)) *
                            std::min(depth, kKC));
  for (int jc = 0; jc < cols; jc += kNC) {
    const int nc = std::min(kNC, cols - jc);
    const bool lastColumns = jc + nc == cols;
    for (int pc = 0; pc < depth; pc += kKC) {
      const int kc = std::min(kKC, depth - pc);
      const bool lastDepth = pc + kc == depth;
      PackB(b, pc, kc, jc, nc, packB.data());
      for (int ic = 0; ic < rows; ic += kMC) {
        const int mc = std::min(kMC, rows - ic);
        if (!lowerOnly || jc <= ic + mc - 1) {
          PackA(a, ic, mc, pc, kc, packA.data());
          for (int jr = 0; jr < nc; jr += kNR) {
            const double* bPanel = packB.data() + static_cast<size_t>(jr) * kc;
            for (int ir = 0; ir < mc; ir += kMR) {
              if (lowerOnly && jc + jr > ic + ir + kMR - 1) continue;
              Tile(kc, packA.data() + static_cast<size_t>(ir) * kc, bPanel,
                   c + (ic + ir) * ldc + jc + jr, ldc, pc == 0, std::min(kMR, mc - ir),
                   std::min(kNR, nc - jr));
            }
          }
        }
        if (pumpRows && lastColumns && lastDepth) pumpRows->PumpEvery200(ic, ic + mc);
        // A product of few columns over many rows reaches its last block late.
        if (pumpRows) pumpRows->CancelPoint();
      }
    }
  }
}

} // namespace plexwarp
