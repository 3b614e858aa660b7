/*
 * Checks the command-line parser of the batch program: that every option is read into CliOptions,
 * with defaults when omitted; that each malformed argument raises UsageError with its exact
 * message; that landmark lists are expanded; and that the usage text contains the option lines it
 * should. Each case calls ParseArguments on a plain list of strings, so no process or file is
 * involved.
 */
#include <gtest/gtest.h>

#include "cli/cli_options.h"

namespace plexwarp::cli {
namespace {

// Covers both "--name value" and "--name=value" forms (see --links); the last bare word becomes
// the data file.
TEST(CliOptions, EveryChoiceOfTheOptionsMenu) {
  const CliOptions o = ParseArguments({"--reference",
                                       "r.lmk",
                                       "--links=l.tbl",
                                       "--sliders",
                                       "s.tbl",
                                       "--no-slide",
                                       "--scale",
                                       "cos-rho",
                                       "--projection",
                                       "stereographic",
                                       "--pca-align",
                                       "--flip-180",
                                       "--alignment",
                                       "boas",
                                       "--boas-size",
                                       "fixed-landmarks",
                                       "--slide-method",
                                       "min-d2",
                                       "--slide-max-iters",
                                       "3",
                                       "--slide-recursive",
                                       "--uniform",
                                       "regression",
                                       "--alpha",
                                       "-1",
                                       "--form-space",
                                       "--decimal",
                                       ",",
                                       "--until",
                                       "partial-warps",
                                       "--out",
                                       "res",
                                       "--format",
                                       "csv",
                                       "--plots",
                                       "pics",
                                       "--plot-size",
                                       "640x480",
                                       "data.lmk"});
  EXPECT_EQ(o.dataFile, "data.lmk");
  EXPECT_EQ(o.referenceFile, "r.lmk");
  EXPECT_EQ(o.linksFile, "l.tbl");
  EXPECT_EQ(o.slidersFile, "s.tbl");
  // --no-slide given after --sliders turns sliding off while the sliders file is still kept.
  EXPECT_FALSE(o.slide);
  EXPECT_EQ(o.scaleMethod, ScaleOption::CosRho);
  EXPECT_EQ(o.projectionMethod, ProjectionOption::Stereographic);
  EXPECT_TRUE(o.pcaAlign && o.flip180 && o.slideRecursive && o.formSpace);
  EXPECT_EQ(o.alignment, AlignmentOption::Boas);
  // The word fixed-landmarks maps to CsOfFixedLandmarks.
  EXPECT_EQ(o.boasSize, BoasSizeOption::CsOfFixedLandmarks);
  EXPECT_EQ(o.slideMethod, SlideOption::MinD2);
  EXPECT_EQ(o.slideMaxIters, 3);
  EXPECT_EQ(o.uniformMethod, UniformOption::Regression);
  // "-1" after --alpha is taken as its value, not as an option.
  EXPECT_EQ(o.alpha, -1.0);
  EXPECT_EQ(o.decimal, ',');
  EXPECT_EQ(o.until, Until::PartialWarps);
  EXPECT_EQ(o.outDir, "res");
  EXPECT_EQ(o.format, "csv");
  EXPECT_EQ(o.plotsDir, "pics");
  EXPECT_EQ(o.plotWidth, 640);
  EXPECT_EQ(o.plotHeight, 480);
  // With only a data file the plot settings keep their defaults: no plots folder and 800 by 600.
  const CliOptions defaults = ParseArguments({"data.lmk"});
  EXPECT_TRUE(defaults.plotsDir.empty());
  EXPECT_EQ(defaults.plotWidth, 800);
  EXPECT_EQ(defaults.plotHeight, 600);
}

TEST(CliOptions, UsageErrors) {
  // Each case pairs an argument list with the exact message it must produce.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, "no data file given"},
      {{"a.lmk", "b.lmk"}, "only one data file, please (b.lmk)"},
      {{"--bogus", "a.lmk"}, "unknown option --bogus"},
      {{"a.lmk", "--alpha"}, "--alpha needs a value"},
      {{"a.lmk", "--alpha", "x"}, "--alpha needs a number, not \"x\""},
      {{"a.lmk", "--slide-max-iters", "0"},
       "--slide-max-iters needs a positive whole number, not \"0\""},
      {{"a.lmk", "--scale", "big"}, "--scale must be one of cos-rho, unit, not \"big\""},
      {{"a.lmk", "--pca-align=yes"}, "--pca-align takes no value"},
      {{"a.lmk", "--landmarks", "1-"},
       "--landmarks needs numbers and ranges such as 1-5,7, not \"1-\""},
      {{"a.lmk", "--landmarks", "5-3"},
       "--landmarks needs numbers and ranges such as 1-5,7, not \"5-3\""},
      {{"a.lmk", "--landmarks", "0,2"},
       "--landmarks needs numbers and ranges such as 1-5,7, not \"0,2\""},
      {{"a.lmk", "--landmarks", "1,,2"},
       "--landmarks needs numbers and ranges such as 1-5,7, not \"1,,2\""},
      {{"a.lmk", "--landmarks", "1-2000000000"},
       "--landmarks needs numbers and ranges such as 1-5,7, not \"1-2000000000\""},
      {{"a.lmk", "--plots"}, "--plots needs a value"},
      {{"a.lmk", "--plot-size", "800"},
       "--plot-size needs a size such as 800x600 (16 to 10000 pixels each way), not \"800\""},
      {{"a.lmk", "--plot-size", "15x600"},
       "--plot-size needs a size such as 800x600 (16 to 10000 pixels each way), not \"15x600\""},
      {{"a.lmk", "--plot-size", "800x10001"},
       "--plot-size needs a size such as 800x600 (16 to 10000 pixels each way), not "
       "\"800x10001\""},
      {{"a.lmk", "--plot-size", "800x-6"},
       "--plot-size needs a size such as 800x600 (16 to 10000 pixels each way), not \"800x-6\""},
  };
  // A call that returns without throwing is a failure; any exception other than UsageError leaves
  // the test and fails it.
  for (const auto& [args, message] : cases) {
    try {
      ParseArguments(args);
      ADD_FAILURE() << message;
    } catch (const UsageError& e) {
      EXPECT_EQ(e.message, message);
    }
  }
  // --version alone is accepted, without the data file that every other call here needs.
  EXPECT_TRUE(ParseArguments({"--version"}).version);
}

TEST(CliOptions, LandmarkLists) {
  // The result is sorted and free of duplicates: "7,1-3,2" gives 1, 2, 3, 7.
  const std::pair<std::string, std::vector<int>> cases[] = {
      {"1-5,7", {1, 2, 3, 4, 5, 7}},
      {"7,1-3,2", {1, 2, 3, 7}},
      {"4", {4}},
  };
  for (const auto& [text, numbers] : cases)
    EXPECT_EQ(ParseArguments({"--landmarks", text, "a.lmk"}).landmarks, numbers) << text;
  // Without --landmarks the list is empty.
  EXPECT_TRUE(ParseArguments({"a.lmk"}).landmarks.empty());
}

// The option lines of the usage text take their words and defaults from the catalogue; their
// columns stay where they were written.
TEST(CliOptions, UsageLinesOfTheAnalysisOptions) {
  // Each expected line starts and ends with a newline, so it must match a whole line, spacing
  // included.
  const std::string usage = UsageText();
  for (const char* line : {
           "\n  --scale cos-rho|unit      scaling of the aligned specimens (default unit)\n",
           "\n  --projection orthogonal|stereographic|none   tangent-space projection (default "
           "orthogonal)\n",
           "\n  --alignment procrustes|boas                  (default procrustes)\n",
           "\n  --boas-size before-sliding|fixed-landmarks   centroid size used by Boas "
           "alignment\n",
           "\n  --slide-method min-d2|min-be                 (default min-be)\n",
           "\n  --uniform none|bookstein96|complement|regression   uniform component (default "
           "complement)\n",
       })
    EXPECT_NE(usage.find(line), std::string::npos) << line;
}

} // namespace
} // namespace plexwarp::cli
