#pragma once
// The landmark file reader (LMK format).
#include <memory>

#include "core/data_list.h"
#include "core/specimen.h"
#include "core/work_pump.h"
#include "io/text_file.h"

namespace plexwarp {

// Data-set mode: appends every specimen of the file to `data` (which should arrive empty).
// Returns false on a silent failure (a count field that is empty or -1, a RADII header without
// four fields); raises ElmkException with the reason otherwise. After any failure `data` is empty.
// The pump is pumped at every 2-D specimen and hears the warnings of parameter lines with too
// few tokens.
bool ReadLmkFile(TextFile& file, TdataList& data, const WorkPump& pump);

// Reference mode: reads the first specimen only, with the identifier "Ref" (2-D). Succeeds
// without a configuration when the file holds none.
bool ReadLmkFile(TextFile& file, std::unique_ptr<TSpecimen>& reference, const WorkPump& pump);

} // namespace plexwarp
