/*
 * Computes partial warp scores. The reference's L matrix and its inverse feed an eigen
 * decomposition whose vectors are the principal warps and whose values are the bending energies.
 * Each specimen's deviations from the reference are projected on the first p - 3 warps and scaled
 * by a power of the energies that alpha selects. ComputePartialWarps runs these steps in order:
 * principal warps, weight matrix, eigenvalue report, scores, uniform step. On failure it resets L,
 * its inverse, the principal warps and the weight matrix. PartialWarpScores scores one specimen
 * with the same factors.
 */
#include "analysis/partial_warps.h"
#include "core/progress_gauge.h"

#include <algorithm>
#include <cmath>

#include "analysis/command_failure.h"
#include "analysis/l_matrix.h"
#include "analysis/progress_session.h"
#include "analysis/report_line.h"
#include "analysis/uniform_component.h"
#include "analysis/warp_inputs.h"
#include "core/exception.h"
#include "core/number_format.h"
#include "numerics/decompositions.h"
#include "numerics/ordered_product.h"

namespace plexwarp {

namespace {

// Partial warp scores of one configuration into out (x1, y1, x2, y2, ...): the deviations from the
// reference projected on each principal warp (summed over the landmarks in order), then scaled.
void ScoresOf(const Tcoords* specimen, const Tcoords* reference, int p, const Tmatrix& E,
              const std::vector<double>& factors, double* out) {
  // m is the number of principal warps scored, taken from factors; out must hold 2m values.
  const int m = static_cast<int>(factors.size());
  // Zeroed because the loop below accumulates into out.
  std::fill(out, out + 2 * m, 0.0);
  for (int i = 1; i <= p; ++i) {
    const double dx = specimen[i - 1].x - reference[i - 1].x;
    const double dy = specimen[i - 1].y - reference[i - 1].y;
    const double* e = E.Row(i);
    // e[k] is landmark i's entry in principal warp k + 1.
    for (int k = 0; k < m; ++k) {
      out[2 * k] += dx * e[k];
      out[2 * k + 1] += dy * e[k];
    }
  }
  // Scaling comes after the full sum, in the same order as FillPartialWarpScores, so both give the
  // same scores.
  for (int k = 0; k < m; ++k) {
    out[2 * k] *= factors[k];
    out[2 * k + 1] *= factors[k];
  }
}

void RequireWarpInputs(int p, const Tmatrix& principalWarps, const TVect& bendingEnergies) {
  // p rows and p - 3 columns of warps, and p - 3 energies, are read.
  RequireAtLeast(principalWarps, p, p - 3);
  RequireAtLeast(bendingEnergies, p - 3);
}

// Alpha takes powers of the bending energies: every principal warp must bend.
void RefuseFlatWarps(const TVect& bendingEnergies, int nWarps, double alpha) {
  // With alpha 0 every factor is 1, so energies that are not positive do no harm; !(x > 0) also
  // refuses NaN.
  if (alpha == 0) return;
  for (int k = 1; k <= nWarps; ++k)
    if (!(bendingEnergies.data()[k - 1] > 0))
      throw ElmkException(
          Format("The bending energy of principal warp %d is not positive: alpha must be 0.", {k}));
}

void ReportEigenvalues(const AddProc& report, int p, const TVect& lambda) {
  ReportLine(report, " ");
  // There are p - 3 principal warps, so fewer than 4 landmarks leave none to list.
  if (p < 4) {
    ReportLine(report, "No principal warps because only 3 landmarks.");
  } else {
    ReportLine(report, "Eigenvalues for each principal warp:");
    ReportLine(report, Format("%3s %12s", {"i", "Lambda"}));
    for (int k = 1; k <= p - 3; ++k)
      ReportLine(report, Format("%3d %12.5e", {k, lambda.data()[k - 1]}));
  }
  ReportLine(report, "");
}

std::unique_ptr<Tmatrix> NewWeightMatrix(const TdataList& data, int p, int nColumns) {
  // One row per specimen, labelled with its ID; the caller's column count includes the uniform
  // pair when there is one.
  auto W = std::make_unique<Tmatrix>("Weight matrix (rows are specimens, cols are x,y pairs)",
                                     Tkind::Rectangular, data.Count(), nColumns);
  W->RowLabs = std::make_unique<TLabels>();
  W->RowLabs->reserve(static_cast<size_t>(data.Count()));
  for (const auto& specimen : data)
    W->RowLabs->push_back(specimen->ID);
  W->ColLabs = WeightMatrixColumnLabels(p, nColumns);
  return W;
}

// The scores of every specimen, by the blocked matrix product: for a block of specimens, the
// deviations from the reference (one row of x and one of y per specimen) times the principal
// warps, then scaled. Every score is summed over the landmarks in order from 0, exactly as
// ScoresOf sums it.
void FillPartialWarpScores(const TdataList& data, const TSpecimen& reference, double alpha,
                           const Tmatrix& E, const TVect& lambda, Tmatrix& W,
                           const WorkPump& pump) {
  const int p = reference.nLM();
  const int m = p - 3;
  RefuseFlatWarps(lambda, m, alpha);
  const std::vector<double> factors = PartialWarpScaleFactors(lambda, m, alpha);
  const Tcoords* ref = LandmarksOf(reference);
  constexpr int kBlock = 256;
  const int n = data.Count();
  // Buffers hold one block, two rows per specimen (x, then y). With 300 specimens the blocks hold
  // 256 and 44, and rows is 512.
  const size_t rows = 2 * static_cast<size_t>(std::min(n, kBlock));
  std::vector<double> deviations(rows * p), products(rows * m);
  // E is read from its first row with its own column count as row stride; the product uses its
  // first m columns.
  const MatrixView warps{E.Row(1), static_cast<size_t>(E.nCols()), 1};
  for (int s0 = 0; s0 < n; s0 += kBlock) {
    const int count = std::min(kBlock, n - s0);
    for (int s = 0; s < count; ++s) {
      const Tcoords* pts = data[s0 + s].xy()->data();
      // Specimen s fills deviation rows 2s (x) and 2s + 1 (y), p values each.
      double* dx = deviations.data() + 2 * static_cast<size_t>(s) * p;
      double* dy = dx + p;
      for (int i = 0; i < p; ++i) {
        dx[i] = pts[i].x - ref[i].x;
        dy[i] = pts[i].y - ref[i].y;
      }
    }
    // The 2·count × p deviations times the p × m warps give 2·count × m products.
    OrderedProduct(2 * count, m, p, {deviations.data(), static_cast<size_t>(p), 1}, warps,
                   products.data(), static_cast<size_t>(m), false, nullptr);
    for (int s = 0; s < count; ++s) {
      double* out = W.Row(s0 + s + 1);
      // Product row 2s holds the x scores and row 2s + 1 the y scores; they are interleaved into W
      // as x1, y1, x2, y2, and so on.
      const double* px = products.data() + 2 * static_cast<size_t>(s) * m;
      const double* py = px + m;
      for (int k = 0; k < m; ++k) {
        out[2 * k] = px[k] * factors[k];
        out[2 * k + 1] = py[k] * factors[k];
      }
      // Pumps every 1024th specimen and allows cancelling after each one.
      if ((s0 + s + 1) % 1024 == 0) pump.Pump();
      pump.CancelPoint();
    }
  }
}

// The spline of the reference: L (left as its LU factors), its inverse, and the eigen
// decomposition of the bending energy matrix.
void PrincipalWarpsOf(const TSpecimen& reference, std::unique_ptr<Tmatrix>& LMatrix,
                      std::unique_ptr<Tmatrix>& LInverse, std::unique_ptr<Tmatrix>& PrincipalWarps,
                      std::unique_ptr<TVect>& BendingEnergies, ProgressSession& progress) {
  const int p = reference.nLM();
  const int n = p + 3;
  // L is created here as dSymmetric, so BuildLMatrix reuses it rather than making a Rectangular
  // one.
  LMatrix = std::make_unique<Tmatrix>("L matrix", Tkind::dSymmetric, n, n);
  auto index = std::make_unique<TiVect>(n);
  BuildLMatrix(reference, LMatrix, index);
  LInverse = std::make_unique<Tmatrix>("L inverse matrix", Tkind::dSymmetric, n, n);
  InvertLMatrix(p, *LMatrix, LInverse, *index, progress.pump());
  // The gauge is at 40 after the inversion; the caller sets 60 after the eigen decomposition.
  progress.Set(40);
  PrincipalWarps = std::make_unique<Tmatrix>("Principal warps", Tkind::Rectangular, p, p);
  BendingEnergies = std::make_unique<TVect>(p);
  // The vector has p entries, but only the first p - 3 energies and warps are used downstream.
  EigenSymmetric(p, *LInverse, *BendingEnergies, *PrincipalWarps, progress.pump());
}

// Three landmarks leave nothing to sweep out: the complement becomes a regression.
void UniformStep(UniformOption method, const AddProc& report, const TdataList& data,
                 const TSpecimen& reference, std::unique_ptr<Tmatrix>& PrincipalWarps, Tmatrix& W,
                 std::unique_ptr<Tmatrix>& UniformMatrix) {
  const int p = reference.nLM();
  // Complement with exactly three landmarks becomes regression, and the report says so.
  if (method == UniformOption::Complement && p == 3) {
    ReportLine(report, "Uniform method changed to regression because nLM=3");
    method = UniformOption::Regression;
  }
  if (method != UniformOption::None)
    ComputeUniformComponent(method, report, p, 2 * (p - 3), data, reference, PrincipalWarps, W,
                            UniformMatrix);
}

} // namespace

double PowerOf(double a, double b) {
  // exp(b·ln a) equals a^b for a > 0: PowerOf(4, -0.25) = exp(-0.25 · ln 4) ≈ 0.707.
  return std::exp(b * std::log(a));
}

std::vector<double> PartialWarpScaleFactors(const TVect& bendingEnergies, int nWarps,
                                            double alpha) {
  RequireAtLeast(bendingEnergies, nWarps);
  // A negative nWarps gives an empty list.
  std::vector<double> factors(static_cast<size_t>(std::max(nWarps, 0)), 1.0);
  for (int k = 0; k < nWarps; ++k) {
    const double lambda = bendingEnergies.data()[k];
    // For lambda = 4: alpha 0 gives 1, alpha 1 gives 1/√4 = 0.5, alpha -1 gives √4 = 2, and alpha
    // 0.5 gives 4^(-0.25) ≈ 0.707.
    if (alpha == 0)
      factors[k] = 1;
    else if (alpha == 1)
      factors[k] = 1 / std::sqrt(lambda);
    else if (alpha == -1)
      factors[k] = std::sqrt(lambda);
    else
      factors[k] = PowerOf(lambda, -alpha / 2);
  }
  return factors;
}

void PartialWarpScores(const TSpecimen& specimen, const TSpecimen& reference, double alpha,
                       const Tmatrix& principalWarps, const TVect& bendingEnergies,
                       std::unique_ptr<Txy>& scores) {
  const int p = reference.nLM();
  // Below 4 landmarks there are no warps, and scores is left untouched.
  if (p < 4) return;
  const Tcoords* ref = LandmarksOf(reference);
  const Tcoords* pts = LandmarksOf(specimen);
  // A specimen may have more landmarks than the reference; only its first p are used.
  if (specimen.nLM() < p)
    throw ElmkException(
        Format("The specimen has %d landmarks; %d are needed.", {specimen.nLM(), p}));
  RequireWarpInputs(p, principalWarps, bendingEnergies);
  if (!scores) scores = std::make_unique<Txy>(p);
  // A new scores holds p points; a reused one must hold at least p - 3.
  if (scores->n() < p - 3) throw ElmkException(Format("The scores need %d points.", {p - 3}));
  const std::vector<double> factors = PartialWarpScaleFactors(bendingEnergies, p - 3, alpha);
  std::vector<double> row(static_cast<size_t>(2 * (p - 3)));
  ScoresOf(pts, ref, p, principalWarps, factors, row.data());
  for (int k = 1; k <= p - 3; ++k)
    scores->PutXY(k, {row[2 * k - 2], row[2 * k - 1]});
}

std::unique_ptr<TLabels> WeightMatrixColumnLabels(int p, int nColumns) {
  auto labels = std::make_unique<TLabels>();
  labels->reserve(static_cast<size_t>(std::max(nColumns, 0)));
  for (int j = 1; j <= nColumns; ++j) {
    // k is the pair number: columns 1 and 2 give 1, columns 3 and 4 give 2. With p = 5 and 6
    // columns the labels are 1X 1Y 2X 2Y UniX UniY.
    const int k = (j + 1) / 2;
    labels->push_back((k > p - 3 ? std::string("Uni") : Format("%d", {k})) +
                      (j % 2 == 1 ? "X" : "Y"));
  }
  return labels;
}

void ComputePartialWarps(const TdataList& data, double alpha, const TSpecimen& reference,
                         std::unique_ptr<Tmatrix>& LMatrix, std::unique_ptr<Tmatrix>& LInverse,
                         std::unique_ptr<Tmatrix>& WeightMatrix,
                         std::unique_ptr<Tmatrix>& PrincipalWarps,
                         std::unique_ptr<TVect>& BendingEnergies,
                         std::unique_ptr<Tmatrix>& UniformMatrix, const AddProc& report,
                         UniformOption uniformMethod, ProgressGauge& gauge, const WorkPump& pump) {
  ProgressSession progress(&gauge, pump);
  // If the first lambda fails, the second resets the four matrices it lists; BendingEnergies and
  // UniformMatrix are left as they stand.
  UndoingFailure(
      [&] {
        const int p = reference.nLM();
        RequireSpecimensLike(data, p);
        PrincipalWarpsOf(reference, LMatrix, LInverse, PrincipalWarps, BendingEnergies, progress);
        progress.Set(60);
        WeightMatrix =
            NewWeightMatrix(data, p, 2 * (p - 3) + (uniformMethod != UniformOption::None ? 2 : 0));
        ReportEigenvalues(report, p, *BendingEnergies);
        // With 3 landmarks no partial warp columns are filled; W holds only the uniform columns,
        // if any.
        if (p > 3)
          FillPartialWarpScores(data, reference, alpha, *PrincipalWarps, *BendingEnergies,
                                *WeightMatrix, pump);
        progress.Set(90);
        UniformStep(uniformMethod, report, data, reference, PrincipalWarps, *WeightMatrix,
                    UniformMatrix);
        progress.Set(100);
      },
      [&] {
        LMatrix.reset();
        LInverse.reset();
        PrincipalWarps.reset();
        WeightMatrix.reset();
      });
}

} // namespace plexwarp
