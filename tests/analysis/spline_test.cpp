/*
 * Checks the spline mapping, grid layout, resistant fit and shape reconstruction against cases
 * whose answers are known exactly. Landmark lists are built from plain coordinate vectors and
 * indexed from 1. Spline coefficients come from SplineCoefficients applied to a target and the
 * reference's LInverseOf result. SplineMap and SplineMappedRange then use those coefficients
 * together with the same reference. The shape tests share a fixture that runs ComputePartialWarps
 * once on sampled octagons, then pass its E, U and lambda to PartialWarpScores and
 * ShapeFromWarpScores.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/l_matrix.h"
#include "analysis/partial_warps.h"
#include "analysis/resistant_fit.h"
#include "analysis/shape_from_scores.h"
#include "analysis/spline_map.h"
#include "analysis/vis_sequence.h"
#include "core/progress_gauge.h"
#include "core/test_support.h"
#include "warp_fixtures.h"

namespace plexwarp {
namespace {

using test::Configuration;
using test::Lines;
using test::Octagon;

// Copies the points into a Txy whose entries run from 1 to pts.size(), the indexing every test
// here uses.
Txy Points(const std::vector<Tcoords>& pts) {
  Txy list(static_cast<int>(pts.size()));
  for (size_t i = 0; i < pts.size(); ++i)
    list.PutXY(static_cast<int>(i + 1), pts[i]);
  return list;
}

// Checks both coordinates with one tolerance and tags a failure with what, so failures inside
// loops name their landmark or alpha.
void ExpectPoint(Tcoords actual, Tcoords expected, double tol, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tol) << what;
  EXPECT_NEAR(actual.y, expected.y, tol) << what;
}

// Probe points both inside and well outside the octagon, so identity and affine maps are checked
// away from the landmarks too.
const Tcoords kProbes[] = {{0, 0}, {0.3, -0.2}, {-0.5, 0.6}, {1.5, 2}, {0.25, -0.19}};

TEST(SplineMap, TargetEqualToTheReferenceIsTheIdentity) {
  auto ref = Configuration(Octagon());
  std::unique_ptr<Txy> coefficients;
  SplineCoefficients(Points(Octagon()), *LInverseOf(*ref), coefficients);
  std::unique_ptr<Txy> identity;
  IdentityCoefficients(8, identity);
  // Eight landmarks give 11 coefficient rows. The mirror test below reads rows 9 to 11 as the
  // constant, x and y terms, so the identity has 1 in the x of row 10 and in the y of row 11.
  ASSERT_EQ(coefficients->n(), 11);
  for (int i = 1; i <= 11; ++i)
    ExpectPoint(coefficients->GetXY(i), identity->GetXY(i), 1e-12, "");
  EXPECT_EQ(identity->GetXY(10).x, 1);
  EXPECT_EQ(identity->GetXY(11).y, 1);
  for (const Tcoords& p : kProbes) {
    ExpectPoint(SplineMap(*ref, coefficients.get(), p), p, 1e-12, "spline");
    // A null coefficient set must return each point unchanged, with zero tolerance.
    ExpectPoint(SplineMap(*ref, nullptr, p), p, 0, "no coefficients");
  }
}

TEST(SplineMap, InterpolatesTheTargetAndKeepsAffineMapsAffine) {
  auto ref = Configuration(Octagon());
  auto inverse = LInverseOf(*ref);
  auto bent = test::Sample(Octagon(), 1, 0.1, 0.05, 11);
  std::unique_ptr<Txy> coefficients;
  // Only the first sampled specimen is used as the target, and each of its 8 landmarks must be hit
  // to rounding because the spline interpolates them.
  SplineCoefficients(*(*bent)[0].xy(), *inverse, coefficients);
  for (int j = 1; j <= 8; ++j)
    ExpectPoint(SplineMap(*ref, coefficients.get(), ref->GetXY(j)), (*bent)[0].GetXY(j), 1e-12,
                "landmark " + std::to_string(j));

  // An affine target must be reproduced everywhere, not only at the landmarks, since the
  // non-affine part of the spline has nothing to bend; the probes test points far outside the
  // octagon.
  auto affine = [](Tcoords p) {
    return Tcoords{1.2 * p.x - 0.3 * p.y + 2, 0.4 * p.x + 0.8 * p.y - 1};
  };
  std::vector<Tcoords> target;
  for (const Tcoords& p : Octagon())
    target.push_back(affine(p));
  SplineCoefficients(Points(target), *inverse, coefficients);
  for (const Tcoords& p : kProbes)
    ExpectPoint(SplineMap(*ref, coefficients.get(), p), affine(p), 1e-12, "");
}

TEST(SplineMap, FramesOfASequenceCarryTheirOwnCoefficients) {
  auto ref = Configuration(Octagon());
  TVisSeqList sequence;
  // Add returns the frame it stores, so the first frame's XY is set in place while its
  // coefficients stay as created.
  sequence.Add(std::make_unique<TVisFrame>(8)).XY = {0.5, -0.25};
  TVisFrame& frame = sequence.Add(std::make_unique<TVisFrame>(8));
  // A new frame of 8 landmarks already holds an 11-row coefficient set; SplineCoefficients then
  // writes through this frame's own pointer only.
  ASSERT_EQ(frame.Coeff->n(), 11);
  SplineCoefficients(Points(Octagon()), *LInverseOf(*ref), frame.Coeff);
  EXPECT_NEAR(frame.Coeff->GetXY(10).x, 1, 1e-12);
  EXPECT_EQ(sequence[0].Coeff->GetXY(10).x, 0) << "each frame has its own set";
  EXPECT_EQ(sequence[0].XY.y, -0.25);
}

TEST(SplineMap, MappedRangeOfARectangle) {
  auto ref = Configuration(Octagon());
  std::unique_ptr<Txy> mirror; // x' = 2 - x, y' = y / 2
  IdentityCoefficients(8, mirror);
  mirror->PutXY(9, {2, 0});
  mirror->PutXY(10, {-1, 0});
  mirror->PutXY(11, {0, 0.5});
  // The rectangle from (0, -1) to (1, 3) maps under x' = 2 - x to x from 1 to 2, with its ends
  // swapped, and under y' = y / 2 to y from -0.5 to 1.5; the range gives the minimum and maximum,
  // not the corners in order.
  const TMappedRange r = SplineMappedRange(*ref, mirror.get(), 0, -1, 1, 3);
  EXPECT_EQ(r.xMin, 1);
  EXPECT_EQ(r.xMax, 2);
  EXPECT_EQ(r.yMin, -0.5);
  EXPECT_EQ(r.yMax, 1.5);
}

TEST(GridLayout, SquareAndFreeGrids) {
  // A box of 35/3 x 35/6, widened by 10 % on every side to 14 x 7.
  auto ref = Configuration({{0, 0}, {35.0 / 3, 0}, {35.0 / 3, 35.0 / 6}, {0, 35.0 / 6}});
  std::unique_ptr<Txy> identity;
  IdentityCoefficients(4, identity);
  Lines report;
  // A square grid of 15 lines on the 14-wide range gives dx = 14 / 14 = 1; the 7-high side then
  // takes 7 / 1 + 1 = 8 lines. Ranges 1 and 2 coincide because the identity maps the grid onto
  // itself.
  TGridLayout g = GridLayout({true, 15, 15}, *ref, identity.get(), report.add());
  EXPECT_EQ(report.lines,
            (std::vector<std::string>{"Ref range 0:  0.000  0.000 , 11.667  5.833",
                                      "LMK grid range 1: -1.167 -0.583 , 12.833  6.417",
                                      "LMK grid range 2: -1.167 -0.583 , 12.833  6.417"}));
  EXPECT_EQ(g.nx, 15);
  EXPECT_EQ(g.ny, 8);
  EXPECT_DOUBLE_EQ(g.dx, 1);
  EXPECT_EQ(g.dy, g.dx);
  EXPECT_DOUBLE_EQ(g.gy2, g.gy1 + 7);

  // A free grid keeps both counts: 14 / (3 - 1) = 7 and 7 / (5 - 1) = 1.75. A null report is
  // accepted.
  g = GridLayout({false, 3, 5}, *ref, identity.get(), nullptr);
  EXPECT_EQ(g.nx, 3);
  EXPECT_EQ(g.ny, 5);
  EXPECT_DOUBLE_EQ(g.dx, 7);
  EXPECT_DOUBLE_EQ(g.dy, 1.75);

  // Taller than wide: the y lines keep their count and x follows.
  auto tall = Configuration({{0, 0}, {35.0 / 6, 0}, {35.0 / 6, 35.0 / 3}, {0, 35.0 / 3}});
  // Here the 14-high side keeps its 15 lines with dy = 1, and the 7-wide side gets 8. Null
  // coefficients are accepted.
  g = GridLayout({true, 15, 15}, *tall, nullptr, nullptr);
  EXPECT_EQ(g.ny, 15);
  EXPECT_EQ(g.nx, 8);
  EXPECT_DOUBLE_EQ(g.gx2, g.gx1 + 7);
}

TEST(GridLayout, DegenerateInputsStayFinite) {
  // Three collinear points have zero height, and the specs ask for 0 or 1 lines; the layout must
  // still give at least two lines and positive steps each way.
  auto flat = Configuration({{0, 1}, {2, 1}, {4, 1}});
  for (const TGridSpec& spec : {TGridSpec{true, 1, 0}, TGridSpec{false, 1, 1}}) {
    const TGridLayout g = GridLayout(spec, *flat, nullptr, nullptr);
    EXPECT_GE(g.nx, 2);
    EXPECT_GE(g.ny, 2);
    EXPECT_GT(g.dx, 0);
    EXPECT_GT(g.dy, 0);
    EXPECT_TRUE(std::isfinite(g.gy2 - g.gy1));
  }
}

TEST(ResistantFit, UndoesASimilarityTransformation) {
  const std::vector<Tcoords> square = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  auto ref = Configuration(square);
  // A turn by pi/6 and a scale of 2 with no shift; the fit must bring the points back onto the
  // square exactly.
  const double c = std::cos(std::numbers::pi / 6), s = std::sin(std::numbers::pi / 6);
  std::vector<Tcoords> moved;
  for (const Tcoords& p : square)
    moved.push_back({2 * (c * p.x - s * p.y), 2 * (s * p.x + c * p.y)});
  const Txy input = Points(moved);
  auto fit = ResistantFit(input, *ref);
  ASSERT_EQ(fit->n(), 4);
  for (int i = 1; i <= 4; ++i)
    ExpectPoint(fit->GetXY(i), square[i - 1], 1e-12, "");
  EXPECT_EQ(input.GetXY(1).x, moved[0].x) << "the input is not changed";
}

TEST(ResistantFit, IgnoresAnOutlyingLandmark) {
  auto ref = Configuration(Octagon());
  std::vector<Tcoords> moved;
  for (const Tcoords& p : Octagon())
    moved.push_back({p.x + 0.3, p.y - 0.2});
  // Landmark 4 is thrown far off while the other seven share a shift of (0.3, -0.2). The seven
  // must still land on the reference to rounding, and landmark 4 goes unchecked.
  moved[3] = {5, 5};
  auto fit = ResistantFit(Points(moved), *ref);
  for (int i = 1; i <= 8; ++i)
    if (i != 4) ExpectPoint(fit->GetXY(i), Octagon()[i - 1], 1e-12, std::to_string(i));
}

// The rotation is the repeated median of the direction differences taken pair by pair with two
// atan2 each; the fit derives each reverse direction by turning the forward one by pi. A grid has
// many exactly horizontal and vertical pairs, where atan2 sits on the edge of its range.
TEST(ResistantFit, RotationEqualsThePlainRepeatedMedianOfDirectionDifferences) {
  std::vector<Tcoords> grid, turned;
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 4; ++j)
      grid.push_back({i - 2.0, j - 1.5});
  // The small sin term on x breaks exact ties between grid pairs, so the medians below have a
  // single well-defined value.
  const double c = std::cos(2.5), s = std::sin(2.5); // beyond a right angle
  for (size_t k = 0; k < grid.size(); ++k) {
    const Tcoords g = grid[k];
    turned.push_back({c * g.x - s * g.y + 0.01 * std::sin(3.0 * k), s * g.x + c * g.y});
  }
  auto ref = Configuration(grid);
  auto fit = ResistantFit(Points(turned), *ref);
  // The plain computation on the translated and scaled points (the fit's own steps before the
  // rotation are not in question here: scale and translation do not change directions).
  const int p = static_cast<int>(grid.size());
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t m = v.size();
    // Even counts take the mean of the two middle values. Each inner list holds 19 differences and
    // the outer list 20 medians.
    return m % 2 ? v[m / 2] : (v[m / 2 - 1] + v[m / 2]) / 2;
  };
  std::vector<double> outer;
  for (int i = 0; i < p; ++i) {
    std::vector<double> inner;
    for (int j = 0; j < p; ++j)
      if (j != i)
        inner.push_back(std::atan2(turned[i].y - turned[j].y, turned[i].x - turned[j].x) -
                        std::atan2(grid[i].y - grid[j].y, grid[i].x - grid[j].x));
    outer.push_back(median(inner));
  }
  const double theta = median(outer);
  // The fitted points are turned back by theta: the direction of the pair (1, 2) in the fit
  // differs from the input's by -theta.
  const auto a = fit->GetXY(1), b = fit->GetXY(2);
  const double before = std::atan2(turned[0].y - turned[1].y, turned[0].x - turned[1].x);
  const double after = std::atan2(a.y - b.y, a.x - b.x);
  // The comparison is taken modulo 2 pi, since each atan2 difference may be off by a full turn.
  EXPECT_NEAR(std::remainder(before - after - theta, 2 * std::numbers::pi), 0, 1e-12);
}

TEST(ResistantFit, DegenerateConfigurations) {
  // A single landmark has no scale or rotation to fit, so it lands exactly on the reference.
  auto one = ResistantFit(Points({{3, 4}}), *Configuration({{1, 1}}));
  ExpectPoint(one->GetXY(1), {1, 1}, 0, "one landmark is only translated");
  // All three landmarks at one point give no size to scale by; the fit must still return finite
  // coordinates.
  auto collapsed =
      ResistantFit(Points({{2, 2}, {2, 2}, {2, 2}}), *Configuration({{0, 0}, {1, 0}, {0, 1}}));
  for (int i = 1; i <= 3; ++i) {
    EXPECT_TRUE(std::isfinite(collapsed->GetXY(i).x));
    EXPECT_TRUE(std::isfinite(collapsed->GetXY(i).y));
  }
}

// Partial warps of the octagon for the shape reconstructions.
struct OctagonWarps {
  std::unique_ptr<TSpecimen> ref = Configuration(Octagon());
  std::unique_ptr<Tmatrix> L, LInverse, W, E, U;
  std::unique_ptr<TVect> lambda;
  OctagonWarps() {
    Lines report;
    // The sampled specimens are there only to give the reference its partial warps. The uniform
    // test below also reads U from this run.
    EXPECT_NO_THROW(ComputePartialWarps(*test::Sample(Octagon(), 5, 0.1, 0.02), 0, *ref, L,
                                        LInverse, W, E, lambda, U, report.add(),
                                        UniformOption::Regression, NullGauge(), WorkPump::None()));
  }
};

TEST(ShapeFromWarpScores, ReproducesANonAffineShapeFromItsScores) {
  OctagonWarps w;
  std::vector<Tcoords> bent;
  for (int i = 1; i <= 8; ++i)
    bent.push_back({w.ref->GetXY(i).x + 0.02 * w.E->Getij(i, 1) - 0.01 * w.E->Getij(i, 4),
                    w.ref->GetXY(i).y + 0.03 * w.E->Getij(i, 2)});
  auto specimen = Configuration(bent);
  // The round trip must hold for each alpha, a negative one included.
  for (double alpha : {0.0, 1.0, -0.5}) {
    std::unique_ptr<Txy> scores;
    PartialWarpScores(*specimen, *w.ref, alpha, *w.E, *w.lambda, scores);
    TVect v(10);
    // Scores are packed warp by warp, x then y, into entries 2k - 1 and 2k of a 10-entry vector
    // for the 5 warps.
    for (int k = 1; k <= 5; ++k) {
      v.Puti(2 * k - 1, scores->Getij(k, 1));
      v.Puti(2 * k, scores->Getij(k, 2));
    }
    std::unique_ptr<TSpecimen> shape;
    ShapeFromWarpScores(*w.ref, v, *w.E, w.U.get(), *w.lambda, alpha, shape);
    for (int i = 1; i <= 8; ++i)
      ExpectPoint(shape->GetXY(i), bent[i - 1], 1e-12, std::to_string(alpha));
    // The specimen's centroid size is computed here so the reconstructed shape's csize can be
    // compared with it.
    specimen->Centroids();
    EXPECT_NEAR(shape->csize, specimen->csize, 1e-12);
  }
}

TEST(ShapeFromWarpScores, UniformTermOnlyWithAlphaZeroAndItsScores) {
  OctagonWarps w;
  TVect v(13); // the last entry stands for the log size of form space and is not used
  // Entries 11 and 12 hold the uniform scores. A score of 1 on the first must add column 1 of U to
  // the reference, taking rows 1 to 8 for x and 9 to 16 for y.
  v.Puti(11, 1);
  v.Puti(13, 5);
  std::unique_ptr<TSpecimen> shape;
  ShapeFromWarpScores(*w.ref, v, *w.E, w.U.get(), *w.lambda, 0, shape);
  for (int i = 1; i <= 8; ++i)
    ExpectPoint(shape->GetXY(i),
                {w.ref->GetXY(i).x + w.U->Getij(i, 1), w.ref->GetXY(i).y + w.U->Getij(8 + i, 1)},
                1e-15, "uniform direction 1");
  shape->MinMax();
  const double xMin = shape->xMin;
  // With alpha 1, the same vector must give back the reference unchanged, so the uniform term
  // counts only with alpha 0.
  ShapeFromWarpScores(*w.ref, v, *w.E, w.U.get(), *w.lambda, 1, shape);
  for (int i = 1; i <= 8; ++i)
    ExpectPoint(shape->GetXY(i), w.ref->GetXY(i), 0, "alpha 1");
  w.ref->MinMax();
  EXPECT_EQ(shape->xMin, w.ref->xMin) << "extents recomputed";
  EXPECT_NE(shape->xMin, xMin);
  // A 10-entry vector has no uniform entries at all and must act as zero uniform scores.
  TVect warpsOnly(10);
  ShapeFromWarpScores(*w.ref, warpsOnly, *w.E, w.U.get(), *w.lambda, 0, shape);
  for (int i = 1; i <= 8; ++i)
    ExpectPoint(shape->GetXY(i), w.ref->GetXY(i), 0, "no uniform scores");
}

} // namespace
} // namespace plexwarp
