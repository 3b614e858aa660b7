// The warp analyses against the expected results of the whole chain in tests/data/reference
// folder: the bending energies and principal warps of each consensus, the relative warps and the
// ln variance table of each weight matrix, and the whole chain from the data file on.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "analysis/l_matrix.h"
#include "analysis/partial_warps.h"
#include "analysis/relative_warps.h"
#include "analysis/var_be.h"
#include "analysis_fixtures.h"
#include "core/number_format.h"
#include "core/progress_gauge.h"
#include "core/test_support.h"
#include "io/data_files.h"
#include "numerics/decompositions.h"
#include "support/json_reader.h"
#include "warp_fixtures.h"

namespace plexwarp {
namespace {

using test::ExpectColumnUpToSign;
using test::JsonValue;
using test::Lines;
using test::ToEigen;

// One expected-result file together with the analysis options that produced it. Each of the three
// tests runs every case.
struct ReferenceCase {
  const char* file;
  double tol; // relative to the largest value of each compared vector
  // Passed as the alpha of the relative warps; the ones marked 1 and -1 run without a uniform
  // component.
  double alpha = 0;
  // When set, the logs of the centroid sizes are passed to the relative warps; otherwise a null
  // pointer is passed.
  bool formSpace = false;
  UniformOption uniformMethod = UniformOption::Complement;
  ConsensusOptions options = {};
  // Data file for the whole-chain test; digit3 and the mouse outline override it.
  const char* data = "samples/gorilla.lmk";
};

// Starts from default ConsensusOptions and applies one change. The captureless lambdas in kCases
// convert to this function pointer.
ConsensusOptions With(void (*change)(ConsensusOptions&)) {
  ConsensusOptions o;
  change(o);
  return o;
}

// The mouse case, which slides semilandmarks, is compared at 1e-8 rather than 1e-9.
const ReferenceCase kCases[] = {
    {"gorilla-default", 1e-9},
    {"gorilla-cosrho-stereo-regression", 1e-9, 0, false, UniformOption::Regression,
     With([](ConsensusOptions& o) {
       o.ScaleMethod = ScaleOption::CosRho;
       o.ProjectionMethod = ProjectionOption::Stereographic;
     })},
    {"gorilla-bookstein96", 1e-9, 0, false, UniformOption::Bookstein96,
     With([](ConsensusOptions& o) { o.PCAAlignReference = true; })},
    {"gorilla-pca-flip", 1e-9, 0, false, UniformOption::Complement, With([](ConsensusOptions& o) {
       o.PCAAlignReference = true;
       o.Flip180 = true;
     })},
    {"gorilla-alpha1", 1e-9, 1, false, UniformOption::None},
    {"gorilla-alpha-minus1", 1e-9, -1, false, UniformOption::None},
    {"gorilla-boas", 1e-9, 0, false, UniformOption::Complement,
     With([](ConsensusOptions& o) { o.Alignment = AlignmentOption::Boas; })},
    {"gorilla-formspace", 1e-9, 0, true},
    {"digit3-default", 1e-9, 0, false, UniformOption::Complement, {}, "samples/digit3.tbl"},
    {"mouse-slide-be", 1e-8, 0, false, UniformOption::Complement, With([](ConsensusOptions& o) {
       o.SlideSemilandmarks = true;
       o.SlideMethod = SlideOption::MinBendingEnergy;
       o.SlideMaxIters = 10;
     }),
     "samples/mouse-t2-outline.lmk"},
};

JsonValue Expected(const ReferenceCase& c) {
  // Case "gorilla-default" reads reference/gorilla-default.json from the fixture folder.
  return JsonValue::ReadFile(test::FixtureFile(std::string("reference/") + c.file + ".json"));
}

Eigen::MatrixXd EigenRows(const JsonValue& v) {
  // The column count comes from the first row, and an empty array gives a 0-by-0 matrix.
  Eigen::MatrixXd m(v.size(), v.size() == 0 ? 0 : v[0].size());
  for (size_t i = 0; i < v.size(); ++i)
    for (size_t j = 0; j < v[i].size(); ++j)
      m(i, j) = v[i][j].Number();
  return m;
}

Eigen::VectorXd EigenVector(const JsonValue& v) {
  Eigen::VectorXd e(v.size());
  for (size_t i = 0; i < v.size(); ++i)
    e(i) = v[i].Number();
  return e;
}

// Tmatrix is indexed from 1, hence the shifted indices.
std::unique_ptr<Tmatrix> ToMatrix(const Eigen::MatrixXd& m, const char* comment) {
  auto t = std::make_unique<Tmatrix>(comment, Tkind::Rectangular, static_cast<int>(m.rows()),
                                     static_cast<int>(m.cols()));
  for (int i = 0; i < m.rows(); ++i)
    for (int j = 0; j < m.cols(); ++j)
      t->Putij(i + 1, j + 1, m(i, j));
  return t;
}

// Writes only the first min(v.size(), n) entries, so a longer vector is cut to n.
TVect ToVect(const Eigen::VectorXd& v, int n) {
  TVect t(n);
  for (int i = 0; i < v.size() && i < n; ++i)
    t.Puti(i + 1, v(i));
  return t;
}

void ExpectNearVector(const Eigen::VectorXd& actual, const Eigen::VectorXd& expected, double tol,
                      const std::string& what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  // The tolerance scales with the largest expected magnitude: tol 1e-9 with a largest value of 250
  // allows 2.5e-7.
  EXPECT_LE((actual - expected).cwiseAbs().maxCoeff(), tol * expected.cwiseAbs().maxCoeff())
      << what;
}

// The relative warps of a weight matrix against the expected decomposition, table and shares.
void ExpectRelativeWarps(const ReferenceCase& c, const JsonValue& expected, const Tmatrix& W,
                         const Tmatrix& E, const TVect& lambda, const TVect& logSizes) {
  // The inputs are the matrices handed in, so a mismatch here points to the relative warps alone
  // and not to the consensus.
  const int p = expected["p"].Int();
  std::unique_ptr<Tmatrix> scores, rpp, affine, right;
  int k = 0;
  Lines report;
  ASSERT_NO_THROW(ComputeRelativeWarps(report.add(), p, c.alpha, W,
                                       c.formSpace ? &logSizes : nullptr, E, lambda, scores, rpp,
                                       affine, right, k, NullGauge(), WorkPump::None()));
  ASSERT_EQ(k, expected["k"].Int());
  const Eigen::MatrixXd S = ToEigen(*scores);
  // Each singular value is the norm of a score column. The percentages are their squares over the
  // total: values 3 and 4 give 36% and 64%.
  const Eigen::VectorXd sv = S.colwise().norm();
  ExpectNearVector(sv, EigenVector(expected["rw_singular_values"]), c.tol, "singular values");
  const Eigen::VectorXd percent = sv.array().square() / sv.squaredNorm() * 100;
  ExpectNearVector(percent, EigenVector(expected["rw_percent"]), c.tol, "percent");
  const Eigen::MatrixXd expectedScores = EigenRows(expected["rw_scores"]);
  // Score columns may come out with either sign, and get ten times the tolerance, scaled by the
  // largest entry of each expected column.
  for (int j = 0; j < k; ++j)
    ExpectColumnUpToSign(S.col(j), expectedScores.col(j),
                         c.tol * 10 * expectedScores.col(j).cwiseAbs().maxCoeff(),
                         "scores " + std::to_string(j + 1));
  const Eigen::MatrixXd R = ToEigen(*rpp);
  Eigen::VectorXd share(p);
  for (int i = 0; i < p; ++i)
    share(i) = R.middleRows(2 * i, 2).squaredNorm();
  ExpectNearVector(share / share.sum(), EigenVector(expected["landmark_contrib"]), c.tol * 10,
                   "landmark contributions");
  // The singular value table closes the report (before the notes of a single warp).
  const size_t last = report.lines.size() - (k == 1 ? 4 : 1);
  // Row j of the table sits k-j lines before the last one. When k is 1 the table is followed by
  // three note lines, so the last row is four lines from the end.
  for (int j = 1; j <= k; ++j)
    EXPECT_EQ(report.lines[last - static_cast<size_t>(k - j)],
              Format("%4d %10.5f %8.2f%% %8.2f%% ",
                     {j, expected["rw_singular_values"][j - 1].Number(),
                      expected["rw_percent"][j - 1].Number(), expected["rw_cum"][j - 1].Number()}));
}

// Builds the L matrix of the expected consensus, inverts it and decomposes the inverse; only the
// first p-3 eigenvalues and eigenvectors are compared.
TEST(WarpReference, BendingEnergiesAndPrincipalWarpsOfTheConsensus) {
  for (const ReferenceCase& c : kCases) {
    SCOPED_TRACE(c.file);
    const JsonValue expected = Expected(c);
    const int p = expected["p"].Int();
    const Eigen::MatrixXd consensus = EigenRows(expected["consensus"]);
    std::vector<Tcoords> points;
    for (int i = 0; i < p; ++i)
      points.push_back({consensus(i, 0), consensus(i, 1)});
    auto reference = test::Configuration(points);
    std::unique_ptr<Tmatrix> L, inverse;
    std::unique_ptr<TiVect> index;
    BuildLMatrix(*reference, L, index);
    InvertLMatrix(p, *L, inverse, *index, WorkPump::None());
    TVect lambda(p);
    Tmatrix E("Principal warps", Tkind::Rectangular, p, p);
    EigenSymmetric(p, *inverse, lambda, E, WorkPump::None());
    ExpectNearVector(Eigen::Map<Eigen::VectorXd>(lambda.data(), p).head(p - 3),
                     EigenVector(expected["bending_energies"]), c.tol, "bending energies");
    const Eigen::MatrixXd warps = EigenRows(expected["principal_warps"]);
    for (int k = 0; k < p - 3; ++k)
      ExpectColumnUpToSign(ToEigen(E).col(k), warps.col(k), c.tol * 10,
                           "principal warp " + std::to_string(k + 1));
  }
}

// Feeds the expected weight matrix, warps and energies straight in, then checks the relative warps
// and the log tables of ComputeVarBE.
TEST(WarpReference, RelativeWarpsAndLnVarianceOfTheWeightMatrix) {
  for (const ReferenceCase& c : kCases) {
    SCOPED_TRACE(c.file);
    const JsonValue expected = Expected(c);
    const int p = expected["p"].Int(), n = expected["N"].Int();
    auto W = ToMatrix(EigenRows(expected["weight_matrix"]), "Weight matrix");
    auto E = ToMatrix(EigenRows(expected["principal_warps"]), "Principal warps");
    const TVect lambda = ToVect(EigenVector(expected["bending_energies"]), p);
    const TVect logSizes = ToVect(EigenVector(expected["centroid_sizes"]).array().log(), n);
    ExpectRelativeWarps(c, expected, *W, *E, lambda, logSizes);

    std::unique_ptr<TVect> lnBE, lnVar;
    TVarBE values;
    ComputeVarBE(nullptr, p, lambda, *W, true, lnBE, lnVar, values);
    // Only the first p-3 entries of each log vector are compared.
    ExpectNearVector(Eigen::Map<Eigen::VectorXd>(lnBE->data(), p - 3),
                     EigenVector(expected["ln_be"]), c.tol, "ln BE");
    ExpectNearVector(Eigen::Map<Eigen::VectorXd>(lnVar->data(), p - 3),
                     EigenVector(expected["ln_var_pw"]), c.tol, "ln Var");
    // The slope is compared within a tolerance relative to its own magnitude.
    EXPECT_NEAR(values.RegressionSlope, expected["ln_slope"].Number(),
                c.tol * std::fabs(expected["ln_slope"].Number()));
  }
}

// A file that cannot be read throws with its path, which fails the case that asked for it.
std::unique_ptr<TdataList> LoadData(const ReferenceCase& c) {
  std::unique_ptr<TdataList> data;
  int p = 0, n = 0;
  if (!ReadDataFile(test::FixtureFile(c.data), data, p, n, WorkPump::None()))
    throw std::runtime_error(c.data);
  // Centroids is called on each specimen before the data reach the consensus run.
  for (auto& specimen : *data)
    specimen->Centroids();
  return data;
}

// The weight matrix against the expected one: each warp's pair of columns, and each uniform
// column, up to its sign (Bookstein96 scores have no sign freedom).
void ExpectWeightMatrix(const ReferenceCase& c, const Tmatrix& W, const JsonValue& expected) {
  const Eigen::MatrixXd actual = ToEigen(W), want = EigenRows(expected["weight_matrix"]);
  ASSERT_EQ(actual.cols(), want.cols());
  const double scale = want.cwiseAbs().maxCoeff();
  const int m = expected["p"].Int() - 3;
  // The two columns of a warp share one sign, taken from the sum of their elementwise products, so
  // a pair flips together or not at all.
  for (int k = 0; k < m; ++k) {
    const Eigen::MatrixXd a = actual.middleCols(2 * k, 2), b = want.middleCols(2 * k, 2);
    const double sign = (a.array() * b.array()).sum() < 0 ? -1 : 1;
    // The tolerance scales with the largest entry of the whole expected matrix.
    EXPECT_LE((a * sign - b).cwiseAbs().maxCoeff(), c.tol * 10 * scale) << "warp " << k + 1;
  }
  // Columns after the 2*(p-3) warp columns are the uniform ones.
  for (int u = 2 * m; u < actual.cols(); ++u) {
    if (c.uniformMethod == UniformOption::Bookstein96)
      EXPECT_LE((actual.col(u) - want.col(u)).cwiseAbs().maxCoeff(), c.tol * 10 * scale);
    else
      ExpectColumnUpToSign(actual.col(u), want.col(u), c.tol * 10 * scale, "uniform");
  }
}

// Runs the consensus from the data file, then the partial warps, and checks the energies, the
// weight matrix and the relative warps. The log centroid sizes come from this run rather than from
// the JSON.
TEST(WarpReference, WholeChainFromTheDataFile) {
  for (const ReferenceCase& c : kCases) {
    SCOPED_TRACE(c.file);
    const JsonValue expected = Expected(c);
    test::ConsensusRun consensus(
        LoadData(c), c.options.SlideSemilandmarks
                         ? test::LoadSliders(test::FixtureFile("samples/mouse-t2-sliders.tbl"))
                         : nullptr);
    ASSERT_TRUE(consensus.Run(c.options));
    std::unique_ptr<Tmatrix> L, LInverse, W, E, U;
    std::unique_ptr<TVect> lambda;
    Lines report;
    ASSERT_NO_THROW(ComputePartialWarps(*consensus.AlignedData, c.alpha, *consensus.Reference, L,
                                        LInverse, W, E, lambda, U, report.add(), c.uniformMethod,
                                        NullGauge(), WorkPump::None()));
    const int p = expected["p"].Int();
    ExpectNearVector(Eigen::Map<Eigen::VectorXd>(lambda->data(), p).head(p - 3),
                     EigenVector(expected["bending_energies"]), c.tol, "bending energies");
    ExpectWeightMatrix(c, *W, expected);
    TVect logSizes(consensus.CentroidSizes->n());
    for (int s = 1; s <= logSizes.n(); ++s)
      logSizes.Puti(s, std::log(consensus.CentroidSizes->geti(s)));
    ExpectRelativeWarps(c, expected, *W, *E, *lambda, logSizes);
  }
}

} // namespace
} // namespace plexwarp
