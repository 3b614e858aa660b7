// The warp analyses against the expected results of the whole chain in the shared reference
// folder: the bending energies and principal warps of each consensus, and the relative warps
// and the ln variance table of each weight matrix.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "analysis/l_matrix.h"
#include "analysis/relative_warps.h"
#include "analysis/var_be.h"
#include "core/number_format.h"
#include "core/test_support.h"
#include "warp_json.h"
#include "numerics/decompositions.h"
#include "warp_fixtures.h"

namespace plexwarp {
namespace {

using test::ExpectColumnUpToSign;
using test::Json;
using test::Lines;
using test::ToEigen;

struct ReferenceCase {
  const char* file;
  double alpha;
  bool formSpace;
  double tol; // relative to the largest value of each compared vector
};

const ReferenceCase kCases[] = {
    {"gorilla-default", 0, false, 1e-9},     {"gorilla-cosrho-stereo-regression", 0, false, 1e-9},
    {"gorilla-bookstein96", 0, false, 1e-9}, {"gorilla-pca-flip", 0, false, 1e-9},
    {"gorilla-alpha1", 1, false, 1e-9},      {"gorilla-alpha-minus1", -1, false, 1e-9},
    {"gorilla-boas", 0, false, 1e-9},        {"gorilla-formspace", 0, true, 1e-9},
    {"digit3-default", 0, false, 1e-9},      {"mouse-slide-be", 0, false, 1e-8},
};

Json Expected(const ReferenceCase& c) {
  return test::ReadJsonFile(std::string(PLEXWARP_SHARED_DIR) + "/reference/" + c.file + ".json");
}

Eigen::MatrixXd EigenRows(const std::vector<std::vector<double>>& rows) {
  Eigen::MatrixXd m(rows.size(), rows.empty() ? 0 : rows[0].size());
  for (size_t i = 0; i < rows.size(); ++i)
    for (size_t j = 0; j < rows[i].size(); ++j)
      m(i, j) = rows[i][j];
  return m;
}

Eigen::VectorXd EigenVector(const std::vector<double>& v) {
  return Eigen::Map<const Eigen::VectorXd>(v.data(), static_cast<Eigen::Index>(v.size()));
}

std::unique_ptr<Tmatrix> ToMatrix(const Eigen::MatrixXd& m, const char* comment) {
  auto t = std::make_unique<Tmatrix>(comment, Tkind::Rectangular, static_cast<int>(m.rows()),
                                     static_cast<int>(m.cols()));
  for (int i = 0; i < m.rows(); ++i)
    for (int j = 0; j < m.cols(); ++j)
      t->Putij(i + 1, j + 1, m(i, j));
  return t;
}

void ExpectNearVector(const Eigen::VectorXd& actual, const Eigen::VectorXd& expected, double tol,
                      const std::string& what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  EXPECT_LE((actual - expected).cwiseAbs().maxCoeff(), tol * expected.cwiseAbs().maxCoeff())
      << what;
}

TEST(WarpReference, BendingEnergiesAndPrincipalWarpsOfTheConsensus) {
  for (const ReferenceCase& c : kCases) {
    SCOPED_TRACE(c.file);
    const Json expected = Expected(c);
    const int p = expected["p"].Int();
    std::vector<Tcoords> consensus;
    for (const auto& row : expected["consensus"].Rows())
      consensus.push_back({row[0], row[1]});
    auto reference = test::Configuration(consensus);
    std::unique_ptr<Tmatrix> L, inverse;
    std::unique_ptr<TiVect> index;
    BuildLMatrix(*reference, L, index);
    InvertLMatrix(p, *L, inverse, *index);
    TVect lambda(p);
    Tmatrix E("Principal warps", Tkind::Rectangular, p, p);
    EigenSymmetric(p, *inverse, lambda, E);
    const Eigen::VectorXd energies = EigenVector(expected["bending_energies"].Vector());
    ExpectNearVector(Eigen::Map<Eigen::VectorXd>(lambda.data(), p).head(p - 3), energies, c.tol,
                     "bending energies");
    const Eigen::MatrixXd warps = EigenRows(expected["principal_warps"].Rows());
    for (int k = 0; k < p - 3; ++k)
      ExpectColumnUpToSign(ToEigen(E).col(k), warps.col(k), c.tol * 10,
                           "principal warp " + std::to_string(k + 1));
  }
}

TEST(WarpReference, RelativeWarpsOfTheWeightMatrix) {
  for (const ReferenceCase& c : kCases) {
    SCOPED_TRACE(c.file);
    const Json expected = Expected(c);
    const int p = expected["p"].Int(), n = expected["N"].Int();
    auto W = ToMatrix(EigenRows(expected["weight_matrix"].Rows()), "Weight matrix");
    auto E = ToMatrix(EigenRows(expected["principal_warps"].Rows()), "Principal warps");
    TVect lambda(p);
    const std::vector<double> energies = expected["bending_energies"].Vector();
    for (int k = 1; k <= p - 3; ++k)
      lambda.Puti(k, energies[k - 1]);
    TVect logSizes(n);
    const std::vector<double> sizes = expected["centroid_sizes"].Vector();
    for (int s = 1; s <= n; ++s)
      logSizes.Puti(s, std::log(sizes[s - 1]));

    std::unique_ptr<Tmatrix> scores, rpp, affine, right;
    int k = 0;
    Lines report;
    ASSERT_TRUE(ComputeRelativeWarps(report.add(), p, c.alpha, *W,
                                     c.formSpace ? &logSizes : nullptr, *E, lambda, scores, rpp,
                                     affine, right, k, NullGauge()));
    ASSERT_EQ(k, expected["k"].Int());
    const Eigen::MatrixXd S = ToEigen(*scores);
    const Eigen::VectorXd sv = S.colwise().norm();
    ExpectNearVector(sv, EigenVector(expected["rw_singular_values"].Vector()), c.tol,
                     "singular values");
    const Eigen::VectorXd percent = sv.array().square() / sv.squaredNorm() * 100;
    ExpectNearVector(percent, EigenVector(expected["rw_percent"].Vector()), c.tol, "percent");
    const Eigen::MatrixXd expectedScores = EigenRows(expected["rw_scores"].Rows());
    for (int j = 0; j < k; ++j)
      ExpectColumnUpToSign(S.col(j), expectedScores.col(j),
                           c.tol * 10 * expectedScores.col(j).cwiseAbs().maxCoeff(),
                           "scores " + std::to_string(j + 1));

    const Eigen::MatrixXd R = ToEigen(*rpp);
    Eigen::VectorXd share(p);
    for (int i = 0; i < p; ++i)
      share(i) = R.middleRows(2 * i, 2).squaredNorm();
    ExpectNearVector(share / share.sum(), EigenVector(expected["landmark_contrib"].Vector()),
                     c.tol * 10, "landmark contributions");

    // The singular value table of the report, line by line.
    const std::vector<double> cum = expected["rw_cum"].Vector();
    const std::vector<double> expectedSv = expected["rw_singular_values"].Vector();
    const std::vector<double> expectedPercent = expected["rw_percent"].Vector();
    for (int j = 1; j <= k; ++j)
      EXPECT_EQ(
          report.lines[report.lines.size() - static_cast<size_t>(k - j) - 1 - (k == 1 ? 3 : 0)],
          Format("%4d %10.5f %8.2f%% %8.2f%% ",
                 {j, expectedSv[j - 1], expectedPercent[j - 1], cum[j - 1]}));
  }
}

TEST(WarpReference, LnVarianceAgainstLnBendingEnergy) {
  for (const ReferenceCase& c : kCases) {
    SCOPED_TRACE(c.file);
    const Json expected = Expected(c);
    const int p = expected["p"].Int();
    auto W = ToMatrix(EigenRows(expected["weight_matrix"].Rows()), "Weight matrix");
    TVect lambda(p);
    const std::vector<double> energies = expected["bending_energies"].Vector();
    for (int k = 1; k <= p - 3; ++k)
      lambda.Puti(k, energies[k - 1]);
    std::unique_ptr<TVect> lnBE, lnVar;
    TVarBE values;
    ComputeVarBE(nullptr, p, lambda, *W, lnBE, lnVar, values);
    ExpectNearVector(Eigen::Map<Eigen::VectorXd>(lnBE->data(), p - 3),
                     EigenVector(expected["ln_be"].Vector()), c.tol, "ln BE");
    ExpectNearVector(Eigen::Map<Eigen::VectorXd>(lnVar->data(), p - 3),
                     EigenVector(expected["ln_var_pw"].Vector()), c.tol, "ln Var");
    EXPECT_NEAR(values.RegressionSlope, expected["ln_slope"].number,
                c.tol * std::fabs(expected["ln_slope"].number));
  }
}

} // namespace
} // namespace plexwarp
