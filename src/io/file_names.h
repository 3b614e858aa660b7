#pragma once
// The parts of a file name that the writers and the dispatch by extension look at.
#include <string>
#include <string_view>

namespace plexwarp {

std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);

// The file name without its folder.
std::string FileNameOnly(std::string_view fileName);
// The extension with its period, upper-cased (".TBL"); empty when the name has none.
std::string UpperExtension(std::string_view fileName);

// The reader a data or reference file needs, by its extension in any letter case: landmark
// files are ".LMK" or ".TPS" (the digitising tools' name for the same layout), matrices ".TBL"
// or ".NTS".
enum class InputFileKind { Unknown, Lmk, Tbl };
InputFileKind InputFileKindOf(std::string_view fileName);

// The configuration writers' layouts are ".LMK", ".TBL" and ".M"; any other (upper-case)
// extension raises "Unknown file type: " + extension + " (must be LMK, TBL, or M".
void RequireConfigurationExtension(const std::string& extension);

} // namespace plexwarp
