#pragma once
// Opening a data or reference file and choosing its reader by the extension.
#include <functional>
#include <memory>
#include <string>

#include "core/data_list.h"
#include "core/specimen.h"
#include "core/work_pump.h"

namespace plexwarp {

// Reads a data set: ".LMK" and ".TPS" through the landmark reader, ".TBL" and ".NTS" through the
// coordinate reader (any letter case).
// On success rawData holds the new data set, nLandmarks the landmarks of its first specimen (0
// when there is none) and nSpecimens its size. A failed read (false, or an ElmkException with
// the reason) leaves rawData and both counts as they were. `progress`, when given, hears the share
// of the file read so far (0..1) about a hundred times. The readers pump the pump and pass their
// warnings to it.
bool ReadDataFile(const std::string& fileName, std::unique_ptr<TdataList>& rawData, int& nLandmarks,
                  int& nSpecimens, const WorkPump& pump,
                  const std::function<void(double)>& progress = {});

// Reads one configuration the same way. A file without a configuration raises ElmkException;
// a failed read leaves reference and nLandmarks as they were.
bool ReadReferenceFile(const std::string& fileName, std::unique_ptr<TSpecimen>& reference,
                       int& nLandmarks, const WorkPump& pump);

} // namespace plexwarp
