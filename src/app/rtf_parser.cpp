/*
 * Turns RTF bytes into a Document of paragraphs, runs and pictures with one pass over the input.
 * Parse builds a Parser whose Step sends braces to OpenGroup and CloseGroup, which push and pop a
 * stack of GroupState. It sends backslashes to ControlSequence and every other byte to Byte. Each
 * word and byte is routed by the current group's Destination: font, colour, list and picture data
 * collect in Parser fields, a field instruction becomes a pending link, and text goes into runs of
 * the current paragraph, which EndParagraph moves into the document. Oversized, too deeply nested
 * or overlong input throws RtfError and yields no document.
 */
#include "app/rtf_parser.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>
#include <unordered_map>
#include <utility>

#include "io/text_encoding.h"

namespace plexwarp::rtf {

namespace {

// Where the text of a group goes.
enum class Destination {
  // Only Text lets characters into the document. A destination other than Text is set by
  // EnterDestination when a word of KnownDestinations is read, and because it lives in GroupState
  // it lasts until the group that set it closes.
  Text,              // the document
  Skip,              // an ignorable destination: read and dropped
  FontTable,         // font names
  FontAlternative,   // the face to use when a font is missing (\falt)
  ColourTable,       // colour entries
  Picture,           // hex or binary picture data
  FieldInstruction,  // the instruction of a field (HYPERLINK "...")
  ListTable,         // list definitions
  ListOverrideTable, // list numbers of the paragraphs
  ParagraphNumbering // the old-style list of a paragraph (\pn)
};

// The state RTF saves at "{" and restores at "}".
struct GroupState {
  // OpenGroup copies the parent's state, so nested groups inherit the destination and formatting,
  // and CloseGroup undoes whatever they changed.
  Destination destination = Destination::Text;
  bool starred = false; // "\*" seen: an unknown destination word makes the group ignorable
  int fontNumber = -1;
  // The \fs size in half-points: the default 24 is 12 points, since CurrentFormat divides by 2.
  int halfPoints = 24;
  bool bold = false, italic = false, underline = false, strikeOut = false;
  VerticalAlign vertical = VerticalAlign::Normal;
  int foreground = 0, background = 0; // colour table indices, 0: automatic
  std::string link;
  int unicodeSkip = 1;
  ParagraphFormat paragraph;
  int listOverride = 0; // \ls of the paragraph (new-style lists)
};

// An entry of the font table.
struct FontDefinition {
  // Both names are trimmed of spaces in CommitFontName; alternative comes from the font's \falt
  // group.
  std::string name, alternative;
  bool fixedPitch = false; // \fmodern or \fprq1
};

// One \list of the list table: id from \listid, and one entry per \listlevel, at most nine, each
// filled by the following \levelnfc.
struct ListDefinition {
  int id = 0;
  std::vector<int> levelFormats; // \levelnfc of each level: 23 bullet, 255 none, else a number
};

// One \listoverride: maps the \ls number that paragraphs use to the id of a list definition.
struct ListOverride {
  int listId = 0;
  int number = 0;
};

// The \pict being read. kind stays empty unless \pngblip or \jpegblip is seen; without it, hex and
// \bin data are dropped and CommitPicture keeps nothing.
struct PictureInProgress {
  std::optional<Picture::Kind> kind;
  std::vector<std::uint8_t> data;
  // The high hex digit waiting for its low partner; -1 when none is waiting.
  int pendingNibble = -1;
  // Goals are in twips and scales in percent; CommitPicture combines them, e.g. widthGoal 1440
  // with scaleX 50 gives 720 twips.
  int widthGoal = 0, heightGoal = 0, scaleX = 100, scaleY = 100;
};

// Control words are cut to this many letters, and ControlSequence reads and drops the rest.
constexpr std::size_t kMaxWordLength = 32;
constexpr std::size_t kMaxFontNameLength = 256;
constexpr std::size_t kMaxFieldInstructionLength = 4096;
constexpr int kMaxTwips = 31680; // 22 inches
// 3276 half-points is 1638 points.
constexpr int kMaxHalfPoints = 3276;

// Narrows a 64-bit parameter to int within [low, high]. ControlSequence has already capped
// parameters at 2^40, so the clamp rather than the cast decides the result.
int Clamp(long long value, int low, int high) {
  return static_cast<int>(std::clamp<long long>(value, low, high));
}

const std::unordered_map<std::string_view, Destination>& KnownDestinations() {
  static const std::unordered_map<std::string_view, Destination> table = [] {
    // The keys are string_views of string literals, which live for the whole program, so the
    // static table never holds dangling views.
    std::unordered_map<std::string_view, Destination> t{
        {"fonttbl", Destination::FontTable},
        {"falt", Destination::FontAlternative},
        {"colortbl", Destination::ColourTable},
        {"pict", Destination::Picture},
        {"fldinst", Destination::FieldInstruction},
        {"listtable", Destination::ListTable},
        {"listoverridetable", Destination::ListOverrideTable},
        {"pn", Destination::ParagraphNumbering},
        // Read as text: the picture of a shape and the result of an object are what Word
        // shows.
        {"shppict", Destination::Text},
        {"shprslt", Destination::Text},
        {"result", Destination::Text},
        {"fldrslt", Destination::Text},
    };
    // A group entered through any of these words is dropped whole. Nested groups inherit Skip, and
    // EnterDestination refuses to leave it, so known destinations inside it are dropped as well.
    for (std::string_view skipped : {"stylesheet",
                                     "info",
                                     "header",
                                     "headerl",
                                     "headerr",
                                     "headerf",
                                     "footer",
                                     "footerl",
                                     "footerr",
                                     "footerf",
                                     "footnote",
                                     "annotation",
                                     "pntext",
                                     "pntxta",
                                     "pntxtb",
                                     "listtext",
                                     "nonshppict",
                                     "xe",
                                     "tc",
                                     "txe",
                                     "rxe",
                                     "themedata",
                                     "colorschememapping",
                                     "latentstyles",
                                     "datastore",
                                     "xmlnstbl",
                                     "rsidtbl",
                                     "generator",
                                     "mmathPr",
                                     "author",
                                     "operator",
                                     "title",
                                     "subject",
                                     "keywords",
                                     "comment",
                                     "doccomm",
                                     "company",
                                     "revtbl",
                                     "filetbl",
                                     "pgdsctbl",
                                     "template",
                                     "userprops",
                                     "docvar",
                                     "ftnsep",
                                     "ftnsepc",
                                     "aftnsep",
                                     "aftnsepc",
                                     "ftncn",
                                     "aftncn",
                                     "objdata",
                                     "shpinst",
                                     "upr",
                                     "bkmkstart",
                                     "bkmkend",
                                     "fldtype",
                                     "datafield",
                                     "private",
                                     "pgptbl",
                                     "protusertbl",
                                     "wgrffmtfilter",
                                     "blipuid",
                                     "panose",
                                     "listname",
                                     "leveltext",
                                     "levelnumbers"})
      t.emplace(skipped, Destination::Skip);
    return t;
  }();
  return table;
}

// Characters that a control word stands for.
std::optional<char16_t> SymbolWord(std::string_view word) {
  // \tab and the table-cell words become a tab. \line becomes the Unicode line separator, which
  // stays inside the paragraph, unlike \par.
  static const std::unordered_map<std::string_view, char16_t> table{
      {"tab", u'\t'},           {"cell", u'\t'},         {"nestcell", u'\t'},
      {"line", u'\u2028'},      {"emdash", u'\u2014'},   {"endash", u'\u2013'},
      {"emspace", u'\u2003'},   {"enspace", u'\u2002'},  {"qmspace", u'\u2005'},
      {"bullet", u'\u2022'},    {"lquote", u'\u2018'},   {"rquote", u'\u2019'},
      {"ldblquote", u'\u201C'}, {"rdblquote", u'\u201D'}};
  auto found = table.find(word);
  if (found == table.end()) return std::nullopt;
  return found->second;
}

// Page, section and row breaks are all read as a paragraph end.
bool IsParagraphWord(std::string_view word) {
  return word == "par" || word == "page" || word == "sect" || word == "row" || word == "nestrow";
}

// Callers treat -1 as "not a hex digit" and stop or skip on it.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The target of a field instruction: HYPERLINK "url" (with \l "anchor" for a place in the
// document); empty for every other field.
std::string HyperlinkTarget(std::string instruction) {
  // Example: the instruction ' HYPERLINK "page.htm" ' gives page.htm, and 'HYPERLINK \l "top"'
  // gives #top.
  std::size_t start = instruction.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return {};
  instruction.erase(0, start);
  constexpr std::string_view keyword = "HYPERLINK";
  // The keyword is compared case-insensitively, so "hyperlink" also counts.
  if (instruction.size() < keyword.size()) return {};
  for (std::size_t i = 0; i < keyword.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(instruction[i])) != keyword[i]) return {};
  std::string rest = instruction.substr(keyword.size());
  // A \l switch anywhere after the keyword makes the target an in-document anchor, returned with a
  // leading '#'.
  const bool anchor = rest.find("\\l") != std::string::npos;
  std::string target;
  const std::size_t open = rest.find('"');
  // A quoted target runs to the next quote, or to the end of the instruction when the closing
  // quote is missing.
  if (open != std::string::npos) {
    const std::size_t close = rest.find('"', open + 1);
    target =
        rest.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
  } else {
    // An unquoted target is the first word after the keyword. When no space follows, find_first_of
    // gives npos and substr runs to the end.
    const std::size_t begin = rest.find_first_not_of(" \t");
    if (begin == std::string::npos) return {};
    target = rest.substr(begin, rest.find_first_of(" \t", begin) - begin);
  }
  return anchor ? "#" + target : target;
}

class Parser {
public:
  // Only a view of the bytes is held. Parse uses the Parser within one call, so the bytes outlive
  // it.
  explicit Parser(std::string_view bytes) : in_(bytes) {}

  // Parsing stops when the input ends or the outermost group closes, and anything after that brace
  // is ignored. The final EndParagraph(false) keeps a trailing paragraph only if it has runs, so
  // text ending in \par gets no extra empty paragraph.
  Document ParseAll() {
    CheckHeader();
    while (pos_ < in_.size() && !finished_)
      Step();
    EndParagraph(false);
    return std::move(document_);
  }

private:
  // The size check comes before any reading. Whitespace may precede "{\rtf", and pos_ is left at
  // the brace so the first Step opens the outermost group.
  void CheckHeader() {
    if (in_.size() > kMaxRtfBytes) throw RtfError("The file is too large");
    std::size_t start = 0;
    while (start < in_.size() && std::isspace(static_cast<unsigned char>(in_[start])))
      ++start;
    if (in_.substr(start, 5) != "{\\rtf") throw RtfError("The file is not a rich-text file");
    pos_ = start;
  }

  GroupState& State() { return stack_.back(); }

  // Bare CR and LF are layout of the file, not text. Only an escaped line end (see ControlSymbol)
  // ends a paragraph.
  void Step() {
    const char c = in_[pos_++];
    switch (c) {
    case '{':
      OpenGroup();
      break;
    case '}':
      CloseGroup();
      break;
    case '\\':
      ControlSequence();
      break;
    case '\r':
    case '\n':
      break;
    default:
      Byte(static_cast<std::uint8_t>(c));
    }
  }

  void OpenGroup() {
    skipCount_ = 0;
    if (stack_.size() >= static_cast<std::size_t>(kMaxRtfDepth))
      throw RtfError("The file nests its groups too deeply");
    if (stack_.empty())
      stack_.emplace_back();
    else
      stack_.push_back(State());
    State().starred = false;
    formatChanged_ = true;
  }

  // A stray '}' with no open group is ignored, and closing the outermost group ends the parse.
  void CloseGroup() {
    skipCount_ = 0;
    if (stack_.empty()) return;
    const GroupState closed = std::move(stack_.back());
    stack_.pop_back();
    formatChanged_ = true;
    if (stack_.empty()) {
      finished_ = true;
      return;
    }
    // A table, picture or instruction is committed only when leaving its destination altogether.
    // Nested groups of the same destination, such as each font entry inside \fonttbl, copy it and
    // must not commit early.
    const Destination now = State().destination;
    switch (closed.destination) {
    case Destination::FontTable:
      if (now != Destination::FontTable) CommitFontName();
      break;
    case Destination::Picture:
      if (now != Destination::Picture) CommitPicture();
      break;
    case Destination::FieldInstruction:
      // The target waits in pendingLink_ until \fldrslt gives it to the result's text.
      if (now != Destination::FieldInstruction) pendingLink_ = HyperlinkTarget(fieldInstruction_);
      break;
    case Destination::ParagraphNumbering:
      // An old-style \pn group sets the list style of the enclosing paragraph and clears its
      // new-style list id.
      if (now != Destination::ParagraphNumbering) {
        State().paragraph.list = numberingStyle_;
        State().paragraph.listId = 0;
      }
      break;
    default:
      break;
    }
  }

  // A backslash at the very end of the input is dropped.
  void ControlSequence() {
    if (pos_ >= in_.size()) return;
    const char c = in_[pos_];
    // A non-letter after the backslash is a one-character control symbol.
    if (!std::isalpha(static_cast<unsigned char>(c))) {
      ++pos_;
      ControlSymbol(c);
      return;
    }
    std::size_t start = pos_;
    while (pos_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[pos_])) &&
           pos_ - start < kMaxWordLength)
      ++pos_;
    const std::string_view word = in_.substr(start, pos_ - start);
    // Words longer than the limit: the rest of the letters are dropped with the word.
    while (pos_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[pos_])))
      ++pos_;
    std::optional<long long> parameter;
    bool negative = false;
    // '-' counts as a sign only when a digit follows; otherwise it stays in the input and is read
    // as text.
    if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() &&
        std::isdigit(static_cast<unsigned char>(in_[pos_ + 1]))) {
      negative = true;
      ++pos_;
    }
    if (pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[pos_]))) {
      long long value = 0;
      while (pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[pos_]))) {
        // Each digit is capped at 2^40 so a long digit string cannot overflow; the per-word Clamp
        // then brings the value into range.
        value = std::min<long long>(value * 10 + (in_[pos_] - '0'), 1LL << 40);
        ++pos_;
      }
      parameter = negative ? -value : value;
    }
    // One space after a word is its delimiter and is consumed, not shown.
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
    // \bin is handled before the skip counter, so its raw bytes are always jumped over and never
    // read as RTF.
    if (word == "bin") {
      Binary(parameter.value_or(0));
      return;
    }
    if (ConsumeSkipped()) return;
    Word(word, parameter);
  }

  void ControlSymbol(char c) {
    switch (c) {
    // Escaped braces and backslash are literal text.
    case '\\':
    case '{':
    case '}':
      Byte(static_cast<std::uint8_t>(c));
      return;
    // If the first hex digit is bad, nothing is consumed and both characters are read normally. If
    // only the second is bad, just the first digit is consumed.
    case '\'': {
      const int high = pos_ < in_.size() ? HexValue(in_[pos_]) : -1;
      const int low = pos_ + 1 < in_.size() ? HexValue(in_[pos_ + 1]) : -1;
      if (high < 0) return;
      if (low < 0) { // a truncated escape shows nothing
        ++pos_;
        return;
      }
      pos_ += 2;
      if (ConsumeSkipped()) return;
      const auto byte = static_cast<std::uint8_t>(high * 16 + low);
      // Within the font table, the decoded byte belongs to a font name; Character would drop it
      // there.
      if (State().destination == Destination::FontTable ||
          State().destination == Destination::FontAlternative) {
        FontNameChar(DecodeCodePageByte(byte, codePage_));
        return;
      }
      Character(DecodeCodePageByte(byte, codePage_));
      return;
    }
    // "\*" marks only the next control word; Word reads and clears the flag.
    case '*':
      State().starred = true;
      return;
    // A backslash before a line end is a paragraph break, like \par, but only in the document's
    // text.
    case '\r':
    case '\n':
      if (ConsumeSkipped()) return;
      if (State().destination == Destination::Text) EndParagraph(true);
      return;
    default:
      break;
    }
    if (ConsumeSkipped()) return;
    if (c == '~') Character(u'\u00A0');
    if (c == '_') Character(u'\u2011');
    // "\-" (optional hyphen), "\:" (index entry) and the rest show nothing.
  }

  // One byte of text outside a control sequence.
  void Byte(std::uint8_t byte) {
    if (ConsumeSkipped()) return;
    GroupState& state = State();
    switch (state.destination) {
    case Destination::FontTable:
    case Destination::FontAlternative:
      FontNameChar(DecodeCodePageByte(byte, codePage_));
      return;
    case Destination::ColourTable:
      // Each ';' closes one colour entry. An entry with no \red, \green or \blue is stored empty,
      // and ColourAt returns empty (automatic) for index 0 whatever it holds.
      if (byte == ';') {
        colours_.push_back(colourSet_ ? std::optional<Rgb>(colour_) : std::nullopt);
        colour_ = {};
        colourSet_ = false;
      }
      return;
    case Destination::Picture:
      PictureNibble(static_cast<char>(byte));
      return;
    case Destination::FieldInstruction:
      // Instruction text stops growing once it reaches kMaxFieldInstructionLength bytes.
      if (fieldInstruction_.size() < kMaxFieldInstructionLength)
        AppendUtf8(fieldInstruction_, DecodeCodePageByte(byte, codePage_));
      return;
    default:
      break;
    }
    if (byte == '\t') {
      Character(u'\t');
      return;
    }
    // Other control bytes in text are dropped; the rest are decoded through the document's code
    // page.
    if (byte < 0x20) return;
    Character(DecodeCodePageByte(byte, codePage_));
  }

  // "\uN" is followed by a stand-in for readers that do not know Unicode: as many characters
  // as \uc says are skipped. Each byte of text, "\'hh" or control word counts as one.
  bool ConsumeSkipped() {
    if (skipCount_ <= 0) return false;
    --skipCount_;
    return true;
  }

  // The length is clamped to the bytes left, so a huge or negative \bin never reads past the
  // input. The data is kept only inside a \pict of known kind and skipped otherwise.
  void Binary(long long length) {
    const std::size_t n =
        static_cast<std::size_t>(std::clamp<long long>(length, 0, in_.size() - pos_));
    if (State().destination == Destination::Picture && picture_.kind) {
      const auto* begin = reinterpret_cast<const std::uint8_t*>(in_.data() + pos_);
      picture_.data.insert(picture_.data.end(), begin, begin + n);
    }
    pos_ += n;
  }

  void Word(std::string_view word, std::optional<long long> parameter) {
    GroupState& state = State();
    // "\*" marks only the word right after it.
    const bool starred = std::exchange(state.starred, false);
    const auto& destinations = KnownDestinations();
    // Known destination words are tried before the starred test, so "\*\fldinst" still enters its
    // destination.
    if (auto found = destinations.find(word); found != destinations.end()) {
      EnterDestination(found->second, word);
      return;
    }
    if (starred) {
      // An unknown destination marked as ignorable: drop the group.
      state.destination = Destination::Skip;
      return;
    }
    // Outside Text, each destination reads only its own words, and formatting and paragraph words
    // are ignored.
    switch (state.destination) {
    case Destination::Skip:
      return;
    case Destination::FontTable:
      if (word == "f") {
        CommitFontName();
        // A new \f inside the table first commits the entry read so far; the name that follows
        // belongs to this number.
        currentFont_ = Clamp(parameter.value_or(0), 0, std::numeric_limits<int>::max());
      } else if (word == "fmodern" || (word == "fprq" && parameter.value_or(0) == 1)) {
        pendingFont_.fixedPitch = true;
      }
      return;
    case Destination::FontAlternative:
      return;
    case Destination::ColourTable:
      ColourWord(word, parameter.value_or(0));
      return;
    case Destination::Picture:
      PictureWord(word, parameter.value_or(0));
      return;
    case Destination::ListTable:
      ListTableWord(word, parameter.value_or(0));
      return;
    case Destination::ListOverrideTable:
      ListOverrideWord(word, parameter.value_or(0));
      return;
    case Destination::ParagraphNumbering:
      if (word == "pnlvlblt") numberingStyle_ = ListStyle::Bullet;
      // \pnlvlbody gives a numbered list unless \pnlvlblt has already chosen a bullet.
      if (word == "pnlvlbody" && numberingStyle_ == ListStyle::None)
        numberingStyle_ = ListStyle::Decimal;
      return;
    case Destination::FieldInstruction:
      return;
    case Destination::Text:
      break;
    }
    // Text words are tried in order: document and symbol words, then character formatting, then
    // paragraph formatting. A word none of them knows is ignored.
    if (DocumentWord(word, parameter)) return;
    if (CharacterWord(word, parameter)) return;
    ParagraphWord(word, parameter);
  }

  // A skipped group can never enter another destination, so all its nested content stays dropped.
  void EnterDestination(Destination destination, std::string_view word) {
    GroupState& state = State();
    if (state.destination == Destination::Skip) return;
    // An alternative face means something only inside a font's entry.
    if (destination == Destination::FontAlternative && state.destination != Destination::FontTable)
      destination = Destination::Skip;
    state.destination = destination;
    // Each new picture, field instruction or \pn starts its collected data afresh.
    if (destination == Destination::Picture) picture_ = {};
    if (destination == Destination::FieldInstruction) fieldInstruction_.clear();
    if (destination == Destination::ParagraphNumbering) numberingStyle_ = ListStyle::None;
    // \fldrslt gives the pending link to its group, so the result's text becomes link runs;
    // formatChanged_ makes the next character start a run carrying it.
    if (word == "fldrslt") {
      state.link = pendingLink_;
      formatChanged_ = true;
    }
  }

  bool DocumentWord(std::string_view word, std::optional<long long> parameter) {
    if (word == "ansicpg") {
      // DecodeCodePageByte gives only 28591 its own mapping; every other number, including the
      // 1252 used when no number is given, decodes as Windows-1252.
      codePage_ = Clamp(parameter.value_or(1252), 0, 65535);
    } else if (word == "ansi") {
      codePage_ = 1252;
    } else if (word == "deff") {
      defaultFont_ = Clamp(parameter.value_or(0), 0, std::numeric_limits<int>::max());
    } else if (word == "field") {
      pendingLink_.clear();
    } else if (word == "u") {
      long long value = parameter.value_or(0);
      if (value < 0) value += 65536;
      Character(static_cast<char16_t>(std::clamp<long long>(value, 0, 0xFFFF)));
      skipCount_ = State().unicodeSkip;
    } else if (word == "uc") {
      State().unicodeSkip = Clamp(parameter.value_or(1), 0, 16);
    } else if (IsParagraphWord(word)) {
      EndParagraph(true);
    } else if (auto symbol = SymbolWord(word)) {
      Character(*symbol);
    } else {
      return false;
    }
    return true;
  }

  bool CharacterWord(std::string_view word, std::optional<long long> parameter) {
    GroupState& s = State();
    // A toggle word without a number turns on, and a 0 turns it off, e.g. \b0.
    const bool on = parameter.value_or(1) != 0;
    if (word == "plain") {
      // \plain resets character formatting to the defaults of a new GroupState, but keeps the link
      // and the destination.
      s.fontNumber = -1;
      s.halfPoints = 24;
      s.bold = s.italic = s.underline = s.strikeOut = false;
      s.vertical = VerticalAlign::Normal;
      s.foreground = s.background = 0;
    } else if (word == "f") {
      s.fontNumber = Clamp(parameter.value_or(0), 0, std::numeric_limits<int>::max());
    } else if (word == "fs") {
      // Sizes are clamped to 2..3276 half-points, that is 1 to 1638 points.
      s.halfPoints = Clamp(parameter.value_or(24), 2, kMaxHalfPoints);
    } else if (word == "b") {
      s.bold = on;
    } else if (word == "i") {
      s.italic = on;
    } else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" ||
               word == "uldash" || word == "ulth" || word == "ulwave") {
      s.underline = on;
    } else if (word == "ulnone") {
      s.underline = false;
    } else if (word == "strike" || word == "striked") {
      s.strikeOut = on;
    } else if (word == "super") {
      s.vertical = VerticalAlign::Superscript;
    } else if (word == "sub") {
      s.vertical = VerticalAlign::Subscript;
    } else if (word == "nosupersub") {
      s.vertical = VerticalAlign::Normal;
    } else if (word == "cf") {
      s.foreground = Clamp(parameter.value_or(0), 0, std::numeric_limits<int>::max());
    } else if (word == "cb" || word == "highlight" || word == "chcbpat") {
      s.background = Clamp(parameter.value_or(0), 0, std::numeric_limits<int>::max());
    } else {
      return false;
    }
    // Any recognised character word makes the next character recompute its format.
    formatChanged_ = true;
    return true;
  }

  void ParagraphWord(std::string_view word, std::optional<long long> parameter) {
    GroupState& s = State();
    ParagraphFormat& p = s.paragraph;
    // Indents are clamped to plus or minus kMaxTwips.
    const int value = Clamp(parameter.value_or(0), -kMaxTwips, kMaxTwips);
    // \pard also clears the list override, so the paragraph is no longer a new-style list item.
    if (word == "pard") {
      p = {};
      s.listOverride = 0;
    } else if (word == "ql") {
      p.alignment = Alignment::Left;
    } else if (word == "qc") {
      p.alignment = Alignment::Centre;
    } else if (word == "qr") {
      p.alignment = Alignment::Right;
    } else if (word == "qj") {
      p.alignment = Alignment::Justify;
    } else if (word == "li") {
      p.leftIndentTwips = value;
    } else if (word == "fi") {
      p.firstLineIndentTwips = value;
    } else if (word == "ls") {
      s.listOverride = Clamp(parameter.value_or(0), 0, std::numeric_limits<int>::max());
    } else if (word == "ilvl") {
      // Levels are clamped to 0..8, the nine levels a list definition can keep.
      p.listLevel = Clamp(parameter.value_or(0), 0, 8);
    }
  }

  void ColourWord(std::string_view word, long long value) {
    // Components outside 0..255 are clamped. Any one component word marks the entry as set, and
    // the components not given stay 0.
    const auto component = static_cast<std::uint8_t>(std::clamp<long long>(value, 0, 255));
    if (word == "red")
      colour_.red = component;
    else if (word == "green")
      colour_.green = component;
    else if (word == "blue")
      colour_.blue = component;
    else
      return;
    colourSet_ = true;
  }

  void PictureWord(std::string_view word, long long value) {
    // Goals are clamped to 0..kMaxTwips, and scales, as percentages, to 1..1000.
    const int twips = Clamp(value, 0, kMaxTwips);
    if (word == "pngblip")
      picture_.kind = Picture::Kind::Png;
    else if (word == "jpegblip")
      picture_.kind = Picture::Kind::Jpeg;
    else if (word == "picwgoal")
      picture_.widthGoal = twips;
    else if (word == "pichgoal")
      picture_.heightGoal = twips;
    else if (word == "picscalex")
      picture_.scaleX = Clamp(value, 1, 1000);
    else if (word == "picscaley")
      picture_.scaleY = Clamp(value, 1, 1000);
  }

  // Characters that are not hex digits, such as line breaks inside the data, are ignored, and
  // digits pair up across them.
  void PictureNibble(char c) {
    if (!picture_.kind) return;
    const int nibble = HexValue(c);
    if (nibble < 0) return;
    if (picture_.pendingNibble < 0) {
      picture_.pendingNibble = nibble;
      return;
    }
    picture_.data.push_back(static_cast<std::uint8_t>(picture_.pendingNibble * 16 + nibble));
    picture_.pendingNibble = -1;
  }

  // A picture of unknown kind or with no data is dropped. Size example: \picwgoal2880 with
  // \picscalex50 gives 2880 * 50 / 100 = 1440 twips. The picture reaches the document only when
  // the group it closes into is in Text.
  void CommitPicture() {
    if (!picture_.kind || picture_.data.empty()) return;
    Picture picture;
    picture.kind = *picture_.kind;
    picture.data = std::move(picture_.data);
    picture.widthTwips = Clamp(1LL * picture_.widthGoal * picture_.scaleX / 100, 0, kMaxTwips);
    picture.heightTwips = Clamp(1LL * picture_.heightGoal * picture_.scaleY / 100, 0, kMaxTwips);
    picture_ = {};
    if (State().destination != Destination::Text) return;
    CountElement();
    document_.pictures.push_back(std::move(picture));
    Run run;
    run.format = CurrentFormat();
    // The run refers to the picture by its index in document_.pictures.
    run.picture = document_.pictures.size() - 1;
    paragraph_.runs.push_back(std::move(run));
    formatChanged_ = true; // the next text starts a run of its own
  }

  void ListTableWord(std::string_view word, long long value) {
    // Words before the first \list have nothing to attach to and are ignored. \levelnfc sets the
    // format of the most recent level only.
    if (word == "list") {
      lists_.emplace_back();
    } else if (lists_.empty()) {
      return;
    } else if (word == "listlevel") {
      if (lists_.back().levelFormats.size() < 9) lists_.back().levelFormats.push_back(0);
    } else if (word == "listid") {
      lists_.back().id =
          Clamp(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    } else if ((word == "levelnfc" || word == "levelnfcn") && !lists_.back().levelFormats.empty()) {
      lists_.back().levelFormats.back() = Clamp(value, 0, 255);
    }
  }

  void ListOverrideWord(std::string_view word, long long value) {
    // Words before the first \listoverride are ignored; later words fill the most recent entry.
    if (word == "listoverride") {
      overrides_.emplace_back();
    } else if (overrides_.empty()) {
      return;
    } else if (word == "listid") {
      overrides_.back().listId =
          Clamp(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    } else if (word == "ls") {
      overrides_.back().number = Clamp(value, 0, std::numeric_limits<int>::max());
    }
  }

  // The list style of a paragraph with \ls (new-style lists).
  ListStyle OverrideStyle(int number, int level) const {
    // Finds the override with this \ls number, then the definition with its list id, clamping the
    // level to the last defined one. Example: formats {0, 23} at level 5 give 23, a bullet. With
    // no matching override or definition the paragraph becomes a bullet list; a definition with no
    // levels gives decimal.
    for (const ListOverride& o : overrides_) {
      if (o.number != number) continue;
      for (const ListDefinition& list : lists_) {
        if (list.id != o.listId) continue;
        if (list.levelFormats.empty()) return ListStyle::Decimal;
        const int format =
            list.levelFormats[std::min<std::size_t>(level, list.levelFormats.size() - 1)];
        if (format == 255) return ListStyle::None;
        return format == 23 ? ListStyle::Bullet : ListStyle::Decimal;
      }
    }
    return ListStyle::Bullet;
  }

  // A character of a font's name, or of its alternative inside \falt.
  void FontNameChar(char16_t c) {
    const bool alternative = State().destination == Destination::FontAlternative;
    // ';' ends a font entry. Inside \falt it only ends the alternative, and the entry is committed
    // by the main name's ';', a later \f or the table's close.
    if (c == u';') {
      if (!alternative) CommitFontName();
      return;
    }
    std::string& name = alternative ? pendingFont_.alternative : pendingFont_.name;
    // A name stops growing at kMaxFontNameLength bytes, and control characters are dropped.
    if (name.size() < kMaxFontNameLength && c >= 0x20) AppendUtf8(name, c);
  }

  static std::string Trimmed(const std::string& text) {
    // Only spaces are trimmed, not tabs.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
  }

  void CommitFontName() {
    // An entry with no number yet (currentFont_ -1) or an empty name is dropped. A later entry
    // with the same number replaces the earlier one.
    FontDefinition font = std::exchange(pendingFont_, {});
    font.name = Trimmed(font.name);
    font.alternative = Trimmed(font.alternative);
    if (currentFont_ >= 0 && !font.name.empty()) fonts_[currentFont_] = std::move(font);
  }

  CharFormat CurrentFormat() const {
    const GroupState& s = stack_.back();
    CharFormat f;
    // The font falls back to \deff when the group set no \f, and an unknown number leaves the name
    // empty. Example: \fs21 gives 10.5 points.
    const int font = s.fontNumber >= 0 ? s.fontNumber : defaultFont_;
    if (auto found = fonts_.find(font); found != fonts_.end()) {
      f.fontName = found->second.name;
      f.fontAlternative = found->second.alternative;
      f.fixedPitch = found->second.fixedPitch;
    }
    f.pointSize = s.halfPoints / 2.0;
    f.bold = s.bold;
    f.italic = s.italic;
    f.underline = s.underline;
    f.strikeOut = s.strikeOut;
    f.vertical = s.vertical;
    f.foreground = ColourAt(s.foreground);
    f.background = ColourAt(s.background);
    f.link = s.link;
    return f;
  }

  std::optional<Rgb> ColourAt(int index) const {
    // Index 0 and indices past the table are automatic, returned empty.
    if (index <= 0 || static_cast<std::size_t>(index) >= colours_.size()) return std::nullopt;
    return colours_[index];
  }

  void Character(char16_t c) {
    // Control characters, and the characters a text document keeps for its own structure
    // (frame marks, the object of a picture), are not text.
    if ((c < 0x20 && c != u'\t') || c == 0xFDD0 || c == 0xFDD1 || c == 0xFFFC) return;
    if (State().destination == Destination::FieldInstruction) {
      if (fieldInstruction_.size() < kMaxFieldInstructionLength) AppendUtf8(fieldInstruction_, c);
      return;
    }
    if (State().destination != Destination::Text) return;
    // A new run starts for the first text of a paragraph, after a picture, or when the recomputed
    // format really differs. Otherwise the character extends the last run, so runs split only at
    // real format changes.
    if (formatChanged_ || paragraph_.runs.empty() || paragraph_.runs.back().picture) {
      CharFormat format = CurrentFormat();
      formatChanged_ = false;
      if (paragraph_.runs.empty() || paragraph_.runs.back().picture ||
          !(paragraph_.runs.back().format == format)) {
        CountElement();
        paragraph_.runs.push_back(Run{{}, std::move(format), std::nullopt});
      }
    }
    paragraph_.runs.back().text += c;
  }

  void EndParagraph(bool explicitEnd) {
    // explicitEnd is true for \par and its kin, which keep even an empty paragraph; ParseAll
    // passes false at the end. The paragraph takes the group state current at its end, so a \qc
    // placed after the text but before \par still applies to it.
    if (!explicitEnd && paragraph_.runs.empty()) return;
    CountElement();
    if (!stack_.empty()) {
      const GroupState& s = State();
      paragraph_.format = s.paragraph;
      // A new-style \ls overrides any style set by \pn.
      if (s.listOverride > 0) {
        paragraph_.format.list = OverrideStyle(s.listOverride, s.paragraph.listLevel);
        paragraph_.format.listId = s.listOverride;
      }
    }
    document_.paragraphs.push_back(std::move(paragraph_));
    paragraph_ = {};
    formatChanged_ = true;
  }

  void CountElement() {
    // Paragraphs and runs count together; passing kMaxRtfRuns aborts the whole parse.
    if (++elements_ > kMaxRtfRuns) throw RtfError("The file has too many paragraphs and runs");
  }

  std::string_view in_;
  std::size_t pos_ = 0;
  bool finished_ = false;
  std::vector<GroupState> stack_;
  int skipCount_ = 0;
  // Set whenever formatting or the link may have changed; Character then compares the format
  // before extending a run.
  bool formatChanged_ = true;
  std::size_t elements_ = 0;

  int codePage_ = 1252;
  int defaultFont_ = 0;
  std::map<int, FontDefinition> fonts_;
  // The \f number of the font entry being read; -1 until the first \f in the table.
  int currentFont_ = -1;
  FontDefinition pendingFont_; // the entry of the font table being read
  // One entry per ';' of the colour table, in order, indexed by the \cf and \cb values.
  std::vector<std::optional<Rgb>> colours_;
  Rgb colour_;
  bool colourSet_ = false;
  std::vector<ListDefinition> lists_;
  std::vector<ListOverride> overrides_;
  // The style gathered inside the current \pn group, given to the paragraph when the group closes.
  ListStyle numberingStyle_ = ListStyle::None;
  PictureInProgress picture_;
  std::string fieldInstruction_;
  // The hyperlink target of the last field's instruction, waiting for its \fldrslt; \field clears
  // it.
  std::string pendingLink_;

  Paragraph paragraph_;
  Document document_;
};

} // namespace

char16_t DecodeCodePageByte(std::uint8_t byte, int codePage) {
  // Code page 28591 maps each byte to the code point of the same value; every other code page goes
  // through Windows1252Character.
  if (codePage == 28591) return byte;
  return static_cast<char16_t>(Windows1252Character(byte));
}

Document Parse(std::string_view bytes) {
  // Throws RtfError when the input is too large, lacks the "{\rtf" header, nests too deeply or has
  // too many paragraphs and runs.
  return Parser(bytes).ParseAll();
}

} // namespace plexwarp::rtf
