#pragma once
// The two-group statistics computed plainly with Eigen from the coordinates, as the tests of the
// group test check them: the group means, the pooled within-group covariance S of the principal
// component scores computed from the scores themselves, and its inverse (or, on components that
// span every dimension, its pseudo-inverse from its own eigen decomposition), with the choice of
// the components written out as group_test.h states it.
#include <Eigen/Dense>
#include <limits>
#include <vector>

namespace plexwarp::test {

struct PlainGroupTest {
  double distance = 0, t2 = 0, f = 0;
  int components = 0;          // the leading principal components T2 is computed on
  bool generalized = false;    // they span all n - 1 dimensions: the pseudo-inverse of S
  double condition = 0;        // of S on them (without its zero eigenvalue when generalized)
  double leadingCondition = 0; // generalized: of S on the leading n - 2 components
  bool reduced = false;        // components were dropped for the condition number
};

// The test of the rows of x labelled 0 against those labelled 1 (other labels: not in the test).
inline PlainGroupTest PlainTwoGroupTest(const Eigen::MatrixXd& x, const std::vector<int>& label) {
  std::vector<Eigen::Index> rows;
  for (Eigen::Index i = 0; i < x.rows(); ++i)
    if (label[static_cast<size_t>(i)] == 0 || label[static_cast<size_t>(i)] == 1) rows.push_back(i);
  const auto n = static_cast<Eigen::Index>(rows.size());
  const Eigen::Index cols = x.cols();
  Eigen::MatrixXd pair(n, cols);
  std::vector<int> group(rows.size());
  double count[2] = {0, 0};
  Eigen::VectorXd mean[2] = {Eigen::VectorXd::Zero(cols), Eigen::VectorXd::Zero(cols)};
  for (Eigen::Index r = 0; r < n; ++r) {
    pair.row(r) = x.row(rows[static_cast<size_t>(r)]);
    group[static_cast<size_t>(r)] = label[static_cast<size_t>(rows[static_cast<size_t>(r)])];
    mean[group[static_cast<size_t>(r)]] += pair.row(r).transpose();
    ++count[group[static_cast<size_t>(r)]];
  }
  mean[0] /= count[0];
  mean[1] /= count[1];
  const double c = count[0] * count[1] / static_cast<double>(n);
  const Eigen::VectorXd d = mean[0] - mean[1];
  Eigen::MatrixXd within = Eigen::MatrixXd::Zero(cols, cols);
  for (Eigen::Index r = 0; r < n; ++r) {
    const Eigen::VectorXd e = pair.row(r).transpose() - mean[group[static_cast<size_t>(r)]];
    within += e * e.transpose();
  }
  PlainGroupTest t;
  t.distance = d.norm();
  t.f = static_cast<double>(n - 2) * c * d.squaredNorm() / within.trace();

  // The principal components of the pair pooled, descending.
  const Eigen::MatrixXd centred = pair.rowwise() - pair.colwise().mean();
  Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> total(centred.transpose() * centred);
  const Eigen::VectorXd values = total.eigenvalues().reverse();
  const Eigen::MatrixXd vectors = total.eigenvectors().rowwise().reverse();
  int k = 0;
  while (k < cols && values(k) >= 1e-8 * values(0))
    ++k;
  // S of the scores on the leading m components, from the scores' own group means.
  const auto covariance = [&](int m) {
    const Eigen::MatrixXd scores = centred * vectors.leftCols(m);
    Eigen::VectorXd sum[2] = {Eigen::VectorXd::Zero(m), Eigen::VectorXd::Zero(m)};
    for (Eigen::Index r = 0; r < n; ++r)
      sum[group[static_cast<size_t>(r)]] += scores.row(r).transpose();
    Eigen::MatrixXd s = Eigen::MatrixXd::Zero(m, m);
    for (Eigen::Index r = 0; r < n; ++r) {
      const int g = group[static_cast<size_t>(r)];
      const Eigen::VectorXd e = scores.row(r).transpose() - sum[g] / count[g];
      s += e * e.transpose();
    }
    return Eigen::MatrixXd(s / static_cast<double>(n - 2));
  };
  const auto condition = [](const Eigen::MatrixXd& s, bool generalized) {
    const Eigen::VectorXd e = Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd>(s).eigenvalues();
    const double smallest = e(generalized ? 1 : 0);
    return smallest > 0 ? e(e.size() - 1) / smallest : std::numeric_limits<double>::infinity();
  };
  t.generalized = k == n - 1;
  Eigen::MatrixXd s = covariance(k);
  t.condition = condition(s, t.generalized);
  if (t.generalized) t.leadingCondition = condition(covariance(k - 1), false);
  while (t.condition > 1e8 && k > 1) {
    --k;
    t.reduced = true;
    t.generalized = false;
    s = covariance(k);
    t.condition = condition(s, false);
  }
  t.components = k;
  const Eigen::VectorXd dk = vectors.leftCols(k).transpose() * d;
  if (!t.generalized) {
    t.t2 = c * dk.dot(s.ldlt().solve(dk));
  } else {
    // The pseudo-inverse: S's eigen decomposition without its zero eigenvalue.
    Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> eigen(s);
    for (Eigen::Index j = 1; j < k; ++j) {
      const double projection = eigen.eigenvectors().col(j).dot(dk);
      t.t2 += c * projection * projection / eigen.eigenvalues()(j);
    }
  }
  return t;
}

} // namespace plexwarp::test
