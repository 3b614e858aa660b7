// The group commands of the analysis state: where the groups come from, and the two-group test.
#include "analysis/analysis_state.h"
#include "analysis/permutation_progress.h"
#include "analysis/progress_session.h"
#include "analysis/report_line.h"
#include "core/exception.h"
#include "core/number_format.h"

namespace plexwarp {

namespace {

// Every group command first requires a loaded data file; nSpecimens stays zero until one is kept.
void RequireData(int nSpecimens) {
  if (nSpecimens == 0) throw ElmkException("Load a data file before the groups");
}

} // namespace

// Validates a grouping against the loaded specimens before it replaces the current one. It needs
// one group index per specimen, each index from 0 to nGroups()-1, and whatever
// CheckGroupsShareSpecimens requires. The groups are swapped in only after every check has passed,
// so a refused grouping leaves the previous groups in place.
void AnalysisState::SetGroups(Grouping grouping) {
  RequireData(nSpecimens);
  if (static_cast<int>(grouping.groupOf.size()) != nSpecimens)
    throw ElmkException(Format("There are %d specimens but groups for %d.",
                               {nSpecimens, static_cast<int>(grouping.groupOf.size())}));
  // The message numbers groups from one: an index of -1 shows as group 0, and index 5 with five
  // groups shows as group 6.
  for (int g : grouping.groupOf)
    if (g < 0 || g >= grouping.nGroups())
      throw ElmkException(Format("Group %d does not exist.", {g + 1}));
  CheckGroupsShareSpecimens(grouping);
  Groups = std::move(grouping);
  // A regression pooled within the old groups is discarded; an unpooled regression stays.
  ForgetPooledRegression();
  ReportGroupCounts(report_, Groups);
  ++revision_;
}

void AnalysisState::GroupsFromIdentifiers(const IdentifierRule& rule) {
  GroupSource source;
  source.rule = rule;
  AssignGroups(source);
}

void AnalysisState::GroupsFromVariables(int field) {
  GroupSource source;
  source.kind = GroupSource::Kind::Variables;
  source.field = field;
  AssignGroups(source);
}

void AnalysisState::LoadGroupFile(const std::string& fileName) {
  GroupSource source;
  source.kind = GroupSource::Kind::File;
  source.fileName = fileName;
  AssignGroups(source);
}

// The three group sources all end here. The grouping is built from the labels and variables kept
// at load time, then validated by SetGroups. For a file, the report names it before SetGroups
// writes the group counts.
void AnalysisState::AssignGroups(const GroupSource& source) {
  RequireData(nSpecimens);
  Grouping grouping = GroupingOfSource(source, SpecimenLabels, SpecimenVariables);
  if (source.kind == GroupSource::Kind::File) {
    ReportLine(report_, "");
    ReportLine(report_, "Groups read from file: " + source.fileName);
  }
  SetGroups(std::move(grouping));
}

void AnalysisState::ClearGroups() {
  // Removing groups when there are none is an error, not a no-op.
  if (Groups.empty()) throw ElmkException("There are no groups to remove.");
  Groups = {};
  ForgetPooledRegression();
  ++revision_;
}

// Runs the two-group test on each pair GroupPairsToTest picks from a and b, using the tangent
// coordinates of the aligned specimens. Everything is reported after the loop, once the progress
// session has ended: first the results, then the pairs left out, and a summary only when more than
// one pair was tested.
std::vector<GroupTestResult> AnalysisState::TestGroups(const std::string& a, const std::string& b,
                                                       const GroupTestOptions& testOptions,
                                                       const WorkPump& pump) {
  if (!AlignedData) throw ElmkException("The test of the groups needs the consensus.");
  const std::vector<std::pair<int, int>> pairs = GroupPairsToTest(Groups, a, b);
  const Tmatrix coordinates = TangentCoordinates(*AlignedData);
  // Each semilandmark that slid in the consensus takes one dimension of shape away.
  const int semilandmarks = SlidSemilandmarks();
  std::vector<GroupTestResult> results;
  std::vector<std::string> leftOut;
  {
    ProgressSession progress(gauge_, pump);
    // Each pair owns an equal slice of the gauge: with four pairs, pair k=2 runs from 50 to 75
    // percent. A skipped pair leaves its slice unused.
    const double share = 100.0 / static_cast<double>(pairs.size());
    for (size_t k = 0; k < pairs.size(); ++k) {
      const auto [i, j] = pairs[k];
      // A pair with too few specimens is noted and skipped instead of failing the whole command.
      if (!GroupPairTestable(Groups, i, j)) {
        leftOut.push_back(
            Format("@WThe groups %s and %s have fewer than three specimens together: the test "
                   "leaves the pair out.",
                   {Groups.names[static_cast<size_t>(i)], Groups.names[static_cast<size_t>(j)]}));
        continue;
      }
      const ProgressSpan span{&progress, share * static_cast<double>(k),
                              share * static_cast<double>(k + 1)};
      results.push_back(
          TwoGroupTest(coordinates, Groups, i, j, testOptions, pump, semilandmarks, span));
    }
  }
  for (const GroupTestResult& result : results)
    ReportGroupTest(report_, result, Groups);
  if (!leftOut.empty()) ReportLine(report_, "");
  for (const std::string& line : leftOut)
    ReportLine(report_, line);
  if (results.size() > 1) ReportGroupTestSummary(report_, results, Groups, coordinates.nRows());
  ++revision_;
  return results;
}

} // namespace plexwarp
