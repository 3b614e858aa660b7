#pragma once
// The small integer matrices of the link file (pairs of landmarks, 2 columns, label "Links")
// and of the sliders file (before, sliding, after; 3 columns, label "Sliders").
#include <memory>
#include <string>

#include "core/matrix.h"
#include "core/work_pump.h"
#include "io/text_file.h"

namespace plexwarp {

// Reads a TBL matrix of type 1 with `expectedColumns` columns and no missing values into a
// Rectangular matrix with the comment label + " matrix"; the values are rounded to integers.
// The numbers always use "." as decimal point, whatever the program's decimal character.
// Returns false for an empty file; raises ElmkException otherwise. After any failure `matrix`
// is absent. A header with too few fields is warned about through the pump.
bool ReadLinkMatrix(TextFile& file, std::unique_ptr<Tmatrix>& matrix, const std::string& label,
                    int expectedColumns, const WorkPump& pump);

} // namespace plexwarp
