// Sliding semilandmarks: the spline matrices, one sliding step, and the iterations.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/kernel_u.h"
#include "analysis/positive_definite_solve.h"
#include "analysis/procrustes.h"
#include "analysis/slide_operators.h"
#include "analysis/sliding.h"
#include "analysis_fixtures.h"
#include "core/test_support.h"

namespace plexwarp::test {
namespace {

// A small deterministic generator, so that every run sees the same "random" data.
class Lcg {
public:
  // Seeds the generator so that equal seeds give equal sequences; the outlines and the sliding
  // step's random step vector depend on this.
  explicit Lcg(unsigned seed) : state_(seed) {}
  // Each call advances the state by a linear congruential step and maps the high bits to [-1, 1).
  // With a 32-bit unsigned, state_ >> 8 leaves 24 bits, so it lies in [0, 2^24); dividing by 2^23
  // gives [0, 2), and subtracting 1 gives [-1, 1).
  double Next() { // in [-1, 1)
    // Unsigned arithmetic wraps modulo 2 to the power of its width, so the overflow here is
    // defined behaviour.
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;
  }

private:
  unsigned state_;
};

// Ten points on a wobbly closed outline, a little different for every seed.
std::vector<double> Outline(unsigned seed) {
  // A fresh generator per outline, so an outline depends only on its seed and not on what was
  // drawn before.
  Lcg rnd(seed);
  std::vector<double> coords;
  for (int k = 0; k < 10; ++k) {
    // Each angle is jittered by at most 0.05 radians around ten even steps, so the points stay in
    // order around the outline.
    const double angle = 2 * M_PI * k / 10 + 0.05 * rnd.Next();
    // Odd landmarks sit on radius 12 and even ones on radius 10, each with a jitter of up to 0.6,
    // so the outline is wobbly rather than a smooth ellipse.
    const double radius = 10 + (k % 2 ? 2 : 0) + 0.6 * rnd.Next();
    coords.push_back(radius * std::cos(angle));
    // The 0.7 factor flattens y, so the shape is no circle. Coordinates are pushed as x then y per
    // landmark, the interleaved layout that MakeData reads.
    coords.push_back(0.7 * radius * std::sin(angle));
  }
  return coords;
}

std::vector<std::vector<double>> Outlines(int n) {
  std::vector<std::vector<double>> all;
  for (int i = 0; i < n; ++i)
    all.push_back(Outline(static_cast<unsigned>(i) + 11));
  return all;
}

// Landmarks 2, 3, 4, 7, 8 and 9 slide between their neighbours; 1, 5, 6 and 10 are fixed.
const std::vector<std::vector<double>> kSliderRows = {{1, 2, 3}, {2, 3, 4}, {3, 4, 5},
                                                      {6, 7, 8}, {7, 8, 9}, {8, 9, 10}};

std::vector<SliderRow> Rows() {
  // Checks the six triples against a configuration of 10 landmarks before they are used as slider
  // rows.
  return CheckedSliderRows(*MakeSliders(kSliderRows), 10);
}

std::unique_ptr<TSpecimen> Configuration(const std::vector<double>& coords) {
  std::unique_ptr<TSpecimen> s;
  (*MakeData({coords}))[0].CopyTo(s);
  return s;
}

TEST(KernelU, IsRSquaredLogRSquared) {
  // U is r^2 log r^2, so it is zero both at r = 0 and at r = 1, where log 1 = 0.
  EXPECT_EQ(KernelU(0), 0);
  EXPECT_EQ(KernelU(1), 0);
  EXPECT_DOUBLE_EQ(KernelU(2), 4 * std::log(4.0));
  EXPECT_DOUBLE_EQ(KernelU(0.5), 0.25 * std::log(0.25));
  EXPECT_DOUBLE_EQ(KernelUOfSquared(9), 9 * std::log(9.0));
}

// The matrix has one row and one column per coordinate, 2 × 10 = 20, with x at odd and y at even
// indices.
TEST(BuildBigL, IsABendingEnergyMatrixForXAndYAlike) {
  auto ref = Configuration(Outline(3));
  ref->Normalize();
  const auto bigL = BuildBigL(*ref, WorkPump::None());
  ASSERT_EQ(bigL->nRows(), 20);
  EXPECT_EQ(bigL->comment, "BigL");
  EXPECT_EQ(bigL->kind(), Tkind::sSymmetric);
  // No bending energy for affine maps: constants and the coordinates themselves.
  for (int r = 1; r <= 20; ++r) {
    double one = 0, x = 0, y = 0;
    for (int k = 1; k <= 10; ++k) {
      const int c = r % 2 ? 2 * k - 1 : 2 * k;
      one += bigL->Getij(r, c);
      x += bigL->Getij(r, c) * ref->GetXY(k).x;
      y += bigL->Getij(r, c) * ref->GetXY(k).y;
      EXPECT_EQ(bigL->Getij(r, r % 2 ? 2 * k : 2 * k - 1), 0);
    }
    EXPECT_NEAR(one, 0, 1e-9);
    EXPECT_NEAR(x, 0, 1e-9);
    EXPECT_NEAR(y, 0, 1e-9);
  }
  // Four landmarks at (0,0), (1,0), (0,1) and (1,0): the second and fourth coincide, so the spline
  // system has no solution and BuildBigL must refuse.
  auto twins = Configuration({0, 0, 1, 0, 0, 1, 1, 0});
  EXPECT_EQ(MessageOf([&] { BuildBigL(*twins, WorkPump::None()); }),
            "Landmarks 2 and 4 are identical in position.");
}

TEST(ChordTangents, UnitChordOrZero) {
  auto x = Configuration({0, 0, 1, 1, 3, 4, 5, 5, 3, 4});
  const std::vector<SliderRow> rows = {{1, 2, 3}, {3, 4, 5}};
  // There is one column per slider row. Each column holds the unit chord from the row's first
  // landmark to its third, placed at the middle landmark's x and y rows.
  const auto U = ChordTangents(*x, rows);
  EXPECT_EQ(U->comment, "U matrix");
  ASSERT_EQ(U->nRows(), 10);
  ASSERT_EQ(U->nCols(), 2);
  // Slider {1,2,3} runs from (0,0) to (3,4), a chord of length 5, so the unit tangent at landmark
  // 2 (rows 3 and 4) is (0.6, 0.8).
  EXPECT_DOUBLE_EQ(U->Getij(3, 1), 0.6);
  EXPECT_DOUBLE_EQ(U->Getij(4, 1), 0.8);
  for (int r = 1; r <= 10; ++r) {
    if (r != 3 && r != 4) {
      EXPECT_EQ(U->Getij(r, 1), 0);
    }
    EXPECT_EQ(U->Getij(r, 2), 0); // landmarks 3 and 5 coincide
  }
}

// The fast step must give what the literal operator gives.
TEST(MinBendingEnergyStep, EqualsTheLiteralOperator) {
  for (unsigned seed : {1u, 2u, 3u}) {
    auto ref = Configuration(Outline(seed));
    ref->Normalize();
    auto x = Configuration(Outline(seed + 100));
    x->Normalize();
    const auto bigL = BuildBigL(*ref, WorkPump::None());
    const auto U = ChordTangents(*x, Rows());
    // A random displacement D for the 20 coordinates, drawn from a seed shared with the outline so
    // that each case repeats.
    TVect D(20);
    Lcg rnd(seed);
    for (int r = 1; r <= 20; ++r)
      D.Puti(r, rnd.Next());
    const auto M = MinBendingEnergyOperator(*U, *bigL, WorkPump::None());
    // The fast path takes the tangent list rather than the 20 × 2 tangent matrix; the two must
    // give the same result as the operator M applied to D.
    const TVect fast =
        MinBendingEnergyStep(ChordTangentList(*x, Rows()), Rows(), *bigL, D, WorkPump::None());
    double largest = 0;
    for (int r = 1; r <= 20; ++r) {
      double literal = 0;
      for (int c = 1; c <= 20; ++c)
        literal += M->Getij(r, c) * D.geti(c);
      largest = std::max(largest, std::fabs(literal));
      // The tolerance is relative for large entries and absolute (1e-10) for entries below 1.
      EXPECT_NEAR(fast.geti(r), literal, 1e-10 * std::max(1.0, std::fabs(literal))) << r;
    }
    EXPECT_GT(largest, 1e-3); // the step is not trivially zero
  }
}

TEST(SolvePositiveDefinite, SolvesOrDeclines) {
  Tmatrix A("A", Tkind::Rectangular, 3, 3);
  const double a[3][3] = {{4, 2, 0}, {2, 5, 1}, {0, 1, 3}};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      A.Putij(i, j, a[i - 1][j - 1]);
  // Row by row: 4 − 2 + 0 = 2, 2 − 5 + 2 = −1 and 0 − 1 + 6 = 5.
  TVect b(3); // A·(1, -1, 2) = (2, -1, 5)
  b.Puti(1, 2);
  b.Puti(2, -1);
  b.Puti(3, 5);
  // The solution replaces b in place, so b afterwards holds (1, −1, 2).
  ASSERT_TRUE(SolvePositiveDefinite(A, b));
  EXPECT_NEAR(b.geti(1), 1, 1e-15);
  EXPECT_NEAR(b.geti(2), -1, 1e-15);
  EXPECT_NEAR(b.geti(3), 2, 1e-15);
  A.Putij(3, 3, -3); // indefinite: the caller is left to another solver, b untouched
  EXPECT_FALSE(SolvePositiveDefinite(A, b));
  // b still holds the solution from the first solve; a declined solve must not overwrite it.
  EXPECT_EQ(b.geti(3), 2);
}

TEST(SlideSpecimen, ZeroTangentLeavesTheLandmarkAlongUnderMinD2) {
  auto ref = Configuration(Outline(5));
  ref->Normalize();
  const auto bigL = BuildBigL(*ref, WorkPump::None());
  std::vector<double> coords = Outline(6);
  // With landmark 3 on landmark 1, the chord of slider {1,2,3} has zero length, so its tangent is
  // zero and MinD2 cannot move landmark 2 along it.
  coords[2 * 3 - 2] = coords[2 * 1 - 2]; // landmark 3 onto landmark 1: slider 2 has no chord
  coords[2 * 3 - 1] = coords[2 * 1 - 1];
  auto slid = Configuration(coords);
  auto fitted = Configuration(coords);
  SlideSpecimen(SlideOption::MinD2, *ref, *slid, {{1, 2, 3}}, *bigL, WorkPump::None());
  // The expected result is two rounds of full Procrustes fit plus normalization with no sliding,
  // which the slid specimen must match to 1e-14.
  FullProcrustesFit(*fitted, *ref, *fitted);
  fitted->Normalize();
  FullProcrustesFit(*fitted, *ref, *fitted);
  fitted->Normalize();
  for (int k = 1; k <= 10; ++k) {
    EXPECT_NEAR(slid->GetXY(k).x, fitted->GetXY(k).x, 1e-14);
    EXPECT_NEAR(slid->GetXY(k).y, fitted->GetXY(k).y, 1e-14);
  }
  // The bending energy step cannot be solved without a chord.
  EXPECT_EQ(MessageOf([&] {
              // The row {1,2,1} has the same landmark at both ends, so its chord is zero and the
              // bending-energy system is singular.
              SlideSpecimen(SlideOption::MinBendingEnergy, *ref, *slid, {{1, 2, 1}}, *bigL,
                            WorkPump::None());
            }),
            "LUDCMP: Problem in calculation - matrix is singular");
  EXPECT_EQ(MessageOf([&] {
              SlideSpecimen(static_cast<SlideOption>(3), *ref, *slid, {{1, 2, 3}}, *bigL,
                            WorkPump::None());
            }),
            "Unknown slide method 3.");
}

TEST(SlideSpecimen, LowersTheCriterionOfItsMethod) {
  for (SlideOption method : {SlideOption::MinD2, SlideOption::MinBendingEnergy}) {
    auto ref = Configuration(Outline(7));
    ref->Normalize();
    const auto bigL = BuildBigL(*ref, WorkPump::None());
    auto x = Configuration(Outline(8));
    SlideSpecimen(method, *ref, *x, Rows(), *bigL, WorkPump::None());
    // The criterion the method minimises is lower than for the specimen merely fitted.
    auto fitted = Configuration(Outline(8));
    FullProcrustesFit(*fitted, *ref, *fitted);
    fitted->Normalize();
    // The baseline is the same outline fitted and normalized once, without sliding; each method
    // must lower only the criterion it minimises.
    const SlidingSums before = SlidingCriteria(*fitted, *ref, *bigL, WorkPump::None());
    const SlidingSums after = SlidingCriteria(*x, *ref, *bigL, WorkPump::None());
    if (method == SlideOption::MinD2)
      EXPECT_LT(after.d2, before.d2);
    else
      EXPECT_LT(after.bendingEnergy, before.bendingEnergy);
  }
}

class SlidingIterations : public ::testing::Test {
protected:
  std::vector<SlidingTableRow> Run(int maxIters, bool recursive,
                                   SlideOption method = SlideOption::MinBendingEnergy) {
    // Six outlines with the same six sliders. The table gets one row per sliding round, and the
    // first row is the state before sliding.
    ConsensusRun run(MakeData(Outlines(6)), MakeSliders(kSliderRows));
    ConsensusOptions o;
    o.SlideSemilandmarks = true;
    o.SlideMaxIters = maxIters;
    o.SlideRecursive = recursive;
    o.SlideMethod = method;
    EXPECT_TRUE(run.Run(o));
    EXPECT_TRUE(run.UnslidReference && run.UnslidAlignedData && run.Reference);
    return run.History.slidingTable;
  }
};

TEST_F(SlidingIterations, MinimumAndMaximumRounds) {
  struct Case {
    int maxIters;
    bool recursive;
    size_t rows;
  };
  // As these cases show, maxIters 1 gives 2 rows and 3 gives 4. Without recursion, maxIters 10
  // still gives only 4 rows.
  for (const Case& c : {Case{1, false, 2}, Case{1, true, 2}, Case{3, false, 4}, Case{3, true, 4},
                        Case{10, false, 4}})
    EXPECT_EQ(Run(c.maxIters, c.recursive).size(), c.rows)
        << c.maxIters << (c.recursive ? " recursive" : "");
}

TEST_F(SlidingIterations, WithoutRecursionEveryRoundRepeatsTheFirst) {
  for (SlideOption method : {SlideOption::MinD2, SlideOption::MinBendingEnergy}) {
    const auto table = Run(10, false, method);
    ASSERT_EQ(table.size(), 4u);
    // The first round's change is measured from 999, so it equals sumD2 − 999.
    EXPECT_EQ(table[0].changeD2, table[0].sumD2 - 999);
    for (size_t j = 1; j < 4; ++j) {
      EXPECT_EQ(table[j].iteration, static_cast<int>(j) + 1);
      // The same sums up to rounding: every step renormalizes the (fixed) reference.
      EXPECT_NEAR(table[j].sumD2, table[0].sumD2, 1e-14);
      EXPECT_NEAR(table[j].bendingEnergy, table[0].bendingEnergy, 1e-14);
      EXPECT_NEAR(table[j].changeD2, 0, 1e-14);
      EXPECT_NEAR(table[j].changeBendingEnergy, 0, 1e-14);
    }
  }
}

TEST_F(SlidingIterations, RecursionStopsWhenTheSumsSettle) {
  const auto table = Run(40, true);
  ASSERT_GE(table.size(), 4u);
  // A cap of 40 iterations allows at most 41 rows, counting the first row.
  ASSERT_LE(table.size(), 41u);
  auto settled = [](const SlidingTableRow& r) {
    return std::fabs(r.changeD2) < 1e-6 || std::fabs(r.changeBendingEnergy) < 1e-6;
  };
  // The rounds from the fourth until the next-to-last have not settled yet; only the last may
  // settle, unless the cap ended the run.
  for (size_t j = 3; j + 1 < table.size(); ++j)
    EXPECT_FALSE(settled(table[j])) << j + 1;
  EXPECT_TRUE(settled(table.back()) || table.size() == 41u);
}

TEST(SlidingGPA, GaugeMovesWithTheRounds) {
  ConsensusRun run(MakeData(Outlines(4)), MakeSliders(kSliderRows));
  ConsensusOptions o;
  o.SlideSemilandmarks = true;
  o.SlideMaxIters = 3;
  RecordingGauge gauge;
  ASSERT_TRUE(run.Run(o, &gauge));
  // j / 3 * 100 - 1 for the rounds 1 to 4, the last held at 100.
  EXPECT_EQ(gauge.calls,
            (std::vector<std::string>{"show", "0", "5", "32", "66", "99", "100", "hide"}));
}

TEST(SlidingGPA, RefusesUnknownSettings) {
  auto raw = MakeData(Outlines(3));
  std::unique_ptr<TSpecimen> ref, unslidRef;
  std::unique_ptr<TdataList> aligned, unslid;
  std::unique_ptr<Tmatrix> V;
  TDataRange range;
  SlidingSettings bad;
  // Method 0 is refused first, before the run reads the empty outputs it would fill.
  bad.slideMethod = static_cast<SlideOption>(0);
  const auto sliders = MakeSliders(kSliderRows);
  auto run = [&] {
    SlidingGPA(nullptr, nullptr, WorkPump::None(), {}, bad, ref, *raw, aligned, range, V, *sliders,
               unslidRef, unslid);
  };
  EXPECT_EQ(MessageOf(run), "Unknown slide method 0.");
  bad.slideMethod = SlideOption::MinD2;
  // With a valid method, the iteration count is checked next; zero rounds are refused.
  bad.maxIters = 0;
  EXPECT_EQ(MessageOf(run), "Slide max iters must be at least 1, not 0.");
}

} // namespace
} // namespace plexwarp::test
