#pragma once
// The aligned specimens of an analysis state as an Eigen matrix, for the tests' independent
// computations: a row per specimen, x1, y1, x2, y2, ... of its landmarks.
#include <Eigen/Dense>

#include "analysis/analysis_state.h"

namespace plexwarp::test {

inline Eigen::MatrixXd AlignedCoordinates(const AnalysisState& state) {
  const int n = state.AlignedData->Count(), p = (*state.AlignedData)[0].nLM();
  Eigen::MatrixXd x(n, 2 * p);
  for (int i = 0; i < n; ++i)
    for (int k = 1; k <= p; ++k) {
      x(i, 2 * k - 2) = (*state.AlignedData)[i].GetXY(k).x;
      x(i, 2 * k - 1) = (*state.AlignedData)[i].GetXY(k).y;
    }
  return x;
}

} // namespace plexwarp::test
