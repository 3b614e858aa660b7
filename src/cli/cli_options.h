#pragma once
// The command line of plexwarp-cli.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis_options.h"
#include "analysis/group_test.h"
#include "analysis/grouping.h"
#include "analysis/shape_regression.h"

namespace plexwarp::cli {

enum class Until { Consensus, PartialWarps, RelativeWarps };

// Where --groups takes the groups from.
using GroupsSource = GroupSource;

struct CliOptions {
  std::string dataFile;
  std::string referenceFile;
  std::string linksFile;
  std::string slidersFile;
  bool slide = true; // sliding is on when a sliders file is given, unless --no-slide
  // The analysis options given; those not given keep the analysis state's values.
  std::optional<ScaleOption> scaleMethod;
  std::optional<ProjectionOption> projectionMethod;
  bool pcaAlign = false;
  bool flip180 = false;
  std::optional<AlignmentOption> alignment;
  std::optional<BoasSizeOption> boasSize;
  std::optional<SlideOption> slideMethod;
  std::optional<int> slideMaxIters;
  bool slideRecursive = false;
  std::optional<UniformOption> uniformMethod;
  std::optional<double> alpha;
  bool formSpace = false;
  std::vector<int> landmarks; // the selected landmarks, ascending without repeats; empty: all
  char decimal = '.';
  Until until = Until::RelativeWarps;
  std::string outDir;
  std::string format = "tbl"; // tbl, csv or m
  std::optional<GroupsSource> groups;
  bool test = false;                         // --test or --test-all
  std::string testA, testB;                  // --test A,B; both empty with --test-all (every pair)
  GroupTestOptions testOptions;              // --permutations, --seed (of --test and --regress)
  std::optional<RegressionVariable> regress; // --regress
  bool pooled = false;                       // --pooled: the regression within the groups
  bool residualWarps = false;                // --residual-warps: relative warps of the residuals
  std::string plotsDir;                      // --plots: the pictures of the plots go there
  int plotWidth = 800, plotHeight = 600;
  bool help = false;
  bool version = false;
};

// Parses the arguments (without the program name); raises UsageError.
CliOptions ParseArguments(const std::vector<std::string>& args);

struct UsageError {
  std::string message;
};

const char* UsageText();

} // namespace plexwarp::cli
