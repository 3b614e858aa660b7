// --groups, --test, --permutations, --seed: parsing, and what a run does with them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
const std::string kGorilla = std::string(PLEXWARP_FIXTURE_DIR) + "/samples/gorilla.lmk";

std::vector<std::string> Args(std::vector<std::string> extra) {
  extra.push_back("a.lmk");
  return extra;
}

TEST(GroupOptions, Parsing) {
  struct Case {
    std::vector<std::string> args;
    GroupsSource::Kind kind;
    Kind rule;
    std::string separatorOrFile;
    int count;
  };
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
    ASSERT_TRUE(o.groups) << c.args[0];
    EXPECT_EQ(o.groups->kind, c.kind) << c.args.back();
    EXPECT_EQ(o.groups->rule.kind, c.rule) << c.args.back();
    EXPECT_EQ(c.kind == GroupsSource::Kind::File ? o.groups->fileName : o.groups->rule.separator,
              c.separatorOrFile);
    EXPECT_EQ(c.kind == GroupsSource::Kind::Variables ? o.groups->field : o.groups->rule.count,
              c.count);
    EXPECT_FALSE(o.test);
  }
  const CliOptions t =
      ParseArguments(Args({"--groups", "id", "--test", "female,male", "--permutations", "99",
                           "--seed", "18446744073709551615"}));
  EXPECT_TRUE(t.test);
  EXPECT_EQ(t.testA, "female");
  EXPECT_EQ(t.testB, "male");
  EXPECT_EQ(t.testOptions.permutations, 99);
  EXPECT_EQ(t.testOptions.seed, 18446744073709551615ull);
  const CliOptions all = ParseArguments(Args({"--groups", "id", "--test-all"}));
  EXPECT_TRUE(all.test && all.testA.empty() && all.testB.empty());
  EXPECT_EQ(all.testOptions.permutations, kDefaultPermutations);
  EXPECT_EQ(all.testOptions.seed, kDefaultPermutationSeed);
}

TEST(GroupOptions, UsageErrors) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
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
      {{"--groups", "id", "--permutations", "99"}, "--permutations needs --test"},
      {{"--groups", "id", "--seed", "1"}, "--seed needs --test"},
      {{"--groups", "id", "--test-all", "--permutations", "0"},
       "--permutations needs a positive whole number, not \"0\""},
      {{"--groups", "id", "--test-all", "--permutations", "1000001"},
       "--permutations: at most 1000000"},
      {{"--groups", "id", "--test-all", "--seed", "-1"},
       "--seed needs a whole number from 0 to 18446744073709551615, not \"-1\""},
  };
  for (const auto& [args, message] : cases) {
    try {
      ParseArguments(Args(args));
      ADD_FAILURE() << message;
    } catch (const UsageError& e) {
      EXPECT_EQ(e.message, message);
    }
  }
}

struct BatchResult {
  int status;
  std::string out, err;
};

BatchResult RunWith(const std::vector<std::string>& args) {
  CliOptions o = ParseArguments(args);
  std::ostringstream out, err;
  const int status = RunBatch(o, out, err, false);
  return {status, out.str(), err.str()};
}

TEST(GroupOptions, RunsReportGroupsTestsAndFailures) {
  const std::string folder = testing::TempDir() + "plexwarp-group-run";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string badFile = folder + "/bad-groups.txt";
  std::ofstream(badFile, std::ios::binary) << "female1\tf\nfemale2\tf\nnobody\tm\n";
  const std::string oneGroup = folder + "/one-group.txt";
  {
    std::ofstream lines(oneGroup, std::ios::binary);
    for (int i = 0; i < 59; ++i)
      lines << "g\n";
  }

  // The counts without a test.
  const BatchResult counts = RunWith({"--groups", "id", kGorilla});
  EXPECT_EQ(counts.status, 0);
  EXPECT_NE(counts.out.find("female                   30\nmale                     29\n"),
            std::string::npos);
  EXPECT_EQ(counts.out.find("Two-group test"), std::string::npos);

  // The test: the table, and the same p-values for the same seed.
  const std::vector<std::string> test = {"--groups", "id",   "--test",         "female,male",
                                         "--seed",   "5",    "--permutations", "199",
                                         "--out",    folder, kGorilla};
  const BatchResult first = RunWith(test), second = RunWith(test);
  EXPECT_EQ(first.status, 0) << first.err;
  const size_t table = first.out.find("Two-group test: female (30) and male (29), 199 "
                                      "permutations, seed 5\n");
  ASSERT_NE(table, std::string::npos);
  for (const char* row : {"\nProcrustes distance ", "\nHotelling T2 ", "\nGoodall F "})
    EXPECT_NE(first.out.find(row, table), std::string::npos) << row;
  EXPECT_EQ(first.out.substr(table), second.out.substr(table));
  std::ifstream csv(folder + "/relative_warp_scores_groups.csv");
  std::string header, row1;
  std::getline(csv, header);
  std::getline(csv, row1);
  EXPECT_EQ(header.substr(0, 32), "\"identifier\",\"group\",\"RW1\",\"RW2\"");
  EXPECT_EQ(row1.substr(0, 19), "\"female1\",\"female\",");
  EXPECT_TRUE(std::filesystem::exists(folder + "/partial_warp_scores_groups.csv"));

  // Failures: exit 1 with the message.
  const std::pair<std::vector<std::string>, std::string> failures[] = {
      {{"--groups", badFile, kGorilla},
       "Group file, line 3: \"nobody\" is not an identifier of the data\n"},
      {{"--groups", folder + "/missing.txt", kGorilla}, "Cannot open file"},
      {{"--groups", "var:1", kGorilla},
       "Specimen 1 (female1): VARIABLES= has 0 fields, not the 1 the groups need\n"},
      {{"--groups", "id", "--test", "female,males", kGorilla}, "There is no group \"males\".\n"},
      {{"--groups", oneGroup, "--test-all", kGorilla},
       "The test needs at least two groups of specimens.\n"},
  };
  for (const auto& [args, message] : failures) {
    const BatchResult r = RunWith(args);
    EXPECT_EQ(r.status, 1) << message;
    EXPECT_EQ(r.err.substr(0, message.size()), message);
  }
  std::filesystem::remove_all(folder);
  InstallUiHooks({});
  SetDecimalChar('.');
}

} // namespace
} // namespace plexwarp::cli
