#include "analysis/relative_warps.h"
#include "core/progress_gauge.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "analysis/command_failure.h"
#include "analysis/landmark_selection.h"
#include "analysis/partial_warps.h"
#include "analysis/progress_session.h"
#include "analysis/report_line.h"
#include "analysis/shape_variation.h"
#include "analysis/warp_inputs.h"
#include "core/exception.h"
#include "core/number_format.h"
#include "numerics/decompositions.h"
#include "numerics/matrix_ops.h"
#include "numerics/ordered_product.h"
#include "numerics/qr_triangle.h"

namespace plexwarp {

namespace {

struct Inputs {
  const Tmatrix& W;
  const TVect* logSizes;
  const Tmatrix& E;
  const TVect& lambda;
  int p;
  double alpha;
  double coordinateScale;
  const std::vector<int>* numbers;
};

void CheckInputs(const Inputs& in) {
  const int n = in.W.nRows(), c = in.W.nCols();
  if (n < 2) throw ElmkException("Relative warps need at least two specimens.");
  if (c + (in.logSizes ? 1 : 0) < 1)
    throw ElmkException("Relative warps need at least one column in the weight matrix.");
  if (in.p < 3 || c < 2 * (in.p - 3))
    throw ElmkException(Format("The weight matrix has %d columns; %d landmarks need at least %d.",
                               {c, in.p, 2 * (in.p - 3)}));
  RequireAtLeast(in.W, n, c);
  RequireAtLeast(in.E, in.p, in.p - 3);
  RequireAtLeast(in.lambda, in.p - 3);
  if (in.logSizes && in.logSizes->n() != n)
    throw ElmkException("There must be one log centroid size per specimen.");
}

void Pump(ProgressSession& progress, double percent) {
  progress.Set(percent);
  progress.pump().Pump();
}

// Specimens as rows when there are more specimens than variables, else variables as rows.
std::unique_ptr<Tmatrix> WorkingMatrix(const Inputs& in, int nVars, bool transposed) {
  const int n = in.W.nRows(), c = in.W.nCols();
  auto work = transposed ? std::make_unique<Tmatrix>("Left", Tkind::Rectangular, nVars, n)
                         : std::make_unique<Tmatrix>("Left", Tkind::Rectangular, n, nVars);
  for (int s = 1; s <= n; ++s) {
    const double* w = in.W.Row(s);
    const double logSize = in.logSizes ? in.logSizes->data()[s - 1] : 0.0;
    if (transposed) {
      for (int r = 0; r < c; ++r)
        work->Row(r + 1)[s - 1] = w[r];
      if (in.logSizes) work->Row(nVars)[s - 1] = logSize;
    } else {
      std::copy(w, w + c, work->Row(s));
      if (in.logSizes) work->Row(s)[nVars - 1] = logSize;
    }
  }
  return work;
}

std::unique_ptr<Tmatrix> EmptyScores(int n, int k, const Tmatrix& W) {
  auto scores =
      std::make_unique<Tmatrix>("Relative warp scores (S') matrix", Tkind::Rectangular, n, k);
  if (W.RowLabs) scores->RowLabs = std::make_unique<TLabels>(*W.RowLabs);
  return scores;
}

// Scores as the left vectors times the singular values.
std::unique_ptr<Tmatrix> Scores(const Tmatrix& left, const TVect& w, int k, const Tmatrix& W) {
  const int n = left.nRows();
  auto scores = EmptyScores(n, k, W);
  for (int r = 1; r <= n; ++r)
    for (int j = 0; j < k; ++j)
      scores->Row(r)[j] = left.Row(r)[j] * w.data()[j];
  return scores;
}

struct Decomposition {
  std::unique_ptr<TVect> w;
  std::unique_ptr<Tmatrix> right, scores;
};

// More specimens than variables: the scores U diag(w) equal (working matrix) V, so only w and V
// are needed, and those are the singular values and right vectors of the triangle R of a QR
// decomposition of the working matrix. Decomposing the small R and multiplying once reads the
// long matrix from memory a few times instead of several times per variable, which is what
// limits the direct decomposition when the specimens run into the tens of thousands.
Decomposition DecomposeTall(const Tmatrix& work, const Tmatrix& W, ProgressSession& progress) {
  const int n = work.nRows(), nVars = work.nCols();
  Decomposition d;
  std::unique_ptr<Tmatrix> left = QrTriangle(work, n, nVars, progress.pump());
  left->comment = "Left";
  d.right = std::make_unique<Tmatrix>("Right", Tkind::Rectangular, nVars, nVars);
  SvdDecompose(left, nVars, nVars, d.w, d.right);
  Pump(progress, 50);
  d.scores = EmptyScores(n, nVars, W);
  MatMultAB(work, *d.right, d.scores, progress.pump());
  return d;
}

// As many variables as specimens or more: the direct decomposition of the variables x specimens
// arrangement, whose left vectors are the relative warps.
Decomposition DecomposeWide(std::unique_ptr<Tmatrix> work, const Tmatrix& W, int k,
                            ProgressSession& progress) {
  Decomposition d;
  SvdDecompose(work, work->nRows(), work->nCols(), d.w, d.right);
  Pump(progress, 50);
  // The right vectors of this arrangement are the specimen side.
  d.scores = Scores(*d.right, *d.w, k, W);
  d.right = std::move(work);
  return d;
}

// Weights of the principal warps in R''t: lambda^(1 + alpha/2), with the exact cases lambda
// (alpha 0) and sqrt(lambda) (alpha -1).
std::vector<double> RWeights(const Inputs& in) {
  std::vector<double> f(static_cast<size_t>(in.p - 3));
  for (int q = 0; q < in.p - 3; ++q) {
    const double lambda = in.lambda.data()[q];
    if (in.alpha == 0)
      f[q] = lambda;
    else if (in.alpha == -1)
      f[q] = std::sqrt(lambda);
    else
      f[q] = PowerOf(lambda, in.alpha / 2 + 1);
  }
  return f;
}

// The number of leading singular values above rounding level. A value at that level belongs to a
// direction the data do not have: its relative warp is arbitrary. The level is relative to the
// largest value, and never below what rounding leaves of weights computed from coordinates of the
// reference's size (so that specimens which all equal the reference have no relative warp).
int NonZeroSingularValues(const Inputs& in, const TVect& w, int k) {
  const int nVars = in.W.nCols() + (in.logSizes ? 1 : 0);
  const double largest = k > 0 ? w.data()[0] : 0.0;
  const double tolerance = WeightRoundingLevel(in.W.nRows(), nVars, in.lambda, in.p - 3, in.alpha,
                                               in.coordinateScale, largest);
  int count = 0;
  while (count < k && w.data()[count] > tolerance)
    ++count;
  return count;
}

// R''t (the relative warps in landmark coordinates) and the landmark contributions, to which only
// the first nonZero relative warps add.
std::unique_ptr<Tmatrix> RDoublePrime(const Inputs& in, const Tmatrix& V, int k, int nonZero,
                                      const AddProc& report) {
  const int p = in.p, m = p - 3;
  const std::vector<double> f = RWeights(in);
  const double rootN = std::sqrt(static_cast<double>(in.W.nRows()));
  auto R = std::make_unique<Tmatrix>("R''t matrix (importance of each variable)",
                                     Tkind::Rectangular, 2 * p, k);
  // Rows 2i - 1 and 2i: the principal warps weighted by f, times the x and the y rows of V, by
  // the blocked product (every element summed over the warps in order from 0).
  std::vector<double> weighted(static_cast<size_t>(p) * m);
  for (int i = 0; i < p; ++i)
    for (int q = 0; q < m; ++q)
      weighted[static_cast<size_t>(i) * m + q] = in.E.Row(i + 1)[q] * f[q];
  const size_t ldV = static_cast<size_t>(V.nCols()), ldR = static_cast<size_t>(R->nCols());
  for (int h = 1; h <= 2; ++h)
    OrderedProduct(p, k, m, {weighted.data(), static_cast<size_t>(m), 1},
                   {m > 0 ? V.Row(h) : nullptr, 2 * ldV, 1}, R->Row(h), 2 * ldR, false, nullptr);
  std::vector<double> ss(static_cast<size_t>(p), 0.0);
  double total = 0;
  for (int i = 1; i <= p; ++i) {
    double* rx = R->Row(2 * i - 1);
    double* ry = R->Row(2 * i);
    for (int j = 0; j < k; ++j) {
      rx[j] *= rootN;
      ry[j] *= rootN;
      if (j >= nonZero) continue;
      const double share = rx[j] * rx[j] + ry[j] * ry[j];
      ss[i - 1] += share;
      total += share;
    }
  }
  ReportLine(report, "Relative contribution of each landmark (from R''t matrix):");
  ReportLine(report, "(see Kestrel (1993) paper on relative warps)");
  ReportLine(report, Format("%5s %8s", {"LM#", "SS"}));
  if (total > 0)
    for (int i = 1; i <= p; ++i)
      ReportLine(report, Format("%5d %8.5f", {LandmarkNumber(in.numbers, i), ss[i - 1] / total}));
  return R;
}

std::unique_ptr<Tmatrix> Affine(const Inputs& in, const Tmatrix& V, int k) {
  if (!(2 * in.p - 6 < in.W.nCols())) return nullptr;
  auto affine = std::make_unique<Tmatrix>("affine R", Tkind::Rectangular, 2, k);
  for (int h = 1; h <= 2; ++h)
    for (int j = 0; j < k; ++j)
      affine->Row(h)[j] = V.Row(2 * (in.p - 3) + h)[j];
  return affine;
}

void ReportSingularValues(const AddProc& report, const TVect& w, int k, int nonZero) {
  double sum = 0;
  for (int j = 0; j < k; ++j)
    sum += w.data()[j] * w.data()[j];
  ReportLine(report, "");
  if (nonZero > 0) {
    ReportLine(report, "Singular values and percent explained for relative warps:");
    ReportLine(report, Format("%s %10s %8s %8s", {"No.", "SV", "%", "Cum %"}));
    double cumulative = 0;
    for (int j = 1; j <= k; ++j) {
      const double sv = w.data()[j - 1];
      cumulative += sv * sv;
      ReportLine(report, Format("%4d %10.5f %8.2f%% %8.2f%% ",
                                {j, sv, 100 * sv * sv / sum, 100 * cumulative / sum}));
    }
  } else {
    ReportLine(report, "Sum of singular values is zero!");
  }
  if (k == 1) {
    ReportLine(report, "");
    ReportLine(report, "Note: there is only 1 relative warp.");
    ReportLine(report, "      Ordination plots cannot be made.");
  }
}

} // namespace

void ComputeRelativeWarps(const AddProc& report, int p, double alpha, const Tmatrix& weightMatrix,
                          const TVect* logCentroidSizes, const Tmatrix& principalWarps,
                          const TVect& bendingEnergies, std::unique_ptr<Tmatrix>& RWScores,
                          std::unique_ptr<Tmatrix>& RDoublePrimeT,
                          std::unique_ptr<Tmatrix>& AffineR,
                          std::unique_ptr<Tmatrix>& RWRightVectors, int& nRelativeWarps,
                          ProgressGauge& gauge, const WorkPump& pump, double coordinateScale,
                          const std::vector<int>* landmarkNumbers) {
  RWRightVectors.reset();
  ProgressSession progress(&gauge, pump);
  const Inputs in{weightMatrix,
                  logCentroidSizes,
                  principalWarps,
                  bendingEnergies,
                  p,
                  alpha,
                  coordinateScale > 0 ? coordinateScale : 1.0,
                  landmarkNumbers};
  UndoingFailure(
      [&] {
        CheckInputs(in);
        const int n = weightMatrix.nRows();
        const int nVars = weightMatrix.nCols() + (logCentroidSizes ? 1 : 0);
        const bool transposed = nVars >= n;
        const int k = transposed ? n - 1 : nVars;
        Decomposition d;
        if (transposed)
          d = DecomposeWide(WorkingMatrix(in, nVars, true), weightMatrix, k, progress);
        else if (logCentroidSizes)
          d = DecomposeTall(*WorkingMatrix(in, nVars, false), weightMatrix, progress);
        else
          d = DecomposeTall(weightMatrix, weightMatrix, progress);
        RWScores = std::move(d.scores);
        RWRightVectors = std::move(d.right);
        Pump(progress, 80);
        Pump(progress, 90);
        const int nonZero = NonZeroSingularValues(in, *d.w, k);
        RDoublePrimeT = RDoublePrime(in, *RWRightVectors, k, nonZero, report);
        AffineR = Affine(in, *RWRightVectors, k);
        Pump(progress, 95);
        ReportSingularValues(report, *d.w, k, nonZero);
        nRelativeWarps = k;
        progress.Set(100);
      },
      [&] {
        RWScores.reset();
        RDoublePrimeT.reset();
        AffineR.reset();
        RWRightVectors.reset();
        nRelativeWarps = 0;
      });
}

std::vector<double> RelativeWarpPercentages(const Tmatrix& RWScores) {
  std::vector<double> shares(static_cast<size_t>(RWScores.nCols()), 0.0);
  double total = 0;
  for (int i = 1; i <= RWScores.nRows(); ++i) {
    const double* row = RWScores.Row(i);
    for (size_t j = 0; j < shares.size(); ++j)
      shares[j] += row[j] * row[j];
  }
  for (double share : shares)
    total += share;
  if (!(total > 0) || !std::isfinite(total)) return {};
  for (double& share : shares)
    share *= 100 / total;
  return shares;
}

} // namespace plexwarp
