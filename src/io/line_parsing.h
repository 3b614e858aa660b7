#pragma once
// The small line-parsing routines that every reader shares.
#include <string>
#include <string_view>
#include <vector>

#include "core/work_pump.h"

namespace plexwarp {

class TextFile;

enum class ParamLineKind {
  Param,    // KEYWORD=value
  Blank,    // empty, or only blanks and control characters
  NoEquals, // anything else without "="
};

// Splits a parameter line: the keyword is everything before the first "=", upper-cased but not
// trimmed; value 1 is the first word of the trimmed rest, value 2 the remainder, trimmed (at most
// 999 characters). Lines that are not parameter lines leave keyword as it was and empty values.
ParamLineKind SplitParamLine(std::string_view line, std::string& keyword, std::string& value1,
                             std::string& value2);
// What a non-blank line without "=" where a keyword is expected fails with.
inline constexpr const char* kNoEqualsMessage = "Error in input file, \"=\" not found";

// Reads the next parameter line, passing over blank lines; false at the end of the file. A
// non-blank line without "=" ends the read with kNoEqualsMessage: taking it for the previous
// keyword with empty values would change what was read before it.
bool ReadParamLine(TextFile& file, std::string& keyword, std::string& value1, std::string& value2);

// -1 for empty text, else the signed integer; raises "Error in file,\n\"text\" not a valid
// integer".
int ParamInt(std::string_view text);

// Trims, turns control characters into blanks, replaces each pair of blanks by one (one pass).
std::string CleanLine(std::string_view line);
// Tokens of CleanLine(line). With the blank as delimiter, runs of blanks separate tokens; a token
// that starts with a double quote runs to the closing quote ("" inside stands for one quote).
int SplitLine(std::string_view line, char delimiter, std::vector<std::string>& tokens);
int CountLineTokens(std::string_view line);
// Blank-separated tokens of a line as views into it, without allocating, for the hot readers.
// Gives the same tokens as SplitLine with the blank as delimiter when the line has no quotes.
int SplitViews(std::string_view line, std::vector<std::string_view>& tokens);

// Trims line (in place) and counts its blank-separated words; tabs are not separators.
int CountParamTokens(std::string& line);
// The k-th blank-separated word of the trimmed line; warns "Too few tokens in input parameter
// line" through the pump and returns empty text when the line has fewer words.
std::string ParamToken(std::string_view line, int k, const WorkPump& pump);

// Trims characters up to the blank (control characters included) from both ends.
std::string_view TrimView(std::string_view s);

} // namespace plexwarp
