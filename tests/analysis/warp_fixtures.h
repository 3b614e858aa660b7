#pragma once
// Configurations, data sets and helpers shared by the warp analysis tests.
#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "analysis_fixtures.h"
#include "core/coords.h"
#include "core/data_list.h"
#include "core/matrix.h"
#include "core/specimen.h"
#include "core/ui_hooks.h"
#include "core/vect.h"

namespace plexwarp::test {

inline std::unique_ptr<TSpecimen> Configuration(const std::vector<Tcoords>& points,
                                                const std::string& id = "") {
  auto s = std::make_unique<TSpecimen>(static_cast<int>(points.size()), 2);
  for (size_t i = 0; i < points.size(); ++i)
    s->PutXY(static_cast<int>(i + 1), points[i]);
  s->ID = id;
  return s;
}

// Eight landmarks, centred, in no special orientation.
inline std::vector<Tcoords> Octagon() {
  return {{-0.09, 0.49}, {0.11, -0.43}, {-0.12, -0.34}, {-0.14, -0.20},
          {-0.14, 0.10}, {-0.05, 0.42}, {0.18, 0.15},   {0.25, -0.19}};
}

// A deterministic pseudo-random sequence in [-1, 1).
class Noise {
public:
  explicit Noise(unsigned seed) : state_(seed * 2654435761u + 12345u) {}
  double Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;
  }

private:
  unsigned state_;
};

// Specimens around the reference: an affine part (a11 a12; a21 a22) and noise of the given size.
inline std::unique_ptr<TdataList> Sample(const std::vector<Tcoords>& reference, int n,
                                         double affine, double noise, unsigned seed = 1) {
  auto data = std::make_unique<TdataList>();
  Noise r(seed);
  for (int s = 1; s <= n; ++s) {
    const double a11 = 1 + affine * r.Next(), a12 = affine * r.Next();
    const double a21 = affine * r.Next(), a22 = 1 + affine * r.Next();
    std::vector<Tcoords> pts;
    for (const Tcoords& p : reference)
      pts.push_back(
          {a11 * p.x + a12 * p.y + noise * r.Next(), a21 * p.x + a22 * p.y + noise * r.Next()});
    std::string id = "S"; // built in two steps: GCC 12 warns wrongly about "S" + string
    id += std::to_string(s);
    data->Add(Configuration(pts, id));
  }
  return data;
}

inline Eigen::MatrixXd ToEigen(const Tmatrix& m) {
  Eigen::MatrixXd e(m.nRows(), m.nCols());
  for (int i = 1; i <= m.nRows(); ++i)
    for (int j = 1; j <= m.nCols(); ++j)
      e(i - 1, j - 1) = m.Getij(i, j);
  return e;
}

// The L matrix of the thin-plate spline, straight from its definition.
inline Eigen::MatrixXd DirectLMatrix(const std::vector<Tcoords>& pts) {
  const int p = static_cast<int>(pts.size());
  Eigen::MatrixXd L = Eigen::MatrixXd::Zero(p + 3, p + 3);
  for (int i = 0; i < p; ++i) {
    for (int j = 0; j < p; ++j) {
      const double r = std::hypot(pts[i].x - pts[j].x, pts[i].y - pts[j].y);
      L(i, j) = r > 0 ? r * r * std::log(r * r) : 0;
    }
    L(i, p) = L(p, i) = 1;
    L(i, p + 1) = L(p + 1, i) = pts[i].x;
    L(i, p + 2) = L(p + 2, i) = pts[i].y;
  }
  return L;
}

// Column a equals column b up to sign, element by element within tol.
inline void ExpectColumnUpToSign(const Eigen::VectorXd& a, const Eigen::VectorXd& b, double tol,
                                 const std::string& what) {
  const double sign = a.dot(b) < 0 ? -1 : 1;
  EXPECT_LE((a * sign - b).cwiseAbs().maxCoeff(), tol) << what;
}

// Collects the messages of the error box while it lives.
class ErrorBoxes {
public:
  ErrorBoxes() {
    UiHooks hooks = CurrentUiHooks();
    hooks.ShowErrorBox = [this](const std::string& m) { messages.push_back(m); };
    InstallUiHooks(hooks);
  }
  ~ErrorBoxes() {
    UiHooks hooks = CurrentUiHooks();
    hooks.ShowErrorBox = nullptr;
    InstallUiHooks(hooks);
  }
  ErrorBoxes(const ErrorBoxes&) = delete;
  ErrorBoxes& operator=(const ErrorBoxes&) = delete;

  std::vector<std::string> messages;
};

} // namespace plexwarp::test
