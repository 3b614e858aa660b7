#pragma once
// Groups of specimens (females and males, species, populations): one group index per specimen
// and the group names in the order of their first appearance in the data. Where the groups come
// from: the specimens' identifiers by a rule, the VARIABLES= text of each specimen, or a group
// file (io/group_file.h). The per-group counts, mean scores and mean configurations serve the
// report, the plots and the two-group test alike.
#include <cstdint>
#include <string>
#include <vector>

#include "core/data_list.h"
#include "core/matrix.h"

namespace plexwarp {

struct Grouping {
  std::vector<int> groupOf;       // per specimen: the index into names (0-based)
  std::vector<std::string> names; // in the order of first appearance

  bool empty() const { return groupOf.empty(); }
  int nGroups() const { return static_cast<int>(names.size()); }
  // The number of specimens of each group, in the order of names.
  std::vector<int> Counts() const;
  // The index of the group of that name; -1 when there is none.
  int IndexOf(const std::string& name) const;
  // The specimens (0-based) of group g, in data order.
  std::vector<int> Members(int g) const;
  // The group name of specimen i (0-based).
  const std::string& NameOf(int i) const { return names[static_cast<size_t>(groupOf[i])]; }

  bool operator==(const Grouping&) const = default;
};

// The grouping of one group name per specimen. An empty name raises ElmkException naming the
// specimen ("Specimen 4 (male2): ...").
Grouping GroupingOfNames(const std::vector<std::string>& names,
                         const std::vector<std::string>& identifiers);

// How a group name is taken from an identifier.
struct IdentifierRule {
  enum class Kind : std::uint8_t {
    WithoutTrailingDigits, // "female12" -> "female"
    BeforeSeparator,       // the part before the first occurrence of separator
    FirstCharacters,       // the first `count` characters (UTF-8 characters, not bytes)
  };
  Kind kind = Kind::WithoutTrailingDigits;
  std::string separator;
  int count = 0;
};

// The group name of one identifier by the rule. An identifier without the separator is a group
// of its own (the whole identifier); one shorter than `count` characters too. Raises
// ElmkException for a rule without a separator or with a count below 1.
std::string GroupNameOfIdentifier(const std::string& identifier, const IdentifierRule& rule);

// The grouping of the identifiers by the rule; an identifier that leaves no name ("12" without
// its trailing digits, ",x" before ",") raises ElmkException naming the specimen.
Grouping GroupsFromIdentifiers(const std::vector<std::string>& identifiers,
                               const IdentifierRule& rule);

// The grouping by field `field` (1-based) of each specimen's VARIABLES= text, whose fields are
// separated by blanks (a field in double quotes may hold blanks). Raises ElmkException naming
// the specimen when its text has fewer fields, and for a field number below 1.
Grouping GroupsFromVariables(const std::vector<std::string>& variables,
                             const std::vector<std::string>& identifiers, int field);

// Field `field` of each specimen's VARIABLES= text, with the errors of GroupsFromVariables;
// `user` and `need` name what needs the field in them ("the groups", "the groups need").
std::vector<std::string> VariablesFields(const std::vector<std::string>& variables,
                                         const std::vector<std::string>& identifiers, int field,
                                         const std::string& user, const std::string& need);

// Field `field` of each specimen's VARIABLES= text as a number (the program's decimal
// character); a field that is no number raises ElmkException naming the specimen.
std::vector<double> NumbersFromVariables(const std::vector<std::string>& variables,
                                         const std::vector<std::string>& identifiers, int field);

// Where a grouping comes from: the identifiers by a rule, a field of VARIABLES=, or a group file
// (io/group_file.h).
struct GroupSource {
  enum class Kind : std::uint8_t { Identifiers, Variables, File };
  Kind kind = Kind::Identifiers;
  IdentifierRule rule;  // Identifiers
  int field = 0;        // Variables: the field of VARIABLES=, 1-based
  std::string fileName; // File
};

// Raises ElmkException when there are two specimens or more and every one is a group of its own:
// such groups compare nothing, and come from a source that gives each specimen its own name (a
// group file read in the wrong layout, identifiers without a common part).
void CheckGroupsShareSpecimens(const Grouping& grouping);

// The grouping of the specimens by the source (one identifier and one VARIABLES= text per
// specimen), as the functions above and the group file reader make it, with their errors.
Grouping GroupingOfSource(const GroupSource& source, const std::vector<std::string>& identifiers,
                          const std::vector<std::string>& variables);

// The mean of the rows of each group in every column of m (nGroups x nCols, row g for group g;
// row labels the group names). m has one row per specimen of the grouping.
Tmatrix GroupMeanScores(const Tmatrix& m, const Grouping& grouping);

// The mean configuration of each group's specimens (landmark by landmark); the data hold one
// configuration per specimen of the grouping. The i-th specimen of the list is group i's mean,
// its ID the group name.
TdataList GroupMeanConfigurations(const TdataList& data, const Grouping& grouping);

} // namespace plexwarp
