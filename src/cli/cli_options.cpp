/*
 * Turns the batch command's argument words into a CliOptions and builds its usage text.
 * ParseArguments walks the words once and looks each one up in a table of flags and in a table of
 * options that take a value, given either as --option=value or as the next word. Each setter
 * converts and checks its value through the parse helpers here, which report a bad value only by
 * throwing UsageError through Usage. Rules that tie options together are checked after the walk,
 * so the order of options on the line does not matter. UsageText joins fixed text with lines built
 * from the option catalogues.
 */
#include "cli/cli_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <optional>

#include "analysis/analysis_options.h"
#include "analysis/analysis_state.h"
#include "core/number_format.h"

namespace plexwarp::cli {

namespace {

// Never returns: Choice and OptionValue end on a call to it with no return statement, and every
// helper counts on it to leave through UsageError.
[[noreturn]] void Usage(const std::string& message) {
  throw UsageError{message};
}

// The whole text must be consumed and be at least 1: "12abc" stops from_chars at 'a', "0" is below
// 1, "+3" and " 3" are refused because from_chars reads no sign or blanks, and a value beyond
// int's range sets result_out_of_range.
int ParseCount(const std::string& option, const std::string& text) {
  int value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() || value < 1)
    Usage(option + " needs a positive whole number, not \"" + text + "\"");
  return value;
}

// from_chars also accepts "inf" and "nan", which isfinite turns away; it reads '.' as the decimal
// point whatever the locale or --decimal, so "0,5" stops at the comma and is refused.
double ParseReal(const std::string& option, const std::string& text) {
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value))
    Usage(option + " needs a number, not \"" + text + "\"");
  return value;
}

// A picture size such as 800x600: two whole numbers from 16 to 10000 joined by an x.
void ParsePlotSize(const std::string& option, const std::string& text, int& width, int& height) {
  // The text is split at its first x or X: "800x600" gives 800 and 600, "800x" fails on the empty
  // second part, and "800x600x2" fails because "600x2" is not all digits.
  const size_t x = text.find_first_of("xX");
  int w = 0, h = 0;
  const auto number = [](const std::string& digits, int& value) {
    const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return !digits.empty() && r.ec == std::errc() && r.ptr == digits.data() + digits.size() &&
           value >= 16 && value <= 10000;
  };
  if (x == std::string::npos || !number(text.substr(0, x), w) || !number(text.substr(x + 1), h))
    Usage(option + " needs a size such as 800x600 (16 to 10000 pixels each way), not \"" + text +
          "\"");
  // Reached only when both numbers passed, so a refused size leaves width and height as they were.
  width = w;
  height = h;
}

// A list of landmark numbers and ranges such as "1-5,7", ascending and without repeats.
std::vector<int> ParseLandmarkList(const std::string& option, const std::string& text) {
  // Every call leaves the function, because Usage throws.
  const auto bad = [&] {
    Usage(option + " needs numbers and ranges such as 1-5,7, not \"" + text + "\"");
  };
  std::vector<int> numbers;
  size_t start = 0;
  // The <= makes the loop run once even for "" and after a trailing comma, and that empty item is
  // refused. Trace of "1-5,7": the first item "1-5" adds 1 to 5, start becomes 4, the item "7"
  // adds 7, and start 6 is past the size 5, so the loop ends.
  while (start <= text.size()) {
    const size_t comma = std::min(text.find(',', start), text.size());
    const std::string item = text.substr(start, comma - start);
    // "-3" leaves an empty first part and is refused, so no negative number can get through; "3-"
    // fails on its empty second part.
    const size_t dash = item.find('-');
    int first = 0, last = 0;
    const auto number = [&](const std::string& digits, int& value) {
      const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), value);
      if (digits.empty() || r.ec != std::errc() || r.ptr != digits.data() + digits.size() ||
          value < 1)
        bad();
    };
    number(item.substr(0, dash), first);
    last = first;
    if (dash != std::string::npos) number(item.substr(dash + 1), last);
    // No data set has a million landmarks; the limit keeps a typing slip from filling memory.
    if (last < first || last > 1'000'000) bad();
    for (int k = first; k <= last; ++k)
      numbers.push_back(k);
    start = comma + 1;
  }
  // Sorting and then removing duplicates gives the ascending, repeat-free list: "7,1-3,2" becomes
  // 1,2,3,7.
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

// --groups: id, id:SEP, id:N (digits only: the first N characters), var:K, or a file name.
GroupsSource ParseGroups(const std::string& option, const std::string& text) {
  GroupsSource source;
  // Only the digits 0 to 9 count. "id:3" takes the first three characters, "id:_" splits at "_",
  // and "id:0" passes this test but ParseCount refuses it.
  const auto isNumber = [](const std::string& digits) {
    return !digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos;
  };
  // Plain id sets no field and returns a default-constructed GroupsSource.
  if (text == "id") return source;
  // rfind with position 0 is a starts-with test: it only looks for the prefix at the very start.
  if (text.rfind("id:", 0) == 0) {
    const std::string rest = text.substr(3);
    if (rest.empty())
      Usage(option + " id:SEP needs a separator or a number of characters, not \"" + text + "\"");
    if (isNumber(rest)) {
      source.rule.kind = IdentifierRule::Kind::FirstCharacters;
      source.rule.count = ParseCount(option + " id:N", rest);
    } else {
      source.rule.kind = IdentifierRule::Kind::BeforeSeparator;
      source.rule.separator = rest;
    }
    return source;
  }
  if (text.rfind("var:", 0) == 0) {
    source.kind = GroupsSource::Kind::Variables;
    source.field = ParseCount(option + " var:K", text.substr(4));
    return source;
  }
  // Any other non-empty text is taken as a file name, so a file named id or var:2 must be written
  // with a path such as ./id.
  if (text.empty()) Usage(option + " needs id, id:SEP, id:N, var:K or a group file");
  source.kind = GroupsSource::Kind::File;
  source.fileName = text;
  return source;
}

// --regress: logcs, cs, var:K or a covariate file.
RegressionVariable ParseRegress(const std::string& option, const std::string& text) {
  RegressionVariable variable;
  // logcs sets nothing and returns the default-constructed RegressionVariable.
  if (text == "logcs") return variable;
  if (text == "cs") {
    variable.kind = RegressionVariable::Kind::CentroidSize;
  } else if (text.rfind("var:", 0) == 0) {
    variable.kind = RegressionVariable::Kind::VariablesField;
    variable.field = ParseCount(option + " var:K", text.substr(4));
  } else {
    if (text.empty()) Usage(option + " needs logcs, cs, var:K or a covariate file");
    variable.kind = RegressionVariable::Kind::File;
    variable.fileName = text;
  }
  return variable;
}

// --test A,B: two group names joined by the first comma.
void ParseTestPair(const std::string& option, const std::string& text, CliOptions& o) {
  // The split is at the first comma, so "a,b,c" gives A "a" and B "b,c"; ",b", "a," and "ab" are
  // refused.
  const size_t comma = text.find(',');
  if (comma == std::string::npos || comma == 0 || comma + 1 == text.size())
    Usage(option + " needs two groups such as female,male, not \"" + text + "\"");
  o.test = true;
  o.testA = text.substr(0, comma);
  o.testB = text.substr(comma + 1);
  // The names are compared exactly, so "Male,male" counts as two groups.
  if (o.testA == o.testB) Usage(option + " needs two different groups, not \"" + text + "\"");
}

// Takes 0 up to the largest 64-bit unsigned value with no sign; a larger number sets
// result_out_of_range and is refused.
std::uint64_t ParseSeed(const std::string& option, const std::string& text) {
  std::uint64_t value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size())
    Usage(option + " needs a whole number from 0 to 18446744073709551615, not \"" + text + "\"");
  return value;
}

// The value of a choice option, from its table of words.
template <class T>
T Choice(const std::string& option, const std::string& text,
         const std::map<std::string, T>& words) {
  // The allowed words in the message come in the map's key order, which is sorting by character
  // code, so --decimal lists ", ." because ',' sorts before '.'.
  const auto it = words.find(text);
  if (it != words.end()) return it->second;
  std::string known;
  for (const auto& [word, value] : words)
    known += (known.empty() ? "" : ", ") + word;
  Usage(option + " must be one of " + known + ", not \"" + text + "\"");
}

// The catalogued option value of a batch-command word.
template <typename E> E OptionValue(const std::string& option, const std::string& text) {
  // A word that OptionOfWord does not know, and so returns no value for, ends in Usage with the
  // catalogue's list of words.
  if (const std::optional<E> value = OptionOfWord<E>(text)) return *value;
  Usage(option + " must be one of " + OptionWords<E>() + ", not \"" + text + "\"");
}

// The words of an option in the order of the menu, "a|b|c".
template <typename E> std::string WordList() {
  // Words come in the order Choices<E>() gives them, joined by '|' with none before the first.
  std::string words;
  for (const OptionChoice<E>& choice : Choices<E>()) {
    if (!words.empty()) words += '|';
    words += choice.word;
  }
  return words;
}

// For example "(default " plus the catalogue word of value plus ")".
template <typename E> std::string DefaultWord(E value) {
  std::string text = "(default ";
  text += ChoiceOf(value).word;
  text += ')';
  return text;
}

// A line of the usage text for an option with its words: the description starts in column 28,
// or in column 47 after a long option, or three spaces after a longer one.
template <typename E> std::string OptionLine(const std::string& option, const std::string& text) {
  std::string line = "  ";
  line += option;
  line += ' ';
  line += WordList<E>();
  // A line of 20 characters is padded to 28, since 22 <= 28; one of 30 goes to 47; one of 50 goes
  // to 53. In each case column is at least line.size(), so the append count never goes below zero.
  const size_t column = line.size() + 2 <= 28 ? 28 : std::max<size_t>(47, line.size() + 3);
  line.append(column - line.size(), ' ');
  line += text;
  line += '\n';
  return line;
}

} // namespace

// Both tables capture o by reference, so each setter writes straight into the result. An option
// given twice keeps its last value, and --test then --test-all ends with empty group names,
// meaning every pair.
CliOptions ParseArguments(const std::vector<std::string>& args) {
  CliOptions o;
  // Kept apart because testOptions itself cannot show whether --permutations or --seed was given
  // rather than left at its default.
  bool permutationsGiven = false, seedGiven = false;
  using Setter = std::function<void(const std::string&)>;
  const std::map<std::string, Setter> withValue = {
      {"--reference", [&](const std::string& v) { o.referenceFile = v; }},
      {"--links", [&](const std::string& v) { o.linksFile = v; }},
      {"--sliders", [&](const std::string& v) { o.slidersFile = v; }},
      {"--scale",
       [&](const std::string& v) { o.scaleMethod = OptionValue<ScaleOption>("--scale", v); }},
      {"--projection",
       [&](const std::string& v) {
         o.projectionMethod = OptionValue<ProjectionOption>("--projection", v);
       }},
      {"--alignment",
       [&](const std::string& v) { o.alignment = OptionValue<AlignmentOption>("--alignment", v); }},
      {"--boas-size",
       [&](const std::string& v) { o.boasSize = OptionValue<BoasSizeOption>("--boas-size", v); }},
      {"--slide-method",
       [&](const std::string& v) {
         o.slideMethod = OptionValue<SlideOption>("--slide-method", v);
       }},
      {"--slide-max-iters",
       [&](const std::string& v) { o.slideMaxIters = ParseCount("--slide-max-iters", v); }},
      {"--uniform",
       [&](const std::string& v) { o.uniformMethod = OptionValue<UniformOption>("--uniform", v); }},
      {"--alpha", [&](const std::string& v) { o.alpha = ParseReal("--alpha", v); }},
      {"--landmarks",
       [&](const std::string& v) { o.landmarks = ParseLandmarkList("--landmarks", v); }},
      {"--decimal",
       [&](const std::string& v) {
         o.decimal = Choice<char>("--decimal", v, {{".", '.'}, {",", ','}});
       }},
      {"--until",
       [&](const std::string& v) {
         o.until = Choice<Until>("--until", v,
                                 {{"consensus", Until::Consensus},
                                  {"partial-warps", Until::PartialWarps},
                                  {"relative-warps", Until::RelativeWarps}});
       }},
      {"--out", [&](const std::string& v) { o.outDir = v; }},
      {"--groups", [&](const std::string& v) { o.groups = ParseGroups("--groups", v); }},
      {"--test", [&](const std::string& v) { ParseTestPair("--test", v, o); }},
      {"--regress", [&](const std::string& v) { o.regress = ParseRegress("--regress", v); }},
      {"--permutations",
       [&](const std::string& v) {
         // The upper limit is checked only after ParseCount has refused values below 1.
         o.testOptions.permutations = ParseCount("--permutations", v);
         if (o.testOptions.permutations > kMaxPermutations)
           Usage(Format("--permutations: at most %d", {kMaxPermutations}));
         permutationsGiven = true;
       }},
      {"--seed",
       [&](const std::string& v) {
         o.testOptions.seed = ParseSeed("--seed", v);
         seedGiven = true;
       }},
      {"--plots", [&](const std::string& v) { o.plotsDir = v; }},
      {"--plot-size",
       [&](const std::string& v) { ParsePlotSize("--plot-size", v, o.plotWidth, o.plotHeight); }},
      {"--format",
       [&](const std::string& v) {
         o.format =
             Choice<std::string>("--format", v, {{"tbl", "tbl"}, {"csv", "csv"}, {"m", "m"}});
       }},
  };
  const std::map<std::string, std::function<void()>> flags = {
      {"--no-slide", [&] { o.slide = false; }},
      {"--pca-align", [&] { o.pcaAlign = true; }},
      {"--flip-180", [&] { o.flip180 = true; }},
      {"--slide-recursive", [&] { o.slideRecursive = true; }},
      {"--form-space", [&] { o.formSpace = true; }},
      {"--test-all",
       [&] {
         o.test = true;
         o.testA.clear();
         o.testB.clear();
       }},
      {"--pooled", [&] { o.pooled = true; }},
      {"--residual-warps", [&] { o.residualWarps = true; }},
      {"--help", [&] { o.help = true; }},
      {"-h", [&] { o.help = true; }},
      {"--version", [&] { o.version = true; }},
  };
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string value;
    bool hasValue = false;
    // Only words starting with "--" are split, at their first '=': "--reference=a=b.tps" gives the
    // value "a=b.tps", "--out=" gives an empty value, and "-h=x" stays whole and is an unknown
    // option.
    if (arg.rfind("--", 0) == 0 && arg.find('=') != std::string::npos) {
      value = arg.substr(arg.find('=') + 1);
      arg = arg.substr(0, arg.find('='));
      hasValue = true;
    }
    // Flags are looked up first; a flag given as --flag=value is refused.
    if (const auto f = flags.find(arg); f != flags.end()) {
      if (hasValue) Usage(arg + " takes no value");
      f->second();
    } else if (const auto w = withValue.find(arg); w != withValue.end()) {
      // The next word is taken as the value even when it starts with '-': "--out --help" writes
      // the results into a folder named --help.
      if (!hasValue) {
        if (i + 1 >= args.size()) Usage(arg + " needs a value");
        value = args[++i];
      }
      w->second(value);
    } else if (arg.size() > 1 && arg[0] == '-') {
      Usage("unknown option " + arg);
    } else {
      if (!o.dataFile.empty()) Usage("only one data file, please (" + arg + ")");
      o.dataFile = arg;
    }
  }
  // --help and --version need no data file; every other run needs exactly one.
  if (!o.help && !o.version && o.dataFile.empty()) Usage("no data file given");
  // These checks run after the walk, so "--test A,B --groups id" is accepted in that order.
  if (o.test && !o.groups) Usage("--test needs --groups");
  // When both --permutations and --seed are given, only --permutations is named in the message.
  if ((permutationsGiven || seedGiven) && !o.test && !o.regress)
    Usage(std::string(permutationsGiven ? "--permutations" : "--seed") +
          " needs --test or --regress");
  if (o.pooled && !o.regress) Usage("--pooled needs --regress");
  if (o.pooled && !o.groups) Usage("--pooled needs --groups");
  if (o.residualWarps && !o.regress) Usage("--residual-warps needs --regress");
  // Any --until that stops before the relative warps is refused, because residual warps are
  // relative warps.
  if (o.residualWarps && o.until != Until::RelativeWarps)
    Usage("--residual-warps needs the relative warps (not --until)");
  return o;
}

// The string is built once, on the first call, and kept as a static, so the pointer returned stays
// valid for the life of the process. defaults is built on every call but is read only on that
// first one.
const char* UsageText() {
  // The words and defaults of the analysis options come from their catalogue.
  const AnalysisOptions defaults;
  // The catalogue lines fill the gaps between the raw string parts: the words of --scale,
  // --projection, --alignment, --boas-size, --slide-method and --uniform come from their
  // catalogues, not from this text.
  static const std::string text =
      R"(usage: plexwarp-cli [options] DATA_FILE

Runs the analysis of a landmark data file (LMK or TBL; .tps files are read as LMK, .nts files
as TBL): consensus, partial warps and relative warps, and prints the report on standard output.

Input:
  --reference FILE          fit every specimen to this configuration instead of a GPA
  --links FILE              links between landmarks (TBL)
  --sliders FILE            semilandmarks (TBL); sliding is switched on
  --no-slide                load the sliders without sliding
Consensus:
)" +
      OptionLine<ScaleOption>("--scale", "scaling of the aligned specimens " +
                                             DefaultWord(defaults.ScaleMethod)) +
      OptionLine<ProjectionOption>("--projection", "tangent-space projection " +
                                                       DefaultWord(defaults.ProjectionMethod)) +
      R"(  --pca-align               align the consensus to its principal axes
  --flip-180                turn the principal-axes alignment by 180 degrees
)" + OptionLine<AlignmentOption>("--alignment", DefaultWord(defaults.Alignment)) +
      OptionLine<BoasSizeOption>("--boas-size", "centroid size used by Boas alignment") +
      OptionLine<SlideOption>("--slide-method", DefaultWord(defaults.SlideMethod)) +
      R"(  --slide-max-iters N       sliding iteration limit (default 10)
  --slide-recursive         slide recursively
Warps:
)" +
      OptionLine<UniformOption>("--uniform",
                                "uniform component " + DefaultWord(defaults.UniformMethod)) +
      R"(  --alpha A                 relative warps alpha (default 0)
  --form-space              Procrustes form space (log centroid size joins the relative warps)
  --landmarks LIST          analyse only these landmarks, e.g. 1-5,7 (default all)
Output:
  --until consensus|partial-warps   stop after that step
  --decimal .|,             decimal character of the report and the files (default .); CSV
                            files separate their fields by "," with "." (R: read.csv) and by
                            ";" with "," (R: read.csv2)
  --out DIR                 write every result into DIR (created when missing)
  --format tbl|csv|m        layout of the matrix files (default tbl)
Groups:
  --groups id               groups from the identifiers without their trailing digits
                            (female12 -> female)
  --groups id:SEP           the part of each identifier before the first SEP
  --groups id:N             the first N characters of each identifier (N: digits only)
  --groups var:K            field K of each specimen's VARIABLES= text (blank-separated)
  --groups FILE             a group file: one group name per line in specimen order, or
                            IDENTIFIER<TAB , or ;>GROUP lines (a header line is passed over), or
                            a score table written by --out (identifier and group first)
                            The report lists the groups with their counts; with --out the
                            relative and partial warp scores are also written as CSV tables
                            with each specimen's identifier and group first (see --decimal)
  --test A,B                test the difference in mean shape of groups A and B: Procrustes
                            distance, Hotelling T2 and Goodall F with permutation p-values
                            (exact, over every relabelling of the specimens, when there are no
                            more relabellings than permutations); the group names are checked
                            before the analysis
  --test-all                the same for every pair of groups; with more than one pair, then
                            a table of all pairs with Holm-adjusted p-values
Regression:
  --regress logcs           regress shape on log centroid size: % of the Procrustes variance
                            explained and Goodall F with a permutation p-value
  --regress cs              on centroid size
  --regress var:K           on field K of each specimen's VARIABLES= text (a number)
  --regress FILE            on a covariate file: one number per line in specimen order, or
                            IDENTIFIER<TAB, , or ;>NUMBER lines (a header line is passed over)
                            With --out the coefficients, the shapes predicted at the smallest
                            and the largest value (LMK) and the residuals are also written
  --pooled                  one common slope within the groups of --groups
  --residual-warps          the relative warps of the residuals (the shapes corrected for the
                            variable: size-corrected on centroid size) instead of the shapes
  --permutations N          permutations of the test and the regression (default 999, at most
                            1000000)
  --seed S                  seed of the permutations (default 20240517): the same seed gives
                            the same p-values on every platform
Plots:
  --plots DIR               draw the plots into DIR (created when missing) as SVG and PNG, with
                            no display: consensus, relative warps 1-2, partial warp 1,
                            ln variance vs ln bending energy, and relative warp 1 from its
                            smallest to its largest score (grids, GIF and PNG frames); with
                            --regress also the regression plot and the predicted shape at the
                            smallest and largest value (grids, GIF and PNG frames); a plot
                            whose results do not exist is skipped. Only in builds with the
                            desktop program; others refuse it with exit status 2
  --plot-size WxH           size of those pictures in pixels (default 800x600)
  --help, --version

Exit status: 0 success, 1 the analysis or a file failed, 2 wrong usage.
)";
  return text.c_str();
}

} // namespace plexwarp::cli
