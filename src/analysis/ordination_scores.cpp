/*
 * Reads ordination scores out of score matrices and builds the scores vector that a point of a
 * plot's plane stands for. Columns and entries are 1-based. An axis outside the matrix gives no
 * scores, a mean of 0, or a null vector, not an exception.
 */
#include "analysis/ordination_scores.h"

namespace plexwarp {

namespace {

bool IsColumn(const Tmatrix& m, int j) {
  return j >= 1 && j <= m.nCols();
}

} // namespace

void SpecimenScores(const Tmatrix& m, int cx, int cy, std::vector<double>& x,
                    std::vector<double>& y) {
  // Both columns are checked before anything is appended, so x and y always grow by the same
  // count.
  if (!IsColumn(m, cx) || !IsColumn(m, cy)) return;
  for (int i = 1; i <= m.nRows(); ++i) {
    x.push_back(m.Getij(i, cx));
    y.push_back(m.Getij(i, cy));
  }
}

double MeanScore(const Tmatrix& m, int j) {
  if (!IsColumn(m, j) || m.nRows() < 1) return 0;
  double sum = 0;
  for (int i = 1; i <= m.nRows(); ++i)
    sum += m.Getij(i, j);
  // The mean is taken over every row of m.
  return sum / m.nRows();
}

std::unique_ptr<TVect> PartialWarpPointScores(int nColumns, int pair, double x, double y) {
  if (pair < 1 || 2 * pair > nColumns) return nullptr;
  auto scores = std::make_unique<TVect>(nColumns);
  // With 6 columns, pair 2 puts x in entry 3 and y in entry 4; pair 4 needs 8 columns and gets
  // null.
  scores->Puti(2 * pair - 1, x);
  scores->Puti(2 * pair, y);
  return scores;
}

std::unique_ptr<TVect> RelativeWarpPointScores(const Tmatrix& rightVectors, int axisX, int axisY,
                                               double x, double y) {
  if (!IsColumn(rightVectors, axisX) || !IsColumn(rightVectors, axisY)) return nullptr;
  auto scores = std::make_unique<TVect>(rightVectors.nRows());
  for (int r = 1; r <= rightVectors.nRows(); ++r)
    scores->Puti(r, x * rightVectors.Getij(r, axisX) + y * rightVectors.Getij(r, axisY));
  return scores;
}

} // namespace plexwarp
