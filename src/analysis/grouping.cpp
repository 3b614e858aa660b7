/*
 * Builds a Grouping, which holds a group index per specimen and the group names in order of first
 * appearance, from one of three sources: a rule on the identifiers, one field of each specimen's
 * VARIABLES= line, or a group file. Every source ends in GroupingOfNames, which rejects empty
 * names and numbers the groups. The grouping then serves to average score rows or landmark
 * configurations per group. Errors raise ElmkException naming the specimen by its 1-based number
 * and identifier.
 */
#include "analysis/grouping.h"

#include <memory>

#include "core/exception.h"
#include "core/number_format.h"
#include "io/group_file.h"
#include "io/line_parsing.h"
#include "io/text_file.h"

namespace plexwarp {

namespace {

[[noreturn]] void FailSpecimen(int i, const std::vector<std::string>& identifiers,
                               const std::string& message) {
  // The identifier is left empty when the list is shorter than i, for example when no identifiers
  // were given.
  const std::string id =
      i < static_cast<int>(identifiers.size()) ? identifiers[static_cast<size_t>(i)] : "";
  throw ElmkException(Format("Specimen %d (%s): %s", {i + 1, id, message}));
}

// The byte length of the first `count` UTF-8 characters of text (all of it when shorter).
size_t Utf8Prefix(const std::string& text, int count) {
  size_t pos = 0;
  // Each step passes one lead byte, then every continuation byte (10xxxxxx). For example, "éa"
  // with count 1 gives 2, the two bytes of é.
  for (int k = 0; k < count && pos < text.size(); ++k) {
    ++pos;
    while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80)
      ++pos;
  }
  return pos;
}

} // namespace

std::vector<int> Grouping::Counts() const {
  std::vector<int> counts(names.size(), 0);
  // Assumes every entry of groupOf lies in [0, names.size()), as GroupingOfNames leaves it.
  for (int g : groupOf)
    ++counts[static_cast<size_t>(g)];
  return counts;
}

int Grouping::IndexOf(const std::string& name) const {
  // The comparison is exact and byte by byte; -1 means no group has that name.
  for (size_t g = 0; g < names.size(); ++g)
    if (names[g] == name) return static_cast<int>(g);
  return -1;
}

std::vector<int> Grouping::Members(int g) const {
  std::vector<int> members;
  for (size_t i = 0; i < groupOf.size(); ++i)
    if (groupOf[i] == g) members.push_back(static_cast<int>(i));
  return members;
}

Grouping GroupingOfNames(const std::vector<std::string>& names,
                         const std::vector<std::string>& identifiers) {
  Grouping grouping;
  grouping.groupOf.reserve(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i].empty()) FailSpecimen(static_cast<int>(i), identifiers, "the group name is empty");
    // Groups are numbered as they first appear: names B, A, B give names {B, A} and groupOf {0, 1,
    // 0}.
    int g = grouping.IndexOf(names[i]);
    if (g < 0) {
      g = grouping.nGroups();
      grouping.names.push_back(names[i]);
    }
    grouping.groupOf.push_back(g);
  }
  return grouping;
}

std::string GroupNameOfIdentifier(const std::string& identifier, const IdentifierRule& rule) {
  switch (rule.kind) {
  case IdentifierRule::Kind::WithoutTrailingDigits: {
    size_t end = identifier.size();
    // Only the final run of digits goes: "ab12c34" gives "ab12c". An all-digit identifier leaves
    // an empty name, which GroupsFromIdentifiers rejects.
    while (end > 0 && identifier[end - 1] >= '0' && identifier[end - 1] <= '9')
      --end;
    return identifier.substr(0, end);
  }
  case IdentifierRule::Kind::BeforeSeparator:
    if (rule.separator.empty()) throw ElmkException("The group separator is empty.");
    // Without the separator, find returns npos and substr keeps the whole identifier. A separator
    // at the start leaves an empty name.
    return identifier.substr(0, identifier.find(rule.separator));
  case IdentifierRule::Kind::FirstCharacters:
    if (rule.count < 1)
      throw ElmkException("The groups need at least the first character of each identifier.");
    // The count is in UTF-8 characters, not bytes, so a multibyte character is never split.
    return identifier.substr(0, Utf8Prefix(identifier, rule.count));
  }
  // Reached only for a kind that the switch does not handle.
  throw ElmkException("Unknown rule for groups from the identifiers.");
}

Grouping GroupsFromIdentifiers(const std::vector<std::string>& identifiers,
                               const IdentifierRule& rule) {
  std::vector<std::string> names;
  names.reserve(identifiers.size());
  for (size_t i = 0; i < identifiers.size(); ++i) {
    names.push_back(GroupNameOfIdentifier(identifiers[i], rule));
    if (names.back().empty())
      FailSpecimen(static_cast<int>(i), identifiers, "the identifier leaves no group name");
  }
  return GroupingOfNames(names, identifiers);
}

std::vector<std::string> VariablesFields(const std::vector<std::string>& variables,
                                         const std::vector<std::string>& identifiers, int field,
                                         const std::string& user, const std::string& need) {
  // The field is counted from 1, so tokens[field - 1] below is the one asked for.
  if (field < 1) throw ElmkException("The VARIABLES= field of " + user + " is counted from 1.");
  std::vector<std::string> values;
  values.reserve(variables.size());
  std::vector<std::string> tokens;
  for (size_t i = 0; i < variables.size(); ++i) {
    tokens.clear();
    const int count = SplitLine(variables[i], ' ', tokens);
    // A line with fewer fields than asked stops the whole grouping at that specimen.
    if (count < field)
      FailSpecimen(static_cast<int>(i), identifiers,
                   Format("VARIABLES= has %d fields, not the %d %s", {count, field, need}));
    values.push_back(tokens[static_cast<size_t>(field - 1)]);
  }
  return values;
}

Grouping GroupsFromVariables(const std::vector<std::string>& variables,
                             const std::vector<std::string>& identifiers, int field) {
  return GroupingOfNames(
      VariablesFields(variables, identifiers, field, "the groups", "the groups need"), identifiers);
}

std::vector<double> NumbersFromVariables(const std::vector<std::string>& variables,
                                         const std::vector<std::string>& identifiers, int field) {
  const std::vector<std::string> fields =
      VariablesFields(variables, identifiers, field, "the regression", "the regression needs");
  std::vector<double> numbers(fields.size());
  for (size_t i = 0; i < fields.size(); ++i)
    if (!TryParseDouble(fields[i], numbers[i]))
      FailSpecimen(static_cast<int>(i), identifiers,
                   Format("field %d of VARIABLES= is \"%s\", not a number", {field, fields[i]}));
  return numbers;
}

void CheckGroupsShareSpecimens(const Grouping& grouping) {
  const int n = static_cast<int>(grouping.groupOf.size());
  // Rejected only when the specimens are all distinct groups. Zero or one specimen passes, and so
  // do many singleton groups as long as two specimens share one.
  if (n >= 2 && grouping.nGroups() == n)
    throw ElmkException(Format("Every one of the %d specimens is a group of its own: there is "
                               "nothing to compare. The specimens of a group need the same group "
                               "name.",
                               {n}));
}

Grouping GroupingOfSource(const GroupSource& source, const std::vector<std::string>& identifiers,
                          const std::vector<std::string>& variables) {
  switch (source.kind) {
  case GroupSource::Kind::Identifiers:
    return GroupsFromIdentifiers(identifiers, source.rule);
  case GroupSource::Kind::Variables:
    return GroupsFromVariables(variables, identifiers, source.field);
  case GroupSource::Kind::File: {
    TextFile file = TextFile::Open(source.fileName);
    // Reads the group file against the identifiers, then numbers its names the same way as the
    // other sources.
    return GroupingOfNames(ReadGroupFile(file, identifiers), identifiers);
  }
  }
  throw ElmkException("Unknown source of groups.");
}

Tmatrix GroupMeanScores(const Tmatrix& m, const Grouping& grouping) {
  // Each row must be one specimen of the grouping, in the same order.
  if (m.nRows() != static_cast<int>(grouping.groupOf.size()))
    throw ElmkException(Format("The scores have %d rows, the groups %d specimens.",
                               {m.nRows(), static_cast<int>(grouping.groupOf.size())}));
  Tmatrix means("Group mean scores", Tkind::Rectangular, grouping.nGroups(), m.nCols());
  const std::vector<int> counts = grouping.Counts();
  // Tmatrix indices start at 1, so the 0-based group index is shifted by one. The rows are summed
  // into their group first and then divided by the group's count.
  for (int i = 1; i <= m.nRows(); ++i) {
    const int g = grouping.groupOf[static_cast<size_t>(i - 1)] + 1;
    for (int j = 1; j <= m.nCols(); ++j)
      means.Putij(g, j, means.Getij(g, j) + m.Getij(i, j));
  }
  for (int g = 1; g <= means.nRows(); ++g)
    for (int j = 1; j <= m.nCols(); ++j)
      means.Putij(g, j, means.Getij(g, j) / counts[static_cast<size_t>(g - 1)]);
  // The rows are labelled with the group names, and column labels are copied only when m has them.
  means.RowLabs = std::make_unique<TLabels>(grouping.names);
  if (m.ColLabs) means.ColLabs = std::make_unique<TLabels>(*m.ColLabs);
  return means;
}

TdataList GroupMeanConfigurations(const TdataList& data, const Grouping& grouping) {
  // An empty list is refused as well, since data[0] gives the landmark count p.
  if (data.Count() != static_cast<int>(grouping.groupOf.size()) || data.Count() == 0)
    throw ElmkException(Format("There are %d configurations, the groups have %d specimens.",
                               {data.Count(), static_cast<int>(grouping.groupOf.size())}));
  const int p = data[0].nLM();
  TdataList means;
  for (const std::string& name : grouping.names) {
    // One mean specimen per group in name order, with p two-dimensional landmarks, carrying the
    // group name as its ID.
    TSpecimen& mean = means.Add(std::make_unique<TSpecimen>(p, 2));
    mean.ID = name;
  }
  const std::vector<int> counts = grouping.Counts();
  for (int i = 0; i < data.Count(); ++i) {
    // Every specimen must have the first specimen's landmark count, or the sums would mix
    // landmarks.
    if (data[i].nLM() != p)
      throw ElmkException(
          Format("Specimen %d has %d landmarks, not %d.", {i + 1, data[i].nLM(), p}));
    TSpecimen& mean = means[grouping.groupOf[static_cast<size_t>(i)]];
    for (int k = 1; k <= p; ++k) {
      const Tcoords a = mean.GetXY(k), x = data[i].GetXY(k);
      mean.PutXY(k, {a.x + x.x, a.y + x.y});
    }
  }
  for (int g = 0; g < means.Count(); ++g) {
    const double c = counts[static_cast<size_t>(g)];
    for (int k = 1; k <= p; ++k) {
      const Tcoords a = means[g].GetXY(k);
      means[g].PutXY(k, {a.x / c, a.y / c});
    }
    // Called after the division, so it works on the finished mean configuration.
    means[g].Centroids();
  }
  return means;
}

} // namespace plexwarp
