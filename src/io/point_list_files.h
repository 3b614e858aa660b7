#pragma once
// The files of point lists, fixed notation always with "." whatever the decimal character.
#include <string>

#include "core/point_lists.h"

namespace plexwarp {

// ".LMK", ".TBL" or ".M" (any letter case); any other extension raises "Unknown file type: ..."
// before the disk is touched. The comment is the LMK identifier or the TBL comment line.
void SavePoints(const Txy& points, const std::string& fileName, const std::string& comment);
// ".LMK" writes the LMK layout (LM3=), every other extension the TBL layout.
void SavePoints(const Txyz& points, const std::string& fileName, const std::string& comment);
// ".LMK" writes the LMK layout, every other extension the TBL layout.
void SavePoints(const Tixy& points, const std::string& fileName, const std::string& comment);

} // namespace plexwarp
