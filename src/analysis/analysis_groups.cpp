// The group commands of the analysis state: where the groups come from, and the two-group test.
#include "analysis/analysis_state.h"
#include "analysis/report_line.h"
#include "core/exception.h"
#include "core/number_format.h"

namespace plexwarp {

namespace {

void RequireData(int nSpecimens) {
  if (nSpecimens == 0) throw ElmkException("Load a data file before the groups");
}

} // namespace

void AnalysisState::SetGroups(Grouping grouping) {
  RequireData(nSpecimens);
  if (static_cast<int>(grouping.groupOf.size()) != nSpecimens)
    throw ElmkException(Format("There are %d specimens but groups for %d.",
                               {nSpecimens, static_cast<int>(grouping.groupOf.size())}));
  for (int g : grouping.groupOf)
    if (g < 0 || g >= grouping.nGroups())
      throw ElmkException(Format("Group %d does not exist.", {g + 1}));
  Groups = std::move(grouping);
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
  if (Groups.empty()) throw ElmkException("There are no groups to remove.");
  Groups = {};
  ForgetPooledRegression();
  ++revision_;
}

std::vector<GroupTestResult> AnalysisState::TestGroups(const std::string& a, const std::string& b,
                                                       const GroupTestOptions& testOptions,
                                                       const WorkPump& pump) {
  if (!AlignedData) throw ElmkException("The test of the groups needs the consensus.");
  if (Groups.nGroups() < 2) throw ElmkException("The test needs at least two groups of specimens.");
  std::vector<std::pair<int, int>> pairs;
  if (a.empty() && b.empty()) {
    for (int i = 0; i < Groups.nGroups(); ++i)
      for (int j = i + 1; j < Groups.nGroups(); ++j)
        pairs.emplace_back(i, j);
  } else {
    for (const std::string& name : {a, b})
      if (Groups.IndexOf(name) < 0) throw ElmkException("There is no group \"" + name + "\".");
    pairs.emplace_back(Groups.IndexOf(a), Groups.IndexOf(b));
  }
  const Tmatrix coordinates = TangentCoordinates(*AlignedData);
  std::vector<GroupTestResult> results;
  for (const auto& [i, j] : pairs)
    results.push_back(TwoGroupTest(coordinates, Groups, i, j, testOptions, pump));
  for (const GroupTestResult& result : results)
    ReportGroupTest(report_, result, Groups);
  ++revision_;
  return results;
}

} // namespace plexwarp
