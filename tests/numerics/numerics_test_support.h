#pragma once
// Conversions to and from Eigen (the independent reference), random inputs and a counter of
// pumps.
#include <Eigen/Dense>
#include <cmath>
#include <memory>
#include <random>

#include "core/matrix.h"
#include "core/vect.h"
#include "core/work_pump.h"

namespace plexwarp::testing {

inline Eigen::MatrixXd ToEigen(const Tmatrix& m, int rows, int cols) {
  Eigen::MatrixXd e(rows, cols);
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j)
      e(i, j) = m.Getij(i + 1, j + 1);
  return e;
}

inline Eigen::MatrixXd ToEigen(const Tmatrix& m) {
  return ToEigen(m, m.nRows(), m.nCols());
}

inline Eigen::VectorXd ToEigen(const TVect& v) {
  Eigen::VectorXd e(v.n());
  for (int i = 0; i < v.n(); ++i)
    e(i) = v.geti(i + 1);
  return e;
}

inline std::unique_ptr<Tmatrix> FromEigen(const Eigen::MatrixXd& e,
                                          const std::string& comment = "m",
                                          Tkind kind = Tkind::Rectangular) {
  auto m = std::make_unique<Tmatrix>(comment, kind, static_cast<int>(e.rows()),
                                     static_cast<int>(e.cols()));
  for (int i = 0; i < e.rows(); ++i)
    for (int j = 0; j < e.cols(); ++j)
      m->Putij(i + 1, j + 1, e(i, j));
  return m;
}

inline Eigen::MatrixXd RandomMatrix(int rows, int cols, unsigned seed) {
  std::mt19937_64 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  Eigen::MatrixXd m(rows, cols);
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j)
      m(i, j) = u(gen);
  return m;
}

inline Eigen::MatrixXd RandomSymmetric(int n, unsigned seed) {
  const Eigen::MatrixXd m = RandomMatrix(n, n, seed);
  return (m + m.transpose()) * 0.5;
}

// The thin-plate spline bending energy matrix of p random points: the upper-left p x p block
// of the inverse of L = [[K, P], [Pt, 0]], K_ij = r^2 ln r^2, P = [1 x y].
inline Eigen::MatrixXd BendingEnergyMatrix(int p, unsigned seed) {
  const Eigen::MatrixXd pts = RandomMatrix(p, 2, seed);
  Eigen::MatrixXd L = Eigen::MatrixXd::Zero(p + 3, p + 3);
  for (int i = 0; i < p; ++i) {
    for (int j = 0; j < p; ++j) {
      const double r2 = (pts.row(i) - pts.row(j)).squaredNorm();
      L(i, j) = r2 == 0.0 ? 0.0 : r2 * std::log(r2);
    }
    L(i, p) = L(p, i) = 1.0;
    L(i, p + 1) = L(p + 1, i) = pts(i, 0);
    L(i, p + 2) = L(p + 2, i) = pts(i, 1);
  }
  const Eigen::MatrixXd inv = L.partialPivLu().inverse();
  const Eigen::MatrixXd be = inv.topLeftCorner(p, p);
  return (be + be.transpose()) * 0.5;
}

// A work pump that counts its pumps: the kernels pump only the pump they are given.
class PumpCounter {
public:
  PumpCounter() = default;
  PumpCounter(const PumpCounter&) = delete;
  PumpCounter& operator=(const PumpCounter&) = delete;
  int count = 0;
  const WorkPump pump{[this] { ++count; }};
};

} // namespace plexwarp::testing
