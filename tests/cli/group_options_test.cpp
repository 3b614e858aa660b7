// --groups, --test, --regress, --pooled, --permutations, --seed: parsing, and what a run does
// with them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/batch_run.h"
#include "cli/cli_options.h"
#include "core/number_format.h"
#include "core/ui_hooks.h"

namespace plexwarp::cli {
namespace {

using Kind = IdentifierRule::Kind;
using VariableKind = RegressionVariable::Kind;
// Used only by the tests that run the batch; parsing tests use the placeholder name from Args.
const std::string kGorilla = std::string(PLEXWARP_FIXTURE_DIR) + "/samples/gorilla.lmk";

// Adds "a.lmk" as the last, positional argument, so each case lists only its options.
std::vector<std::string> Args(std::vector<std::string> extra) {
  extra.push_back("a.lmk");
  return extra;
}

using UsageCase = std::pair<std::vector<std::string>, std::string>;

// Each command line (with a data file) is refused with its message.
template <size_t N> void ExpectUsageErrors(const UsageCase (&cases)[N]) {
  for (const auto& [args, message] : cases) {
    try {
      // A case passes only by throwing UsageError; if parsing returns, the ADD_FAILURE below
      // reports the message that was expected. Exceptions of other types are not caught and end
      // the test.
      ParseArguments(Args(args));
      ADD_FAILURE() << message;
    } catch (const UsageError& e) {
      // The message must match exactly, not just its start.
      EXPECT_EQ(e.message, message);
    }
  }
}

TEST(GroupOptions, Parsing) {
  struct Case {
    std::vector<std::string> args;
    GroupsSource::Kind kind;
    Kind rule;
    // Compared with fileName for a group file and with the rule's separator otherwise.
    std::string separatorOrFile;
    // Compared with field for var:K and with the rule's count otherwise.
    int count;
  };
  // "id" drops trailing digits; after "id:" a whole number selects the first N characters and any
  // other text, even "-x", is a separator; "var:K" names a field; anything else is a group file
  // name.
  const std::vector<Case> cases = {
      {{"--groups", "id"}, GroupsSource::Kind::Identifiers, Kind::WithoutTrailingDigits, "", 0},
      {{"--groups=id:_"}, GroupsSource::Kind::Identifiers, Kind::BeforeSeparator, "_", 0},
      {{"--groups", "id:-x"}, GroupsSource::Kind::Identifiers, Kind::BeforeSeparator, "-x", 0},
      {{"--groups", "id:3"}, GroupsSource::Kind::Identifiers, Kind::FirstCharacters, "", 3},
      {{"--groups", "var:2"}, GroupsSource::Kind::Variables, Kind::WithoutTrailingDigits, "", 2},
      {{"--groups", "sexes.txt"},
       GroupsSource::Kind::File,
       Kind::WithoutTrailingDigits,
       "sexes.txt",
       0},
  };
  for (const Case& c : cases) {
    const CliOptions o = ParseArguments(Args(c.args));
    // Stops this case before o.groups is dereferenced when no groups were parsed.
    ASSERT_TRUE(o.groups) << c.args[0];
    EXPECT_EQ(o.groups->kind, c.kind) << c.args.back();
    EXPECT_EQ(o.groups->rule.kind, c.rule) << c.args.back();
    EXPECT_EQ(c.kind == GroupsSource::Kind::File ? o.groups->fileName : o.groups->rule.separator,
              c.separatorOrFile);
    EXPECT_EQ(c.kind == GroupsSource::Kind::Variables ? o.groups->field : o.groups->rule.count,
              c.count);
    // --groups alone never turns the test on.
    EXPECT_FALSE(o.test);
  }
  // The seed takes the full unsigned 64-bit range; 18446744073709551615 is its largest value.
  const CliOptions t =
      ParseArguments(Args({"--groups", "id", "--test", "female,male", "--permutations", "99",
                           "--seed", "18446744073709551615"}));
  EXPECT_TRUE(t.test);
  EXPECT_EQ(t.testA, "female");
  EXPECT_EQ(t.testB, "male");
  EXPECT_EQ(t.testOptions.permutations, 99);
  EXPECT_EQ(t.testOptions.seed, 18446744073709551615ull);
  // --test-all turns the test on with both names empty, and without --permutations or --seed the
  // defaults stay.
  const CliOptions all = ParseArguments(Args({"--groups", "id", "--test-all"}));
  EXPECT_TRUE(all.test && all.testA.empty() && all.testB.empty());
  EXPECT_EQ(all.testOptions.permutations, kDefaultPermutations);
  EXPECT_EQ(all.testOptions.seed, kDefaultPermutationSeed);
}

TEST(GroupOptions, UsageErrors) {
  // Three kinds of refusal: malformed --groups values, --test, --permutations or --seed without
  // the option they depend on, and numbers out of range (0 and 1000001 permutations, seed -1).
  const UsageCase cases[] = {
      {{"--groups", "id:"},
       "--groups id:SEP needs a separator or a number of characters, not \"id:\""},
      {{"--groups", "id:0"}, "--groups id:N needs a positive whole number, not \"0\""},
      {{"--groups", "var:x"}, "--groups var:K needs a positive whole number, not \"x\""},
      {{"--groups", ""}, "--groups needs id, id:SEP, id:N, var:K or a group file"},
      {{"--test", "female,male"}, "--test needs --groups"},
      {{"--groups", "id", "--test", "female"},
       "--test needs two groups such as female,male, not \"female\""},
      {{"--groups", "id", "--test", ",male"},
       "--test needs two groups such as female,male, not \",male\""},
      {{"--groups", "id", "--test", "male,male"},
       "--test needs two different groups, not \"male,male\""},
      {{"--groups", "id", "--permutations", "99"}, "--permutations needs --test or --regress"},
      {{"--groups", "id", "--seed", "1"}, "--seed needs --test or --regress"},
      {{"--groups", "id", "--test-all", "--permutations", "0"},
       "--permutations needs a positive whole number, not \"0\""},
      {{"--groups", "id", "--test-all", "--permutations", "1000001"},
       "--permutations: at most 1000000"},
      {{"--groups", "id", "--test-all", "--seed", "-1"},
       "--seed needs a whole number from 0 to 18446744073709551615, not \"-1\""},
  };
  ExpectUsageErrors(cases);
}

TEST(RegressOptions, Parsing) {
  struct Case {
    std::vector<std::string> args;
    VariableKind kind;
    int field;
    std::string fileName;
  };
  // "--regress=cs" shows that the = form is taken as with --groups; only var:K sets field and only
  // a file name sets fileName.
  const std::vector<Case> cases = {
      {{"--regress", "logcs"}, VariableKind::LogCentroidSize, 0, ""},
      {{"--regress=cs"}, VariableKind::CentroidSize, 0, ""},
      {{"--regress", "var:3"}, VariableKind::VariablesField, 3, ""},
      {{"--regress", "ages.txt"}, VariableKind::File, 0, "ages.txt"},
  };
  for (const Case& c : cases) {
    const CliOptions o = ParseArguments(Args(c.args));
    // Stops this case before o.regress is dereferenced.
    ASSERT_TRUE(o.regress) << c.args.back();
    EXPECT_EQ(o.regress->kind, c.kind) << c.args.back();
    EXPECT_EQ(o.regress->field, c.field) << c.args.back();
    EXPECT_EQ(o.regress->fileName, c.fileName) << c.args.back();
    // --pooled is off unless it is given.
    EXPECT_FALSE(o.pooled);
  }
  // Permutations and seed are accepted with --regress and no --test; --pooled also needs --groups.
  const CliOptions pooled = ParseArguments(Args(
      {"--groups", "id", "--regress", "logcs", "--pooled", "--permutations", "99", "--seed", "4"}));
  EXPECT_TRUE(pooled.pooled);
  // --groups with --regress does not turn on the two-group test.
  EXPECT_FALSE(pooled.test);
  EXPECT_EQ(pooled.testOptions.permutations, 99);
  EXPECT_EQ(pooled.testOptions.seed, 4u);
}

TEST(RegressOptions, UsageErrors) {
  // --pooled alone is refused for lacking --regress, so that check comes before the one for
  // --groups; a flag given a value with "=" is refused; --residual-warps needs --regress and a run
  // that reaches the relative warps.
  const UsageCase cases[] = {
      {{"--regress", ""}, "--regress needs logcs, cs, var:K or a covariate file"},
      {{"--regress", "var:0"}, "--regress var:K needs a positive whole number, not \"0\""},
      {{"--pooled"}, "--pooled needs --regress"},
      {{"--regress", "logcs", "--pooled"}, "--pooled needs --groups"},
      {{"--pooled=yes", "--regress", "logcs"}, "--pooled takes no value"},
      {{"--regress", "cs", "--permutations", "1000001"}, "--permutations: at most 1000000"},
      {{"--residual-warps"}, "--residual-warps needs --regress"},
      {{"--regress", "cs", "--residual-warps", "--until", "partial-warps"},
       "--residual-warps needs the relative warps (not --until)"},
  };
  ExpectUsageErrors(cases);
}

// Exit status of an in-process run and the text it wrote to its two streams.
struct BatchResult {
  int status;
  std::string out, err;
};

BatchResult RunWith(const std::vector<std::string>& args) {
  // Parsing is outside any try, so RunWith is only for command lines that parse; a UsageError
  // would leave it and fail the test.
  CliOptions o = ParseArguments(args);
  std::ostringstream out, err;
  // Runs in this process with string streams in place of standard output and standard error; the
  // last argument is false for every run here.
  const int status = RunBatch(o, out, err, false);
  return {status, out.str(), err.str()};
}

// A score table of the gorilla sample with the sexes as groups: its header starts so, its first
// row with the first specimen and its group.
void ExpectScoreTable(const std::string& path, const std::string& header) {
  // Reads only the header line and the first data row.
  std::ifstream csv(path);
  std::string first, row1;
  std::getline(csv, first);
  std::getline(csv, row1);
  EXPECT_EQ(first.substr(0, header.size()), header) << path;
  // 19 characters: the quoted identifier female1, a comma, the quoted group female and a comma, so
  // the row starts with identifier then group.
  EXPECT_EQ(row1.substr(0, 19), "\"female1\",\"female\",") << path;
}

// Each run fails with exit status 1 and its message first on standard error.
template <size_t N> void ExpectRunFailures(const UsageCase (&failures)[N]) {
  // Prefix check, so messages whose tail names a path or a system error still match; status 1
  // because these command lines parse.
  for (const auto& [args, message] : failures) {
    const BatchResult r = RunWith(args);
    EXPECT_EQ(r.status, 1) << message;
    EXPECT_EQ(r.err.substr(0, message.size()), message);
  }
}

TEST(GroupOptions, RunsReportGroupsTestsAndFailures) {
  // Cleared and recreated so that files of an earlier run cannot affect the checks.
  const std::string folder = testing::TempDir() + "plexwarp-group-run";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string badFile = folder + "/bad-groups.txt";
  // Two columns per line, identifier and group; the third line names an identifier the data lack.
  std::ofstream(badFile, std::ios::binary) << "female1\tf\nfemale2\tf\nnobody\tm\n";
  const std::string oneGroup = folder + "/one-group.txt";
  {
    // One line per specimen, 59 in all, each with the same group "g", so there is only one group.
    std::ofstream lines(oneGroup, std::ios::binary);
    for (int i = 0; i < 59; ++i)
      lines << "g\n";
  }

  // The counts without a test.
  const BatchResult counts = RunWith({"--groups", "id", kGorilla});
  EXPECT_EQ(counts.status, 0);
  // The sexes come from the identifiers without their trailing digits: 30 females and 29 males.
  EXPECT_NE(counts.out.find("female                   30\nmale                     29\n"),
            std::string::npos);
  EXPECT_EQ(counts.out.find("Two-group test"), std::string::npos);

  // The test: the table, and the same p-values for the same seed.
  const std::vector<std::string> test = {"--groups", "id",   "--test",         "female,male",
                                         "--seed",   "5",    "--permutations", "199",
                                         "--out",    folder, kGorilla};
  // Two runs with the same seed must give the same report from the test table on.
  const BatchResult first = RunWith(test), second = RunWith(test);
  EXPECT_EQ(first.status, 0) << first.err;
  const size_t table = first.out.find("Two-group test: female (30) and male (29), 199 "
                                      "permutations, seed 5\n");
  ASSERT_NE(table, std::string::npos);
  for (const char* row : {"\nProcrustes distance ", "\nHotelling T2 ", "\nGoodall F "})
    EXPECT_NE(first.out.find(row, table), std::string::npos) << row;
  // Only the text from the table on is compared, leaving out anything earlier that may change
  // between runs.
  EXPECT_EQ(first.out.substr(table), second.out.substr(table));
  // With groups, --out also writes score tables with identifier and group columns.
  ExpectScoreTable(folder + "/relative_warp_scores_groups.csv",
                   "\"identifier\",\"group\",\"RW1\",\"RW2\"");
  EXPECT_TRUE(std::filesystem::exists(folder + "/partial_warp_scores_groups.csv"));

  // Failures: exit 1 with the message.
  const UsageCase failures[] = {
      {{"--groups", badFile, kGorilla},
       "Group file, line 3: \"nobody\" is not an identifier of the data\n"},
      {{"--groups", folder + "/missing.txt", kGorilla}, "Cannot open file"},
      {{"--groups", "var:1", kGorilla},
       "Specimen 1 (female1): VARIABLES= has 0 fields, not the 1 the groups need\n"},
      {{"--groups", "id", "--test", "female,males", kGorilla}, "There is no group \"males\".\n"},
      {{"--groups", oneGroup, "--test-all", kGorilla},
       "The test needs at least two groups of specimens.\n"},
      {{"--groups", "id:20", kGorilla},
       "Every one of the 59 specimens is a group of its own: there is nothing to compare. The "
       "specimens of a group need the same group name.\n"},
  };
  // id:20 keeps twenty characters, and the expected message says every identifier is then
  // distinct, so each of the 59 specimens is a group of one.
  ExpectRunFailures(failures);
  std::filesystem::remove_all(folder);
  // Batch runs can change the UI hooks and the decimal character for the whole process; resetting
  // both lets later tests start from the defaults.
  InstallUiHooks({});
  SetDecimalChar('.');
}

// The groups that --test and --test-all need are checked once the groups are assigned, before
// the analysis: the run prints no report and writes no file.
TEST(GroupOptions, MissingGroupsAreRefusedBeforeAnyReportOrFile) {
  // Removed and never created here: its absence after each case shows that nothing was written.
  const std::string folder = testing::TempDir() + "plexwarp-group-refused";
  std::filesystem::remove_all(folder);
  // The group file lies outside the result folder, so writing it does not create that folder.
  const std::string oneGroup = testing::TempDir() + "plexwarp-one-group.txt";
  {
    std::ofstream lines(oneGroup, std::ios::binary);
    for (int i = 0; i < 59; ++i)
      lines << "g\n";
  }
  // "Female" differs from "female" only in case and is refused, so group names are matched with
  // case.
  const UsageCase cases[] = {
      {{"--groups", "id", "--test", "female,males", "--out", folder, kGorilla},
       "There is no group \"males\".\n"},
      {{"--groups", "id", "--test", "Female,male", "--out", folder, kGorilla},
       "There is no group \"Female\".\n"},
      {{"--groups", oneGroup, "--test-all", "--out", folder, kGorilla},
       "The test needs at least two groups of specimens.\n"},
  };
  for (const auto& [args, message] : cases) {
    const BatchResult r = RunWith(args);
    EXPECT_EQ(r.status, 1) << message;
    // Exact match, unlike the prefix check of ExpectRunFailures: the message is all that standard
    // error holds.
    EXPECT_EQ(r.err, message);
    // Empty standard output: the refusal comes before any report.
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(std::filesystem::exists(folder)) << message;
  }
  std::filesystem::remove(oneGroup);
  InstallUiHooks({});
  SetDecimalChar('.');
}

// The score tables that --out writes with groups are group files: read back, they give the same
// groups, with either decimal character (and so either separator).
TEST(GroupOptions, ScoreTablesReadBackAsGroupFiles) {
  // With "," as decimal character the tables use another field separator; both kinds must read
  // back.
  for (const std::string decimal : {".", ","}) {
    SCOPED_TRACE(decimal);
    const std::string folder = testing::TempDir() + "plexwarp-group-tables";
    std::filesystem::remove_all(folder);
    const BatchResult written =
        RunWith({"--groups", "id", "--decimal", decimal, "--out", folder, kGorilla});
    ASSERT_EQ(written.status, 0) << written.err;
    for (const char* table :
         {"/relative_warp_scores_groups.csv", "/partial_warp_scores_groups.csv"}) {
      // Each table is given back as a --groups file with the same decimal character; stopping at
      // the consensus keeps the run short and still reports the group counts.
      const BatchResult read = RunWith(
          {"--groups", folder + table, "--decimal", decimal, "--until", "consensus", kGorilla});
      EXPECT_EQ(read.status, 0) << read.err;
      // The same counts as from the identifiers show the same groups came back.
      EXPECT_NE(read.out.find("female                   30\nmale                     29\n"),
                std::string::npos)
          << table;
    }
    std::filesystem::remove_all(folder);
  }
  InstallUiHooks({});
  SetDecimalChar('.');
}

// Whole file in binary mode, so CR LF line ends stay visible; empty when the file cannot be
// opened.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(RegressOptions, RunsReportFilesAndFailures) {
  const std::string folder = testing::TempDir() + "plexwarp-regress-run";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);

  // The table, the same p-value for the same seed, and the files.
  const std::vector<std::string> run = {"--regress", "logcs", "--seed", "5",     "--permutations",
                                        "199",       "--out", folder,   kGorilla};
  // Two runs with the same seed must agree from the regression table on.
  const BatchResult first = RunWith(run), second = RunWith(run);
  EXPECT_EQ(first.status, 0) << first.err;
  const size_t table = first.out.find(
      "Shape regression on log centroid size: 59 specimens, 199 permutations, seed 5\n");
  ASSERT_NE(table, std::string::npos);
  for (const char* row : {"\n% explained ", "\nGoodall F "})
    EXPECT_NE(first.out.find(row, table), std::string::npos) << row;
  EXPECT_EQ(first.out.substr(table), second.out.substr(table));

  const std::string coefficients = ReadAll(folder + "/regression_coefficients.tbl");
  // The first 45 characters: a quoted title naming the regression.
  EXPECT_EQ(coefficients.substr(0, 45), "\" Coefficients of the regression on log centr");
  for (const char* name :
       {"/regression_predicted_smallest.lmk", "/regression_predicted_largest.lmk"}) {
    const std::string lmk = ReadAll(folder + name);
    // The shapes predicted at the smallest and largest covariate are 8-landmark lmk files with CR
    // LF line ends, and their ID names the value they are predicted at.
    EXPECT_EQ(lmk.substr(0, 6), "LM=8\r\n") << name;
    EXPECT_NE(lmk.find("\r\nID=Predicted at log centroid size = "), std::string::npos) << name;
  }
  const std::string residuals = ReadAll(folder + "/regression_residuals.tbl");
  // The residual table keeps the specimen identifiers.
  EXPECT_NE(residuals.find("female1"), std::string::npos);

  // Pooled within the sexes, residuals as CSV with identifiers and groups.
  const BatchResult pooled = RunWith({"--groups", "id", "--regress", "cs", "--pooled", "--format",
                                      "csv", "--until", "consensus", "--out", folder, kGorilla});
  EXPECT_EQ(pooled.status, 0) << pooled.err;
  // Without --permutations or --seed the defaults are used and named in the heading; pooling is
  // within the 2 sexes.
  EXPECT_NE(pooled.out.find("Shape regression on centroid size: 59 specimens, pooled within 2 "
                            "groups, 999 permutations, seed 20240517\n"),
            std::string::npos);
  // After identifier and group the residual columns are the coordinates, X and Y of each landmark
  // in turn.
  ExpectScoreTable(folder + "/regression_residuals.csv",
                   "\"identifier\",\"group\",\"X1\",\"Y1\",\"X2\"");

  // The relative warps of the residuals: the regression comes first, then the relative warps say
  // what they are of; they differ from those of the shapes.
  const BatchResult plain = RunWith({"--regress", "logcs", "--permutations", "9", kGorilla});
  const BatchResult corrected =
      RunWith({"--regress", "logcs", "--permutations", "9", "--residual-warps", kGorilla});
  EXPECT_EQ(corrected.status, 0) << corrected.err;
  const size_t regression = corrected.out.find("Shape regression on log centroid size");
  const size_t warps = corrected.out.find("Relative warps of the residuals of the shape regression "
                                          "on log centroid size (size-corrected shape):\n");
  ASSERT_NE(warps, std::string::npos);
  // The regression is reported before the relative warps of its residuals.
  EXPECT_LT(regression, warps);
  // Without --residual-warps no relative warps of residuals are reported.
  EXPECT_EQ(plain.out.find("Relative warps of the residuals"), std::string::npos);
  // 200 characters from the heading of the singular values, enough to take in the first values;
  // different values show the warps were computed from other data.
  const auto singularValues = [](const std::string& report) {
    return report.substr(report.find("Singular values and percent explained"), 200);
  };
  EXPECT_NE(singularValues(plain.out), singularValues(corrected.out));

  // Failures: exit 1 with the message, no result files.
  const std::string badFile = folder + "/bad-sizes.txt";
  // Identifier and value per line, comma-separated with CR LF; the second value is NaN.
  std::ofstream(badFile, std::ios::binary) << "female1,1\r\nfemale2,NaN\r\n";
  // Given as --out to the first failure only; it must still be absent afterwards.
  const std::string noFiles = folder + "/none";
  const UsageCase failures[] = {
      {{"--regress", badFile, "--out", noFiles, kGorilla},
       "Covariate file, line 2: \"NaN\" is not a finite number\n"},
      {{"--regress", folder + "/missing.txt", kGorilla}, "Cannot open file"},
      {{"--regress", "var:1", kGorilla},
       "Specimen 1 (female1): VARIABLES= has 0 fields, not the 1 the regression needs\n"},
  };
  ExpectRunFailures(failures);
  // The failed run created no result folder.
  EXPECT_FALSE(std::filesystem::exists(noFiles));
  std::filesystem::remove_all(folder);
  InstallUiHooks({});
  SetDecimalChar('.');
}

} // namespace
} // namespace plexwarp::cli
