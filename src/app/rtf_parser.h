#pragma once
// Reads rich-text (RTF) files into a plain model of paragraphs, runs and pictures. It knows no Qt:
// the report window turns the model into its text document (rtf_reader.h).
//
// The file comes from outside, so the parser trusts nothing: it walks the bytes once with an
// explicit group stack (no recursion), rejects files that nest deeper than kMaxRtfDepth or that
// would make more runs than kMaxRtfRuns, and skips every destination it does not know instead of
// showing its contents as text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace plexwarp::rtf {

constexpr int kMaxRtfDepth = 512;
constexpr std::size_t kMaxRtfRuns = 1'000'000;
constexpr std::size_t kMaxRtfBytes = 256u * 1024 * 1024;

// The file is not rich text, or it is beyond the limits above.
class RtfError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct Rgb {
  std::uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const Rgb&) const = default;
};

enum class VerticalAlign { Normal, Superscript, Subscript };
enum class Alignment { Left, Centre, Right, Justify };
enum class ListStyle { None, Bullet, Decimal };

struct CharFormat {
  std::string fontName;        // empty: the document's default font
  std::string fontAlternative; // the face to use when fontName is missing, empty for none
  bool fixedPitch = false;     // the font table says the font is fixed-pitch
  double pointSize = 12;       // \fs is in half points; 12 is the reader's default
  bool bold = false, italic = false, underline = false, strikeOut = false;
  VerticalAlign vertical = VerticalAlign::Normal;
  std::optional<Rgb> foreground; // none: automatic (black)
  std::optional<Rgb> background; // none: no background
  std::string link;              // target of a HYPERLINK field, empty when none
  bool operator==(const CharFormat&) const = default;
};

struct ParagraphFormat {
  Alignment alignment = Alignment::Left;
  int leftIndentTwips = 0;
  int firstLineIndentTwips = 0;
  ListStyle list = ListStyle::None;
  int listId = 0; // paragraphs of one list share it
  int listLevel = 0;
  bool operator==(const ParagraphFormat&) const = default;
};

struct Picture {
  enum class Kind { Png, Jpeg };
  Kind kind = Kind::Png;
  std::vector<std::uint8_t> data;
  int widthTwips = 0, heightTwips = 0; // the shown size, 0 when the file gives none
};

// A run is text in one format, or one picture (picture index set, text empty).
struct Run {
  std::u16string text;
  CharFormat format;
  std::optional<std::size_t> picture;
};

struct Paragraph {
  ParagraphFormat format;
  std::vector<Run> runs;
};

struct Document {
  std::vector<Paragraph> paragraphs;
  std::vector<Picture> pictures;
};

// Parses an RTF file. Raises RtfError when the bytes do not start an RTF group ("{\rtf") or go
// beyond the limits. Unknown control words are ignored; unknown destinations are skipped.
Document Parse(std::string_view bytes);

// The Unicode character of a byte in the Windows code page (1252 for every page but 28591,
// ISO Latin-1); control bytes stay themselves.
char16_t DecodeCodePageByte(std::uint8_t byte, int codePage);

} // namespace plexwarp::rtf
