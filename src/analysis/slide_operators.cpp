/*
 * Builds the pieces for sliding semilandmarks, all in the interleaved x1, y1, x2, y2 order that
 * Interleaved produces. BuildBigL spreads the reference's bending energy matrix over both
 * coordinates. ChordTangentList and ChordTangents give each sliding landmark the unit direction of
 * the chord between its neighbours. MinBendingEnergyOperator forms U (U'BU)^-1 U'B in full, while
 * MinBendingEnergyStep applies the same map to one displacement D using only the needed blocks.
 * SlidingCriteria returns a configuration's bending energy and its squared distance from another.
 */
#include "analysis/slide_operators.h"

#include <cmath>

#include "analysis/l_matrix.h"
#include "analysis/positive_definite_solve.h"
#include "core/exception.h"
#include "core/number_format.h"
#include "numerics/matrix_ops.h"

namespace plexwarp {

namespace {

// SlidingCriteria lets the pump run after every 200 landmarks.
constexpr int kPumpEvery = 200;

void RequireSquare(const Tmatrix& m, int n, const char* what) {
  if (m.nRows() != n || m.nCols() != n || m.IsPacked())
    throw ElmkException(Format("%s: matrix of %d x %d where %d x %d is needed.",
                               {what, m.nRows(), m.nCols(), n, n}));
}

} // namespace

std::vector<double> Interleaved(const TSpecimen& configuration) {
  const int p = configuration.nLM();
  std::vector<double> v(2 * static_cast<size_t>(p));
  for (int k = 1; k <= p; ++k) {
    const Tcoords c = configuration.GetXY(k);
    v[2 * static_cast<size_t>(k) - 2] = c.x;
    v[2 * static_cast<size_t>(k) - 1] = c.y;
  }
  return v;
}

// The bending energy matrix is the upper-left p x p block of the inverse of the reference's L
// matrix, built and refused (coinciding or co-linear landmarks) as for the partial warps.
std::unique_ptr<Tmatrix> BuildBigL(const TSpecimen& reference, const WorkPump& pump) {
  const int p = reference.nLM();
  std::unique_ptr<Tmatrix> inverse;
  {
    std::unique_ptr<Tmatrix> lu;
    std::unique_ptr<TiVect> index;
    BuildLMatrix(reference, lu, index);
    pump.Pump();
    // The scope frees the LU factors and index before BigL is filled.
    InvertLMatrix(p, *lu, inverse, *index, pump);
  }
  pump.Pump();
  auto bigL = std::make_unique<Tmatrix>("BigL", Tkind::sSymmetric, 2 * p, 2 * p);
  for (int i = 1; i <= p; ++i)
    for (int j = 1; j <= p; ++j) {
      const double e = inverse->Getij(i, j);
      // Each bending energy entry is written at both its x-x and its y-y place; the x-y cross
      // entries are not written. For example, entry (1,2) goes to (1,3) and (2,4).
      bigL->Putij(2 * i - 1, 2 * j - 1, e);
      bigL->Putij(2 * i, 2 * j, e);
    }
  return bigL;
}

std::vector<Tcoords> ChordTangentList(const TSpecimen& configuration,
                                      const std::vector<SliderRow>& rows) {
  std::vector<Tcoords> tangents;
  tangents.reserve(rows.size());
  for (const SliderRow& row : rows) {
    const Tcoords a = configuration.GetXY(row.before);
    const Tcoords c = configuration.GetXY(row.after);
    const double dx = c.x - a.x, dy = c.y - a.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    // Coinciding neighbours give a zero tangent, so that landmark gets no slide direction.
    tangents.push_back(len > 0 ? Tcoords{dx / len, dy / len} : Tcoords{0, 0});
  }
  return tangents;
}

std::unique_ptr<Tmatrix> ChordTangents(const TSpecimen& configuration,
                                       const std::vector<SliderRow>& rows) {
  const std::vector<Tcoords> tangents = ChordTangentList(configuration, rows);
  auto U = std::make_unique<Tmatrix>("U matrix", Tkind::Rectangular, 2 * configuration.nLM(),
                                     static_cast<int>(rows.size()));
  for (int i = 1; i <= U->nCols(); ++i) {
    const int b = rows[static_cast<size_t>(i - 1)].sliding;
    // Column i is non-zero only in the two rows of its sliding landmark b, 2b-1 and 2b.
    U->Putij(2 * b - 1, i, tangents[static_cast<size_t>(i - 1)].x);
    U->Putij(2 * b, i, tangents[static_cast<size_t>(i - 1)].y);
  }
  return U;
}

std::unique_ptr<Tmatrix> MinBendingEnergyOperator(const Tmatrix& U, const Tmatrix& bigL,
                                                  const WorkPump& pump) {
  std::unique_ptr<Tmatrix> UtB, UtBU, inverse, UInv, M;
  // These products build U' BigL, then U' BigL U, then its inverse, and finally the 2p x 2p
  // operator U (U' BigL U)^-1 U' BigL.
  MatMultAtB(U, bigL, UtB, pump);
  MatMultAB(*UtB, U, UtBU, pump);
  MatInverse(*UtBU, inverse, pump);
  pump.Pump();
  MatMultAB(U, *inverse, UInv, pump);
  pump.Pump();
  MatMultAB(*UInv, *UtB, M, pump);
  return M;
}

// The fast form: Ut·BigL·U needs only the 2 x 2 blocks of BigL where two sliding landmarks meet,
// and U·c writes the two tangent entries of each column.
TVect MinBendingEnergyStep(const std::vector<Tcoords>& tangents, const std::vector<SliderRow>& rows,
                           const Tmatrix& bigL, const TVect& D, const WorkPump& pump) {
  const int m = bigL.nRows();
  const int s = static_cast<int>(rows.size());
  RequireSquare(bigL, m, "BigL");
  if (tangents.size() != rows.size() || D.n() != m)
    throw ElmkException("Minimum bending energy step: tangents, BigL and D do not match.");
  // Rows (0-based) of the x and y entries of each column and the tangent in them.
  std::vector<int> rx(s), ry(s);
  std::vector<double> g(s), h(s);
  for (int i = 0; i < s; ++i) {
    const int b = rows[static_cast<size_t>(i)].sliding;
    // A sliding landmark outside 1..m/2 would index past BigL, so it is refused.
    if (b < 1 || 2 * b > m) throw ElmkException("Minimum bending energy step: bad slider row.");
    rx[i] = 2 * b - 2;
    ry[i] = 2 * b - 1;
    g[i] = tangents[static_cast<size_t>(i)].x;
    h[i] = tangents[static_cast<size_t>(i)].y;
  }
  std::vector<double> BD(static_cast<size_t>(m), 0.0);
  const double* d = D.data();
  // BD is the full product BigL D, needed for the right-hand side U' BigL D.
  for (int r = 0; r < m; ++r) {
    const double* row = bigL.Row(r + 1);
    double acc = 0;
    for (int c = 0; c < m; ++c)
      acc += row[c] * d[c];
    BD[static_cast<size_t>(r)] = acc;
  }
  Tmatrix A("Ut*BigL*U", Tkind::Rectangular, s, s);
  TVect rhs(s);
  for (int i = 0; i < s; ++i) {
    const double* bx = bigL.Row(rx[i] + 1);
    const double* by = bigL.Row(ry[i] + 1);
    double* a = A.Row(i + 1);
    for (int k = 0; k < s; ++k)
      a[k] = g[i] * (g[k] * bx[rx[k]] + h[k] * bx[ry[k]]) +
             h[i] * (g[k] * by[rx[k]] + h[k] * by[ry[k]]);
    // The right-hand side for column i is the tangent dotted with BD at its landmark's two rows.
    rhs.data()[i] = g[i] * BD[static_cast<size_t>(rx[i])] + h[i] * BD[static_cast<size_t>(ry[i])];
  }
  // Ut·BigL·U is symmetric and, unless the tangents leave some slide without bending, positive
  // definite; otherwise the general solver gives what the inverse of the operator would.
  if (s > 0 && !SolvePositiveDefinite(A, rhs)) {
    TiVect index(s);
    double parity = 0;
    LUDCMP(A, s, index, parity);
    lubksb(A, s, index, rhs, pump);
  }
  TVect step(m);
  // The step is U c: each column adds its tangent times its coefficient, so two columns on the
  // same landmark add together.
  for (int i = 0; i < s; ++i) {
    step.data()[rx[i]] += g[i] * rhs.data()[i];
    step.data()[ry[i]] += h[i] * rhs.data()[i];
  }
  return step;
}

SlidingSums SlidingCriteria(const TSpecimen& X, const TSpecimen& Y, const Tmatrix& bigL,
                            const WorkPump& pump) {
  pump.Pump();
  const std::vector<double> x = Interleaved(X);
  const std::vector<double> y = Interleaved(Y);
  const int m = static_cast<int>(x.size());
  RequireSquare(bigL, m, "BigL");
  if (y.size() != x.size()) throw ElmkException("Sliding criteria: configurations differ in size.");
  SlidingSums sums;
  for (int r = 0; r < m; ++r) {
    const double* row = bigL.Row(r + 1);
    double acc = 0;
    for (int c = 0; c < m; ++c)
      acc += row[c] * x[static_cast<size_t>(c)];
    // Summing x_r (BigL x)_r gives the quadratic form x' BigL x.
    sums.bendingEnergy += x[static_cast<size_t>(r)] * acc;
    // This fires on the y row of every 200th landmark. For example, r = 399 is landmark 200.
    if (r % 2 == 1 && ((r + 1) / 2) % kPumpEvery == 0) pump.Pump();
  }
  for (size_t k = 0; k < x.size(); ++k)
    sums.d2 += (x[k] - y[k]) * (x[k] - y[k]);
  return sums;
}

} // namespace plexwarp
