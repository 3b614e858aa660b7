// The consensus command: its report, the checks before any computation, Boas scaling and the
// variance table.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "analysis/consensus_command.h"
#include "analysis_fixtures.h"

namespace plexwarp::test {
namespace {

// Each line gets its own newline, so the joined report compares directly with the raw string
// literals, which end in a newline.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines)
    text += line + "\n";
  return text;
}

// Compared byte for byte, including the lines of one space and the wording of the warning, so any
// change to report text or number formats must be made here too.
const char* const kDefaultReport = R"(@H..... Compute consensus .....
Scale: Alignment scaling method = unit centroid size
Projection: Alignment projection method = orthogonal
Reference will not be aligned to its PCA axes.
@H.....GPA iterations .....
 iter     change
    1 0.00036032
    2 0.00000000
 
Consensus configuration:
 

  1    0.41043   -0.00463
  2    0.19723    0.36569
  3   -0.20186    0.34937
  4   -0.40017    0.00144
  5   -0.20599   -0.35474
  6    0.20036   -0.35713

@HVariances at each landmark for aligned specimens:
    i         S²x         S²y          S²
    1  0.00063794  0.00002477  0.00066272
    2  0.00023349  0.00031814  0.00055163
    3  0.00012152  0.00058340  0.00070492
    4  0.00063379  0.00047157  0.00110536
    5  0.00019210  0.00068397  0.00087608
    6  0.00013038  0.00016025  0.00029063
@WWarning: do not interpret the above values too literally.
The amount of variation "at" each landmark dependes strongly
on the alignment to the mean shape and that depends on the
choice of samples used.
)";

// Here the coordinates after sliding print with six decimals, not five, and the sliding table has
// columns for sum d² and bending energy with their changes.
const char* const kSlidingBoasReport = R"(@H..... Compute consensus .....
Scale: Alignment scaling method = unit centroid size
With sliding, the aligned specimens are scaled by cos(rho) instead.
Projection: Alignment projection method = stereographic
Rotated reference will be flipped 180 degrees.
Reference will be aligned to its PCA axes.
Boas coordinates used rather than Procrustes
Size used:
Centroid size of fixed landmarks used to scale
@H.....GPA iterations .....
 iter     change
    1 0.00035928
    2 0.00000000
Reference aligned with its PCA axes.
 
Consensus configuration:
 

  1    0.00970   -0.41034
  2    0.37235   -0.18435
  3    0.34212    0.21392
  4   -0.01252    0.39997
  5   -0.36171    0.19349
  6   -0.34993   -0.21270

GPA iterations with sliding:
 iter          Sum d²      Change  Bending energy      Change
    1      0.00902980                  0.02776909
    2      0.00902980  0.00000000      0.02776909  0.00000000
Reference aligned with its PCA axes.
 
Consensus configuration after sliding:
 

  1    0.009695   -0.410337
  2    0.372351   -0.184348
  3    0.342116    0.213920
  4   -0.012524    0.399973
  5   -0.361708    0.193487
  6   -0.349930   -0.212695

@HVariances at each landmark for aligned specimens:
    i         S²x         S²y          S²
    1  0.05970452  0.46983625  0.52954077
    2  0.13108900  0.16558200  0.29667099
    3  0.17280052  0.32250260  0.49530313
    4  0.23052754  0.40329571  0.63382325
    5  0.14624657  0.09768097  0.24392754
    6  0.19662516  0.06427339  0.26089855
@WWarning: do not interpret the above values too literally.
The amount of variation "at" each landmark dependes strongly
on the alignment to the mean shape and that depends on the
choice of samples used.
)";

TEST(ConsensusCommand, ReportOfTheDefaults) {
  ConsensusRun run(MakeData(kHexagons));
  ASSERT_TRUE(run.Run({}));
  EXPECT_EQ(Joined(run.Report), kDefaultReport);
  // With no sliders nothing slides, so no unslid reference is kept.
  EXPECT_FALSE(run.RawData);
  EXPECT_FALSE(run.UnslidReference);
}

TEST(ConsensusCommand, ReportOfSlidingWithBoasScalingByTheFixedLandmarks) {
  // Two slider rows of three landmark numbers; the unslid aligned specimens are kept as well, one
  // for each of the four specimens.
  ConsensusRun run(MakeData(kHexagons), MakeSliders({{1, 2, 3}, {4, 5, 6}}));
  ConsensusOptions o;
  o.SlideSemilandmarks = true;
  o.SlideMaxIters = 1;
  o.Alignment = AlignmentOption::Boas;
  o.BoasSize = BoasSizeOption::CsOfFixedLandmarks;
  o.PCAAlignReference = true;
  o.Flip180 = true;
  o.ProjectionMethod = ProjectionOption::Stereographic;
  ASSERT_TRUE(run.Run(o));
  EXPECT_EQ(Joined(run.Report), kSlidingBoasReport);
  EXPECT_TRUE(run.UnslidReference);
  ASSERT_TRUE(run.UnslidAlignedData);
  EXPECT_EQ(run.UnslidAlignedData->Count(), 4);
}

// Sliding fits the slid specimens to the consensus at the size cos(rho) gives them: the report
// says so when the scale option asked for unit centroid size, and only then.
TEST(ConsensusCommand, ReportSaysWhenSlidingOverridesTheScaling) {
  const std::string note = "With sliding, the aligned specimens are scaled by cos(rho) instead.";
  // Only the first case, with sliders present, sliding on and unit size asked for, expects the
  // note.
  const struct {
    bool sliders, slide;
    ScaleOption scale;
    bool noted;
  } cases[] = {{true, true, ScaleOption::UnitSize, true},
               {true, true, ScaleOption::CosRho, false},
               {true, false, ScaleOption::UnitSize, false},
               {false, true, ScaleOption::UnitSize, false}};
  for (const auto& c : cases) {
    ConsensusRun run(MakeData(kHexagons),
                     c.sliders ? MakeSliders({{1, 2, 3}, {4, 5, 6}}) : nullptr);
    ConsensusOptions o;
    o.SlideSemilandmarks = c.slide;
    o.SlideMaxIters = 1;
    o.ScaleMethod = c.scale;
    o.ProjectionMethod = ProjectionOption::None;
    ASSERT_TRUE(run.Run(o));
    // The note is found by an exact match of the whole line, and it must come right after the
    // scale line.
    const auto at = std::find(run.Report.begin(), run.Report.end(), note);
    EXPECT_EQ(at != run.Report.end(), c.noted) << c.sliders << c.slide << CodeOf(c.scale);
    if (at != run.Report.end()) {
      EXPECT_EQ(*(at - 1), "Scale: Alignment scaling method = unit centroid size");
    }
    // Whatever the option, slid specimens have the size of their fit to the consensus.
    if (c.sliders && c.slide)
      for (const auto& s : *run.AlignedData) {
        // Centroids() is called so that csize is recomputed before it is read.
        s->Centroids();
        // Slid specimens stay below unit size by more than 1e-9, even when unit size was asked
        // for.
        EXPECT_LT(s->csize, 1 - 1e-9);
      }
  }
}

// Sliders that cannot be used stop the command before anything is computed, whether or not
// sliding is switched on.
TEST(ConsensusCommand, RefusesUnusableSlidersBeforeComputing) {
  struct Case {
    std::vector<std::vector<double>> rows;
    bool slide;
    const char* message;
  };
  // Five rows cycling through all six landmarks leave no fixed landmark, which is refused even
  // with sliding off; the later rows test a landmark slid twice (2), numbers outside 1..6 (7 and
  // 0) and 0.4, which rounds to 0. Rows and columns are counted from 1 in the messages.
  const Case cases[] = {
      {{{1, 2, 3}, {2, 3, 4}, {3, 4, 5}, {4, 5, 6}, {5, 6, 1}},
       false,
       "cannot scale using < 2 fixed points"},
      {{{1, 2, 3}, {2, 3, 4}, {3, 4, 5}, {4, 5, 6}, {5, 6, 1}},
       true,
       "cannot scale using < 2 fixed points"},
      {{{1, 2, 3}, {4, 2, 6}}, true, "Sliders rows 1 and 2 both slide landmark 2."},
      {{{1, 2, 3}, {4, 5, 7}}, true, "Sliders row 2, column 3: 7 is not a landmark number (1..6)."},
      {{{0, 2, 3}}, false, "Sliders row 1, column 1: 0 is not a landmark number (1..6)."},
      {{{1, 0.4, 3}}, true, "Sliders row 1, column 2: 0.4 is not a landmark number (1..6)."},
  };
  for (const Case& c : cases) {
    ConsensusRun run(MakeData(kHexagons), MakeSliders(c.rows));
    ConsensusOptions o;
    o.SlideSemilandmarks = c.slide;
    // The same message is returned and ends the report after the "@EError: " prefix.
    EXPECT_EQ(run.RunError(o), c.message);
    ASSERT_FALSE(run.Report.empty());
    EXPECT_EQ(run.Report.back(), std::string("@EError: ") + c.message);
    ASSERT_TRUE(run.RawData);
    // The raw data is left as loaded (first x still 10) and no aligned data exists.
    EXPECT_EQ((*run.RawData)[0].GetXY(1).x, 10); // not normalized
    EXPECT_FALSE(run.AlignedData);
  }
}

TEST(ConsensusCommand, RoundedSliderNumbersAreAccepted) {
  // 2.4, 3.6 and 5.5 round to 2, 4 and 6, which gives the same rows as the sliding report.
  ConsensusRun run(MakeData(kHexagons), MakeSliders({{1, 2.4, 3}, {3.6, 5, 5.5}}));
  ConsensusOptions o;
  o.SlideSemilandmarks = true;
  o.SlideMaxIters = 1;
  EXPECT_EQ(run.RunError(o), "");
}

TEST(ConsensusCommand, BoasAlignmentRestoresTheCentroidSizes) {
  ConsensusRun run(MakeData(kHexagons));
  ConsensusOptions o;
  o.Alignment = AlignmentOption::Boas;
  o.ProjectionMethod = ProjectionOption::None;
  ASSERT_TRUE(run.Run(o));
  double mean = 0;
  for (int i = 1; i <= 4; ++i) {
    // Under Boas alignment, aligned specimen i gets back its own raw centroid size, and the
    // consensus size is the mean of the four.
    EXPECT_NEAR((*run.AlignedData)[i - 1].csize, run.CentroidSizes->geti(i), 1e-12);
    mean += run.CentroidSizes->geti(i) / 4;
  }
  run.Reference->Centroids();
  EXPECT_NEAR(run.Reference->csize, mean, 1e-12);
}

TEST(ConsensusCommand, VariancesOfTwoSpecimensDivideByOne) {
  ConsensusRun run(MakeData({kHexagons[0], kHexagons[3]}));
  ASSERT_TRUE(run.Run({}));
  // Rows are landmarks; columns 1 and 2 hold the x and y variances, and column 3 their sum.
  const Tmatrix v = LandmarkVariances(*run.AlignedData, *run.Reference);
  for (int k = 1; k <= 6; ++k) {
    double sx = 0;
    for (const auto& s : *run.AlignedData) {
      const double d = s->GetXY(k).x - run.Reference->GetXY(k).x;
      sx += d * d;
    }
    // With two specimens the divisor n - 1 is 1, so the variance equals the plain sum of squared
    // deviations from the reference.
    EXPECT_DOUBLE_EQ(v.Getij(k, 1), sx);
    EXPECT_DOUBLE_EQ(v.Getij(k, 3), v.Getij(k, 1) + v.Getij(k, 2));
  }
}

TEST(ConsensusCommand, ALoadedReferenceIsFittedToWithoutIterating) {
  ConsensusRun run(MakeData(kHexagons));
  (*MakeData({kHexagons[2]}))[0].CopyTo(run.Reference);
  ASSERT_TRUE(run.Run({}));
  EXPECT_TRUE(run.History.gpaChanges.empty());
  EXPECT_EQ(std::count(run.Report.begin(), run.Report.end(), "@H.....GPA iterations ....."), 0);
  EXPECT_EQ(std::count(run.Report.begin(), run.Report.end(),
                       "Specimens fitted to the reference read from file (no GPA iterations)."),
            1);
  // The reference is used centred and at unit centroid size, whatever its file's scale.
  run.Reference->Centroids();
  EXPECT_NEAR(run.Reference->csize, 1, 1e-12);
  EXPECT_NEAR(run.Reference->Centroid.x, 0, 1e-12);
  EXPECT_FALSE(run.RawData);
}

// The turn by 180 degrees turns the principal-axes result, however many passes the GPA takes.
TEST(ConsensusCommand, Flip180TurnsTheAlignedResult) {
  // Each set is built by a lambda, so the plain and turned runs get separate copies of the same
  // data.
  const std::pair<const char*, std::function<std::unique_ptr<TdataList>()>> sets[] = {
      {"hexagons", [] { return MakeData(kHexagons); }},
      {"gorilla", [] { return LoadLandmarks(FixtureFile("samples/gorilla.lmk")); }},
  };
  for (const auto& [what, data] : sets) {
    SCOPED_TRACE(what);
    ConsensusOptions o;
    o.PCAAlignReference = true;
    ConsensusRun plain(data()), turned(data());
    ASSERT_TRUE(plain.Run(o));
    o.Flip180 = true;
    ASSERT_TRUE(turned.Run(o));
    // Negating both coordinates is a turn of 180 degrees about the origin; for the second aligned
    // specimen only x is checked.
    for (int k = 1; k <= plain.Reference->nLM(); ++k) {
      EXPECT_NEAR(turned.Reference->GetXY(k).x, -plain.Reference->GetXY(k).x, 1e-12);
      EXPECT_NEAR(turned.Reference->GetXY(k).y, -plain.Reference->GetXY(k).y, 1e-12);
      EXPECT_NEAR((*turned.AlignedData)[1].GetXY(k).x, -(*plain.AlignedData)[1].GetXY(k).x, 1e-12);
    }
  }
}

TEST(ConsensusCommand, NeedsRawDataOfTwoSpecimens) {
  ConsensusRun none(MakeData(kHexagons));
  // Without raw data the run fails and writes nothing to the report.
  none.RawData.reset();
  EXPECT_FALSE(none.Run({}));
  EXPECT_TRUE(none.Report.empty());
  ConsensusRun one(MakeData({kHexagons[0]}));
  // One specimen is refused with a message rather than silently.
  EXPECT_EQ(one.RunError({}), "Need at least two specimens");
}

} // namespace
} // namespace plexwarp::test
