// The whole consensus on the sample data against the expected results of the reference folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "analysis_fixtures.h"
#include "support/json_reader.h"

namespace plexwarp::test {
namespace {

// One case for each expected-results file; tolerance is used relatively by ExpectNear.
struct ReferenceCase {
  const char* expected; // file of the reference folder
  bool mouse;           // mouse outlines with sliders, else gorilla skulls
  double tolerance;
  ConsensusOptions options;
};

// Starts from default options and applies change; a plain function pointer, so only lambdas
// without captures fit.
ConsensusOptions Options(void (*change)(ConsensusOptions&)) {
  ConsensusOptions o;
  change(o);
  return o;
}

// Turns sliding on with the given method and iteration cap, then applies change on top.
ConsensusOptions Sliding(SlideOption method, int maxIters, void (*change)(ConsensusOptions&)) {
  ConsensusOptions o;
  o.SlideSemilandmarks = true;
  o.SlideMethod = method;
  o.SlideMaxIters = maxIters;
  change(o);
  return o;
}

void Nothing(ConsensusOptions&) {}

// Each file name also becomes the test name, so names must differ up to their first dot.
const ReferenceCase kCases[] = {
    {"gorilla-default.json", false, 1e-9, Options(Nothing)},
    {"gorilla-cosrho-stereo-regression.json", false, 1e-9, Options([](ConsensusOptions& o) {
       o.ScaleMethod = ScaleOption::CosRho;
       o.ProjectionMethod = ProjectionOption::Stereographic;
     })},
    {"gorilla-bookstein96.json", false, 1e-9,
     Options([](ConsensusOptions& o) { o.PCAAlignReference = true; })},
    {"gorilla-pca-flip.json", false, 1e-9, Options([](ConsensusOptions& o) {
       o.PCAAlignReference = true;
       o.Flip180 = true;
     })},
    {"gorilla-boas.json", false, 1e-9,
     Options([](ConsensusOptions& o) { o.Alignment = AlignmentOption::Boas; })},
    {"mouse-slide-be.json", true, 1e-8, Sliding(SlideOption::MinBendingEnergy, 10, Nothing)},
    {"mouse-slide-d2.json", true, 1e-8, Sliding(SlideOption::MinD2, 10, Nothing)},
    {"mouse-slide-be-recursive.json", true, 1e-8,
     Sliding(SlideOption::MinBendingEnergy, 3,
             [](ConsensusOptions& o) { o.SlideRecursive = true; })},
    {"mouse-slide-boas-fixed.json", true, 1e-8,
     Sliding(SlideOption::MinBendingEnergy, 3,
             [](ConsensusOptions& o) {
               o.Alignment = AlignmentOption::Boas;
               o.BoasSize = BoasSizeOption::CsOfFixedLandmarks;
             })},
};

class ReferenceResults : public ::testing::TestWithParam<ReferenceCase> {
protected:
  // Relative to the size of the value, absolute below 1.
  void ExpectNear(double actual, double expected, const std::string& what) const {
    // Tolerance 1e-9 and expected 250 give 2.5e-7; expected 0.3 keeps 1e-9.
    const double tol = GetParam().tolerance * std::max(1.0, std::fabs(expected));
    EXPECT_NEAR(actual, expected, tol) << what;
  }
};

TEST_P(ReferenceResults, ConsensusTablesAndVariancesMatch) {
  const ReferenceCase& c = GetParam();
  const JsonValue expected =
      JsonValue::ReadFile(FixtureFile(std::string("reference/") + c.expected));
  // Only the mouse sample has a sliders table; the gorilla run gets nullptr.
  ConsensusRun run(
      LoadLandmarks(FixtureFile(c.mouse ? "samples/mouse-t2-outline.lmk" : "samples/gorilla.lmk")),
      c.mouse ? LoadSliders(FixtureFile("samples/mouse-t2-sliders.tbl")) : nullptr);
  const int p = expected["p"].Int();
  // The centroid sizes are checked before Run, on the raw data as loaded.
  ASSERT_EQ(run.RawData->Count(), expected["N"].Int());
  const std::vector<double> sizes = expected["centroid_sizes"].Vector();
  for (int i = 0; i < run.RawData->Count(); ++i)
    ExpectNear(run.CentroidSizes->geti(i + 1), sizes[static_cast<size_t>(i)], "size");

  ASSERT_TRUE(run.Run(c.options));
  // A successful run leaves RawData empty.
  EXPECT_FALSE(run.RawData);

  const std::vector<double> changes = expected["gpa_changes"].Vector();
  ASSERT_EQ(run.History.gpaChanges.size(), changes.size());
  // The number of GPA passes must match both the list's length and gpa_iterations.
  EXPECT_EQ(static_cast<int>(run.History.gpaChanges.size()), expected["gpa_iterations"].Int());
  for (size_t i = 0; i < changes.size(); ++i)
    ExpectNear(run.History.gpaChanges[i], changes[i], "GPA pass " + std::to_string(i + 1));

  // A file without slide_table means the run must record no sliding rows at all.
  if (expected.Has("slide_table")) {
    const std::vector<std::vector<double>> table = expected["slide_table"].Rows();
    ASSERT_EQ(run.History.slidingTable.size(), table.size());
    for (size_t i = 0; i < table.size(); ++i) {
      const SlidingTableRow& row = run.History.slidingTable[i];
      const std::string at = "sliding row " + std::to_string(i + 1);
      // The iteration number is compared exactly, the rest with tolerance.
      EXPECT_EQ(row.iteration, table[i][0]) << at;
      ExpectNear(row.sumD2, table[i][1], at + " sum d2");
      ExpectNear(row.changeD2, table[i][2], at + " change d2");
      ExpectNear(row.bendingEnergy, table[i][3], at + " bending energy");
      ExpectNear(row.changeBendingEnergy, table[i][4], at + " change BE");
    }
  } else {
    EXPECT_TRUE(run.History.slidingTable.empty());
  }

  ASSERT_EQ(run.Reference->nLM(), p);
  const std::vector<std::vector<double>> consensus = expected["consensus"].Rows();
  // Expected rows are counted from 0, landmarks from 1.
  for (int k = 1; k <= p; ++k) {
    const Tcoords r = run.Reference->GetXY(k);
    ExpectNear(r.x, consensus[static_cast<size_t>(k - 1)][0], "x of " + std::to_string(k));
    ExpectNear(r.y, consensus[static_cast<size_t>(k - 1)][1], "y of " + std::to_string(k));
  }

  // Three variance columns per landmark are compared.
  const Tmatrix variances = LandmarkVariances(*run.AlignedData, *run.Reference);
  const std::vector<std::vector<double>> expectedVariances = expected["variances"].Rows();
  for (int k = 1; k <= p; ++k)
    for (int j = 1; j <= 3; ++j)
      ExpectNear(variances.Getij(k, j),
                 expectedVariances[static_cast<size_t>(k - 1)][static_cast<size_t>(j - 1)],
                 "variance " + std::to_string(j) + " of landmark " + std::to_string(k));
}

INSTANTIATE_TEST_SUITE_P(SampleData, ReferenceResults, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ReferenceCase>& info) {
                           // For example "gorilla-pca-flip.json" becomes "gorilla_pca_flip", since
                           // test names take letters, digits and underscores.
                           std::string name = info.param.expected;
                           name = name.substr(0, name.find('.'));
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

} // namespace
} // namespace plexwarp::test
