/*
 * Tests how specimen identifiers, VARIABLES= fields or a group file become a Grouping. A Grouping
 * holds group names in order of first appearance and, for each 0-based specimen index, the index
 * of its group, and it derives counts and members from these. The tests check the refusal
 * messages, which number specimens from 1, and the group means of scores and of configurations.
 * They also check that AnalysisState keeps its groups through the analysis steps, leaves them
 * untouched when an input is refused, and drops them on a new load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/analysis_state.h"
#include "analysis/grouping.h"
#include "analysis_fixtures.h"
#include "core/test_support.h"
#include "support/state_snapshot.h"

namespace plexwarp {
namespace {

using test::MessageOf;
using test::Snapshot;
using test::TempFile;
using Kind = IdentifierRule::Kind;

// Prefix of the sample data files, joined with a file name such as gorilla.lmk.
const std::string kData = std::string(PLEXWARP_FIXTURE_DIR) + "/samples/";

// In the cases below, the separator and count are left empty or 0 where the kind does not read
// them.
IdentifierRule Rule(Kind kind, std::string separator, int count) {
  IdentifierRule rule;
  rule.kind = kind;
  rule.separator = std::move(separator);
  rule.count = count;
  return rule;
}

TEST(Grouping, NamesFromIdentifiers) {
  struct Case {
    std::string id;
    IdentifierRule rule;
    std::string group;
  };
  // WithoutTrailingDigits strips only the final run of digits, so "f2x3" keeps its inner 2.
  // BeforeSeparator cuts at the first occurrence of a separator of any length, and an identifier
  // without it stays whole. FirstCharacters counts letters rather than bytes, and it returns the
  // whole identifier when that is shorter than the count.
  const std::vector<Case> cases = {
      {"female12", Rule(Kind::WithoutTrailingDigits, "", 0), "female"},
      {"f2x3", Rule(Kind::WithoutTrailingDigits, "", 0), "f2x"},
      {"pop_a_17", Rule(Kind::BeforeSeparator, "_", 0), "pop"},
      {"pop--a--17", Rule(Kind::BeforeSeparator, "--", 0), "pop"},
      {"nosep", Rule(Kind::BeforeSeparator, "_", 0), "nosep"},
      {"Gor_f_1", Rule(Kind::FirstCharacters, "", 5), "Gor_f"},
      {"\xC3\xA9t\xC3\xA9"
       "1",
       Rule(Kind::FirstCharacters, "", 2), "\xC3\xA9t"}, // "été1": 2 letters
      {"ab", Rule(Kind::FirstCharacters, "", 5), "ab"},
  };
  // The identifier is streamed so a failing case can be told apart.
  for (const Case& c : cases)
    EXPECT_EQ(GroupNameOfIdentifier(c.id, c.rule), c.group) << c.id;
}

TEST(Grouping, OrderCountsAndRefusals) {
  const std::vector<std::string> ids = {"m1", "f1", "m2", "x3", "f2"};
  // The default rule strips trailing digits here: m, f, m, x, f give names m, f, x and indices 0,
  // 1, 0, 2, 1.
  const Grouping g = GroupsFromIdentifiers(ids, {});
  EXPECT_EQ(g.names, (std::vector<std::string>{"m", "f", "x"}));
  EXPECT_EQ(g.groupOf, (std::vector<int>{0, 1, 0, 2, 1}));
  EXPECT_EQ(g.Counts(), (std::vector<int>{2, 2, 1}));
  // Members lists 0-based specimen indices, here "f1" and "f2".
  EXPECT_EQ(g.Members(1), (std::vector<int>{1, 4}));
  EXPECT_EQ(g.IndexOf("x"), 2);
  EXPECT_EQ(g.IndexOf("y"), -1);

  // "17" is all digits, so nothing is left once they are stripped.
  EXPECT_EQ(MessageOf([] {
              GroupsFromIdentifiers({"a1", "17"}, {});
            }),
            "Specimen 2 (17): the identifier leaves no group name");
  EXPECT_EQ(MessageOf([] { GroupsFromIdentifiers({"_a"}, Rule(Kind::BeforeSeparator, "_", 0)); }),
            "Specimen 1 (_a): the identifier leaves no group name");

  // Field 2 of each string is taken. The quoted "big one" counts as one field and loses its
  // quotes. The first two strings have 3 fields and the third has 2, so asking for field 3 fails
  // first at specimen 3.
  const std::vector<std::string> variables = {"1.5 north \"big one\"", "2 south small", "3 north"};
  EXPECT_EQ(GroupsFromVariables(variables, ids, 2).names,
            (std::vector<std::string>{"north", "south"}));
  EXPECT_EQ(GroupsFromVariables({"1 \"big one\""}, {"a"}, 2).names,
            (std::vector<std::string>{"big one"}));
  EXPECT_EQ(MessageOf([&] { GroupsFromVariables(variables, ids, 3); }),
            "Specimen 3 (m2): VARIABLES= has 2 fields, not the 3 the groups need");
  EXPECT_EQ(MessageOf([&] { GroupsFromVariables({""}, {"a"}, 1); }),
            "Specimen 1 (a): VARIABLES= has 0 fields, not the 1 the groups need");
}

// The source the groups dialog previews and --groups assigns: each kind as its own function
// makes it, with the same refusals.
TEST(Grouping, SourceOfEachKind) {
  const std::vector<std::string> ids = {"m_1", "f_1", "m_2"};
  const std::vector<std::string> variables = {"1 north", "2 south", "3 north"};
  // The file lists f_1 before m_1, but the names follow specimen order: m_1 gives y first, then
  // f_1 gives x.
  const TempFile file("groups.csv", "id,group\nf_1,x\nm_1,y\nm_2,x\n");
  const auto source = [](GroupSource::Kind kind, IdentifierRule rule, int field,
                         std::string fileName) {
    GroupSource s;
    s.kind = kind;
    s.rule = std::move(rule);
    s.field = field;
    s.fileName = std::move(fileName);
    return s;
  };
  struct Case {
    GroupSource source;
    std::vector<std::string> names;
    std::vector<int> groupOf;
  };
  // FirstCharacters with count 3 keeps all of "m_1", so each specimen becomes its own group.
  const std::vector<Case> cases = {
      {source(GroupSource::Kind::Identifiers, Rule(Kind::BeforeSeparator, "_", 0), 0, ""),
       {"m", "f"},
       {0, 1, 0}},
      {source(GroupSource::Kind::Identifiers, Rule(Kind::FirstCharacters, "", 3), 0, ""),
       {"m_1", "f_1", "m_2"},
       {0, 1, 2}},
      {source(GroupSource::Kind::Variables, {}, 2, ""), {"north", "south"}, {0, 1, 0}},
      {source(GroupSource::Kind::File, {}, 0, file.path()), {"y", "x"}, {0, 1, 1}},
  };
  for (const Case& c : cases) {
    const Grouping g = GroupingOfSource(c.source, ids, variables);
    EXPECT_EQ(g.names, c.names);
    EXPECT_EQ(g.groupOf, c.groupOf);
  }
  EXPECT_EQ(MessageOf([&] {
              GroupingOfSource(source(GroupSource::Kind::Variables, {}, 3, ""), ids, variables);
            }),
            "Specimen 1 (m_1): VARIABLES= has 2 fields, not the 3 the groups need");
  // Only checks that a missing file is refused with some message.
  EXPECT_NE(MessageOf([&] {
              GroupingOfSource(source(GroupSource::Kind::File, {}, 0, file.path() + ".none"), ids,
                               variables);
            }),
            "");
}

TEST(Grouping, MeanScoresAndConfigurations) {
  // The names are a and b, with specimens 0 and 2 in a.
  const Grouping g = GroupsFromIdentifiers({"a1", "b1", "a2"}, {});
  Tmatrix scores("s", Tkind::Rectangular, 3, 2);
  const double values[3][2] = {{1, 2}, {10, 20}, {3, 6}};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 2; ++j)
      scores.Putij(i, j, values[i - 1][j - 1]);
  // Row 1 averages specimens 1 and 3: (1+3)/2 = 2 and (2+6)/2 = 4. Group b has only the 20 of
  // specimen 2.
  const Tmatrix means = GroupMeanScores(scores, g);
  EXPECT_EQ(means.Getij(1, 1), 2);
  EXPECT_EQ(means.Getij(1, 2), 4);
  EXPECT_EQ(means.Getij(2, 2), 20);
  EXPECT_EQ(*means.RowLabs, g.names);

  // Read as three x,y landmarks per specimen, landmark 2 x of group a is (2+4)/2 = 3 and landmark
  // 3 y is (2+4)/2 = 3, while group b keeps 5.
  const auto data = test::MakeData({{0, 0, 2, 0, 0, 2}, {5, 5, 6, 5, 5, 6}, {2, 2, 4, 2, 2, 4}});
  const TdataList configurations = GroupMeanConfigurations(*data, g);
  ASSERT_EQ(configurations.Count(), 2);
  EXPECT_EQ(configurations[0].ID, "a");
  EXPECT_EQ(configurations[0].GetXY(2).x, 3);
  EXPECT_EQ(configurations[0].GetXY(3).y, 3);
  EXPECT_EQ(configurations[1].GetXY(1).x, 5);
}

TEST(Grouping, StateKeepsGroupsThroughTheAnalysisAndRefusalsChangeNothing) {
  test::Lines report;
  AnalysisState state(report.add());
  EXPECT_EQ(MessageOf([&] { state.GroupsFromIdentifiers({}); }),
            "Load a data file before the groups");
  // The default rule splits the fixture's 59 specimens into female and male.
  state.LoadData(kData + "gorilla.lmk", WorkPump::None());
  state.GroupsFromIdentifiers({});
  EXPECT_EQ(state.Groups.names, (std::vector<std::string>{"female", "male"}));
  EXPECT_EQ(state.Groups.Counts(), (std::vector<int>{30, 29}));
  EXPECT_EQ(report.lines.back(), "male                     29");

  // A bad group file, a field that is not there, an empty rule: the groups stay.
  std::string lines;
  for (int i = 0; i < 58; ++i)
    lines += "g\n";
  const TempFile shortFile("short-groups.txt", lines);
  // The snapshot is compared after three refused calls to show that none changed the state.
  const std::string before = Snapshot(state);
  EXPECT_EQ(MessageOf([&] { state.LoadGroupFile(shortFile.path()); }),
            "Group file, line 59: the file ends here, but there are 59 specimens");
  EXPECT_EQ(MessageOf([&] { state.GroupsFromVariables(1); }),
            "Specimen 1 (female1): VARIABLES= has 0 fields, not the 1 the groups need");
  EXPECT_EQ(MessageOf([&] { state.GroupsFromIdentifiers(Rule(Kind::BeforeSeparator, "", 0)); }),
            "The group separator is empty.");
  EXPECT_EQ(Snapshot(state), before);

  // The copy shows that consensus, warps and SetAlpha leave the groups as they are.
  const Grouping groups = state.Groups;
  ASSERT_TRUE(state.Consensus(WorkPump::None()));
  state.PartialWarps(WorkPump::None());
  state.RelativeWarps(WorkPump::None());
  state.SetAlpha(-1);
  EXPECT_EQ(state.Groups, groups);
  EXPECT_TRUE(state.CanTestGroups());

  // The 59th line completes the file. With every specimen in the single group g, CanTestGroups
  // turns false.
  lines += "g\n";
  const TempFile goodFile("good-groups.txt", lines);
  state.LoadGroupFile(goodFile.path());
  EXPECT_EQ(state.Groups.Counts(), std::vector<int>{59});
  EXPECT_FALSE(state.CanTestGroups());

  // Reloading the data clears the groups.
  state.LoadData(kData + "gorilla.lmk", WorkPump::None());
  EXPECT_TRUE(state.Groups.empty());
}

} // namespace
} // namespace plexwarp
