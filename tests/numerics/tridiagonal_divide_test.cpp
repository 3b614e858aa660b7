// Divide and conquer on tridiagonal matrices chosen to exercise its deflation (equal, close and
// clustered eigenvalues, zero couplings, graded entries), against the QL iterations, and the
// symmetric eigen decomposition of large bending energy matrices (which uses it) against the
// QL solver that smaller matrices keep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "core/exception.h"
#include "numerics/decompositions.h"
#include "numerics/tridiagonal.h"
#include "numerics_test_support.h"

namespace plexwarp {
namespace {

struct Tridiagonal {
  std::string name;
  std::vector<double> d, e; // e[i] couples i and i + 1
};

Eigen::MatrixXd Dense(const Tridiagonal& t) {
  const int n = static_cast<int>(t.d.size());
  Eigen::MatrixXd m = Eigen::MatrixXd::Zero(n, n);
  for (int i = 0; i < n; ++i) {
    m(i, i) = t.d[i];
    if (i + 1 < n) m(i, i + 1) = m(i + 1, i) = t.e[i];
  }
  return m;
}

// Wilkinson's matrix W+ of order 2m + 1: pairs of eigenvalues equal to many digits.
Tridiagonal Wilkinson(int m) {
  Tridiagonal t{"Wilkinson " + std::to_string(2 * m + 1), {}, {}};
  for (int i = 0; i <= 2 * m; ++i)
    t.d.push_back(std::abs(i - m));
  t.e.assign(2 * m, 1.0);
  return t;
}

std::vector<Tridiagonal> Cases() {
  std::vector<Tridiagonal> cases;
  std::mt19937_64 gen(7);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int n : {1, 2, 33, 64, 300}) {
    Tridiagonal t{"random " + std::to_string(n), {}, {}};
    for (int i = 0; i < n; ++i)
      t.d.push_back(u(gen));
    for (int i = 0; i + 1 < n; ++i)
      t.e.push_back(u(gen));
    cases.push_back(t);
  }
  cases.push_back(Wilkinson(100));
  // Ten Wilkinson matrices of order 21 glued by tiny couplings: clusters of ten close values.
  Tridiagonal glued{"glued Wilkinson", {}, {}};
  const Tridiagonal w21 = Wilkinson(10);
  for (int block = 0; block < 10; ++block) {
    glued.d.insert(glued.d.end(), w21.d.begin(), w21.d.end());
    glued.e.insert(glued.e.end(), w21.e.begin(), w21.e.end());
    if (block < 9) glued.e.push_back(1e-10);
  }
  cases.push_back(glued);
  Tridiagonal laplacian{"second difference 500", std::vector<double>(500, 2.0),
                        std::vector<double>(499, -1.0)};
  cases.push_back(laplacian);
  // Every eigenvalue equal: everything deflates.
  cases.push_back({"identity 100", std::vector<double>(100, 1.0), std::vector<double>(99, 0.0)});
  Tridiagonal split{"split blocks with repeated values", {}, {}};
  for (int i = 0; i < 150; ++i) {
    split.d.push_back(i % 3);
    if (i + 1 < 150) split.e.push_back(i % 40 == 39 ? 0.0 : 0.5);
  }
  cases.push_back(split);
  Tridiagonal graded{"graded", {}, {}};
  for (int i = 0; i < 120; ++i) {
    graded.d.push_back(std::pow(10.0, -i / 10.0));
    if (i + 1 < 120) graded.e.push_back(std::pow(10.0, -i / 10.0 - 0.5));
  }
  cases.push_back(graded);
  return cases;
}

TEST(TridiagonalDivideConquer, DecomposesAndAgreesWithTheQLIterations) {
  for (const Tridiagonal& t : Cases()) {
    SCOPED_TRACE(t.name);
    const int n = static_cast<int>(t.d.size());
    const Eigen::MatrixXd dense = Dense(t);
    const double norm = std::max(dense.norm(), 1e-300);

    std::vector<double> d = t.d, e = t.e;
    e.resize(static_cast<size_t>(n)); // room for the empty off-diagonal of n = 1
    Eigen::MatrixXd z(n, n);          // by columns, as the routine writes it
    TridiagonalDivideConquer(d.data(), e.data(), n, z.data(), static_cast<size_t>(n),
                             WorkPump::None());
    const Eigen::VectorXd values = Eigen::Map<Eigen::VectorXd>(d.data(), n);
    for (int i = 0; i + 1 < n; ++i)
      EXPECT_LE(values(i), values(i + 1));
    EXPECT_LE((dense * z - z * values.asDiagonal()).norm(), 1e-13 * n * norm);
    EXPECT_LE((z.transpose() * z - Eigen::MatrixXd::Identity(n, n)).norm(), 1e-13 * n);

    // The QL iterations from the identity, sorted ascending.
    std::vector<double> dq = t.d, eq(static_cast<size_t>(n), 0.0);
    for (size_t i = 0; i < t.e.size(); ++i)
      eq[i + 1] = t.e[i];
    Eigen::MatrixXd zq = Eigen::MatrixXd::Identity(n, n);
    TridiagonalQLColumns(dq.data(), eq.data(), n, zq.data(), static_cast<size_t>(n),
                         WorkPump::None());
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return dq[a] < dq[b]; });
    for (int i = 0; i < n; ++i) {
      const double reference = dq[order[i]];
      EXPECT_LE(std::fabs(values(i) - reference), 1e-12 * norm) << i;
      // Vectors of well separated eigenvalues agree up to sign, to rounding over the gap.
      double gap = std::numeric_limits<double>::infinity();
      if (i > 0) gap = std::min(gap, reference - dq[order[i - 1]]);
      if (i + 1 < n) gap = std::min(gap, dq[order[i + 1]] - reference);
      if (gap < 1e-6 * norm) continue;
      const Eigen::VectorXd a = z.col(i), b = zq.col(order[i]);
      EXPECT_LE(std::min((a - b).norm(), (a + b).norm()), 1e-13 * n * norm / gap) << i;
    }
  }
}

// A NaN anywhere (in a block, or in the coupling of two halves) fails the decomposition with the
// message of an iteration that does not converge, instead of passing for results.
TEST(TridiagonalDivideConquer, NaNFailsAsNonConvergence) {
  for (const bool inCoupling : {false, true}) {
    SCOPED_TRACE(inCoupling);
    std::vector<double> d(100, 1.0), e(100, 0.5);
    (inCoupling ? e[49] : d[70]) = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> z(100 * 100);
    std::string message;
    try {
      TridiagonalDivideConquer(d.data(), e.data(), 100, z.data(), 100, WorkPump::None());
    } catch (const ElmkException& error) {
      message = error.what();
    }
    EXPECT_EQ(message, kEigenNotConverged);
  }
}

// Large bending energy matrices go through divide and conquer: against the QL solver of the
// smaller ones (the public steps, sorted as the decomposition sorts), eigenvalues to 1e-12
// relative and eigenvectors up to sign.
TEST(EigenSymmetric, LargeBendingEnergyMatricesMatchTheQLSolver) {
  unsigned seed = 400;
  for (int p : {200, 400}) {
    SCOPED_TRACE(p);
    const Eigen::MatrixXd be = testing::BendingEnergyMatrix(p, seed++);
    const auto s = testing::FromEigen(be);
    TVect values(p);
    Tmatrix vectors("vectors", Tkind::Rectangular, p, p);
    EigenSymmetric(p, *s, values, vectors, WorkPump::None());

    auto q = testing::FromEigen(be);
    TVect d(p), e(p);
    Tridiagonalize(*q, p, d, e, WorkPump::None());
    TridiagonalQL(d, e, p, *q, WorkPump::None());
    TiVect index(p);
    std::iota(index.data(), index.data() + p, 1);
    HeapSortDesc(d, p, &index);

    const double largest = d.geti(1);
    for (int i = 1; i <= p; ++i) {
      EXPECT_LE(std::fabs(values.geti(i) - d.geti(i)), 1e-12 * largest) << i;
      if (i > p - 3) continue; // the three zero eigenvalues span one space in any basis
      const double gap =
          std::min(i > 1 ? d.geti(i - 1) - d.geti(i) : largest, d.geti(i) - d.geti(i + 1));
      double plus = 0, minus = 0;
      for (int r = 1; r <= p; ++r) {
        const double a = vectors.Getij(r, i), b = q->Getij(r, index.geti(i));
        plus += (a + b) * (a + b);
        minus += (a - b) * (a - b);
      }
      EXPECT_LE(std::sqrt(std::min(plus, minus)), 1e-12 * largest / gap) << i;
    }
  }
}

} // namespace
} // namespace plexwarp
