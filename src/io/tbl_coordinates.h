#pragma once
// Landmark coordinates from a TBL matrix: one specimen per row, the coordinates of each
// landmark in consecutive columns (DIM= of them, 2 when the header does not say).
#include <memory>

#include "core/data_list.h"
#include "core/specimen.h"
#include "core/work_pump.h"
#include "io/text_file.h"

namespace plexwarp {

// Data-set mode: every row becomes a specimen appended to `data`; AnyImages becomes false.
// Returns true when at least one row was converted; raises ElmkException with the reason.
// The pump is pumped as the rows are read.
bool ReadTblCoordinates(TextFile& file, TdataList& data, const WorkPump& pump);

// Reference mode: only the first row is converted. Returns false (and no reference) when the
// matrix has no rows.
bool ReadTblCoordinates(TextFile& file, std::unique_ptr<TSpecimen>& reference,
                        const WorkPump& pump);

} // namespace plexwarp
