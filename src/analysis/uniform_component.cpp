#include "analysis/uniform_component.h"

#include <cmath>
#include <vector>

#include "analysis/partial_warps.h"
#include "analysis/report_line.h"
#include "analysis/warp_inputs.h"
#include "core/exception.h"
#include "numerics/decompositions.h"

namespace plexwarp {

namespace {

void ReportLines(const AddProc& report, std::initializer_list<const char*> lines) {
  ReportLine(report, "");
  for (const char* line : lines)
    ReportLine(report, line);
}

Tmatrix& UniformMatrixOf(std::unique_ptr<Tmatrix>& U, int p, const char* comment) {
  if (!U || U->IsPacked() || U->nRows() != 2 * p || U->nCols() != 2)
    U = std::make_unique<Tmatrix>(comment, Tkind::Rectangular, 2 * p, 2);
  return *U;
}

// Bookstein's linearized Procrustes estimate: the two uniform directions follow from the
// reference alone, and the scores are the deviations (block layout) projected on them.
void Bookstein96(const TdataList& data, const Tcoords* ref, int p, int off, Tmatrix& W,
                 std::unique_ptr<Tmatrix>& uniformMatrix) {
  double alpha = 0, beta = 0, sxy = 0;
  for (int j = 0; j < p; ++j) {
    alpha += ref[j].x * ref[j].x;
    beta += ref[j].y * ref[j].y;
    sxy += ref[j].x * ref[j].y;
  }
  if (IsNearlyCollinear(alpha, beta, sxy)) throw ElmkException(kCollinearUniformMessage);
  const double f = 1 / std::sqrt(alpha * beta);
  Tmatrix& U = UniformMatrixOf(uniformMatrix, p, "uni coeffs");
  for (int j = 1; j <= p; ++j) {
    const Tcoords r = ref[j - 1];
    U.Row(j)[0] = alpha * r.y * f;
    U.Row(j)[1] = -beta * r.x * f;
    U.Row(p + j)[0] = beta * r.x * f;
    U.Row(p + j)[1] = alpha * r.y * f;
  }
  for (int s = 1; s <= data.Count(); ++s) {
    const Tcoords* pts = data[s - 1].xy()->data();
    double u1 = 0, u2 = 0;
    for (int j = 1; j <= p; ++j) {
      const double dx = pts[j - 1].x - ref[j - 1].x;
      u1 += dx * U.Row(j)[0];
      u2 += dx * U.Row(j)[1];
    }
    for (int j = 1; j <= p; ++j) {
      const double dy = pts[j - 1].y - ref[j - 1].y;
      u1 += dy * U.Row(p + j)[0];
      u2 += dy * U.Row(p + j)[1];
    }
    W.Row(s)[off] = u1;
    W.Row(s)[off + 1] = u2;
  }
}

// Orthonormal columns (p x r, row-major) spanning the given columns; Gram-Schmidt run twice so
// that the columns stay orthogonal to rounding also for configurations far from the origin.
std::vector<double> Orthonormalize(std::vector<double> q, int p, int r) {
  for (int k = 0; k < r; ++k) {
    for (int pass = 0; pass < 2; ++pass)
      for (int l = 0; l < k; ++l) {
        double dot = 0;
        for (int j = 0; j < p; ++j)
          dot += q[j * r + l] * q[j * r + k];
        for (int j = 0; j < p; ++j)
          q[j * r + k] -= dot * q[j * r + l];
      }
    double norm = 0;
    for (int j = 0; j < p; ++j)
      norm += q[j * r + k] * q[j * r + k];
    if (!(norm > 0)) throw ElmkException(kCollinearUniformMessage);
    norm = std::sqrt(norm);
    for (int j = 0; j < p; ++j)
      q[j * r + k] /= norm;
  }
  return q;
}

// The uniform component as the two leading singular directions of the deviations projected on
// an affine subspace spanned by the orthonormal columns of Q (p x r). The complement method
// sweeps the principal warps out of the deviations, that is projects them on span{1, x, y} of
// the reference (the null space of the bending energy matrix); the regression method fits them
// on span{x, y}. Both projections have rank 2r at most, so the decomposition runs on the N x 2r
// coordinates in that subspace instead of the N x 2p projected deviations: the singular values
// and vectors are the same up to rounding (their signs are the decomposition's either way), at
// O(N p) cost instead of O(N p^2) and without the 2p x 2p projector.
void UniformBySvd(const std::vector<double>& Q, int r, const TdataList& data, const Tcoords* ref,
                  int p, int off, Tmatrix& W, Tmatrix& U) {
  const int n = data.Count();
  U.fill(0);
  if (n == 0) return;
  auto coords =
      std::make_unique<Tmatrix>("uniform subspace coordinates", Tkind::Rectangular, n, 2 * r);
  for (int s = 1; s <= n; ++s) {
    const Tcoords* pts = data[s - 1].xy()->data();
    double* row = coords->Row(s);
    for (int j = 0; j < p; ++j) {
      const double dx = pts[j].x - ref[j].x, dy = pts[j].y - ref[j].y;
      for (int k = 0; k < r; ++k) {
        row[k] += dx * Q[j * r + k];
        row[r + k] += dy * Q[j * r + k];
      }
    }
  }
  std::unique_ptr<TVect> w;
  std::unique_ptr<Tmatrix> V;
  SvdDecompose(coords, n, 2 * r, w, V);
  for (int c = 0; c < 2; ++c) {
    for (int j = 0; j < p; ++j) {
      double ux = 0, uy = 0;
      for (int k = 0; k < r; ++k) {
        ux += Q[j * r + k] * V->Row(k + 1)[c];
        uy += Q[j * r + k] * V->Row(r + k + 1)[c];
      }
      U.Row(j + 1)[c] = ux;
      U.Row(p + j + 1)[c] = uy;
    }
    for (int s = 1; s <= n; ++s)
      W.Row(s)[off + c] = coords->Row(s)[c] * w->data()[c];
  }
}

void Complement(const TdataList& data, const Tcoords* ref, int p, int off, Tmatrix& W,
                std::unique_ptr<Tmatrix>& uniformMatrix) {
  double cx = 0, cy = 0;
  for (int j = 0; j < p; ++j) {
    cx += ref[j].x / p;
    cy += ref[j].y / p;
  }
  std::vector<double> q(static_cast<size_t>(3 * p));
  double sxx = 0, syy = 0, sxy = 0;
  for (int j = 0; j < p; ++j) {
    const double x = ref[j].x - cx, y = ref[j].y - cy;
    q[3 * j] = 1;
    q[3 * j + 1] = x;
    q[3 * j + 2] = y;
    sxx += x * x;
    syy += y * y;
    sxy += x * y;
  }
  if (IsNearlyCollinear(sxx, syy, sxy)) throw ElmkException(kCollinearUniformMessage);
  UniformBySvd(Orthonormalize(std::move(q), p, 3), 3, data, ref, p, off, W,
               UniformMatrixOf(uniformMatrix, p, "unifcoeffs"));
}

void Regression(const TdataList& data, const Tcoords* ref, int p, int off, Tmatrix& W,
                std::unique_ptr<Tmatrix>& uniformMatrix) {
  std::vector<double> q(static_cast<size_t>(2 * p));
  double sxx = 0, syy = 0, sxy = 0;
  for (int j = 0; j < p; ++j) {
    q[2 * j] = ref[j].x;
    q[2 * j + 1] = ref[j].y;
    sxx += ref[j].x * ref[j].x;
    syy += ref[j].y * ref[j].y;
    sxy += ref[j].x * ref[j].y;
  }
  if (IsNearlyCollinear(sxx, syy, sxy)) throw ElmkException(kCollinearUniformMessage);
  UniformBySvd(Orthonormalize(std::move(q), p, 2), 2, data, ref, p, off, W,
               UniformMatrixOf(uniformMatrix, p, "unifcoeffs"));
}

// Only the principal warps with bending energy take part from here on.
void KeepBendingWarps(std::unique_ptr<Tmatrix>& principalWarps, int p) {
  if (!principalWarps || principalWarps->nCols() <= p - 3) return;
  RequireAtLeast(*principalWarps, p, p - 3);
  auto cut = std::make_unique<Tmatrix>(principalWarps->comment, Tkind::Rectangular, p, p - 3);
  for (int i = 1; i <= p; ++i)
    std::copy(principalWarps->Row(i), principalWarps->Row(i) + (p - 3), cut->Row(i));
  principalWarps = std::move(cut);
}

} // namespace

void ComputeUniformComponent(UniformOption method, const AddProc& report, int p, int off,
                             const TdataList& data, const TSpecimen& reference,
                             std::unique_ptr<Tmatrix>& principalWarps, Tmatrix& weightMatrix,
                             std::unique_ptr<Tmatrix>& uniformMatrix) {
  if (method == UniformOption::None || !IsChoice(method)) return;
  const Tcoords* ref = LandmarksOf(reference);
  if (reference.nLM() != p)
    throw ElmkException("The reference does not have the landmarks of the uniform component.");
  RequireSpecimensLike(data, p);
  RequireAtLeast(weightMatrix, data.Count(), off + 2);
  if (off < 0) throw ElmkException("Negative column offset of the uniform scores.");
  switch (method) {
  case UniformOption::Bookstein96:
    ReportLines(report, {"Bookstein (1996) linearized Procrustes estimate of uniform",
                         "component using specimens fitted by least-squares to reference.",
                         "Reference must have been rotated to its principal axes."});
    Bookstein96(data, ref, p, off, weightMatrix, uniformMatrix);
    break;
  case UniformOption::Complement:
    ReportLines(report, {"Uniform component estimated by sweeping the partial warps",
                         "from the projections of the aligned coordinates into the",
                         "tangent space and then using SVD to extract the non-singular",
                         "dimensions.", " "});
    Complement(data, ref, p, off, weightMatrix, uniformMatrix);
    KeepBendingWarps(principalWarps, p);
    break;
  case UniformOption::Regression:
    ReportLines(report, {"Uniform component estimated by regression of the",
                         "projections of the aligned coordinates into the",
                         "tangent space and then using SVD to extract the ",
                         "non-singular dimensions.", " "});
    Regression(data, ref, p, off, weightMatrix, uniformMatrix);
    break;
  case UniformOption::None:
    break;
  }
}

} // namespace plexwarp
