#include "io/data_files.h"

#include "core/exception.h"
#include "io/file_names.h"
#include "io/lmk_reader.h"
#include "io/tbl_coordinates.h"
#include "io/text_file.h"

namespace plexwarp {

bool ReadDataFile(const std::string& fileName, std::unique_ptr<TdataList>& rawData, int& nLandmarks,
                  int& nSpecimens, const WorkPump& pump,
                  const std::function<void(double)>& progress) {
  const InputFileKind kind = InputFileKindOf(fileName);
  if (kind == InputFileKind::Unknown)
    throw ElmkException("Unknown file extension: " + UpperExtension(fileName) +
                        " (must be LMK, TBL, TPS, or NTS)");
  TextFile file = TextFile::Open(fileName);
  if (progress) file.WatchProgress(progress);
  // The new data set replaces the previous one only when it was read completely.
  auto data = std::make_unique<TdataList>();
  const bool ok = kind == InputFileKind::Lmk ? ReadLmkFile(file, *data, pump)
                                             : ReadTblCoordinates(file, *data, pump);
  if (!ok) return false;
  nLandmarks = data->Count() > 0 ? (*data)[0].nLM() : 0;
  nSpecimens = data->Count();
  rawData = std::move(data);
  return true;
}

bool ReadReferenceFile(const std::string& fileName, std::unique_ptr<TSpecimen>& reference,
                       int& nLandmarks, const WorkPump& pump) {
  const InputFileKind kind = InputFileKindOf(fileName);
  if (kind == InputFileKind::Unknown)
    throw ElmkException("Unknown file extension: " + UpperExtension(fileName));
  TextFile file = TextFile::Open(fileName);
  std::unique_ptr<TSpecimen> configuration;
  const bool ok = kind == InputFileKind::Lmk ? ReadLmkFile(file, configuration, pump)
                                             : ReadTblCoordinates(file, configuration, pump);
  // A landmark file's empty count field ends the read without a message, as for data files;
  // a file that simply holds no configuration is an error the user must see.
  if (!ok && kind == InputFileKind::Lmk) return false;
  if (!configuration)
    throw ElmkException("The reference file " + fileName + " holds no configuration");
  nLandmarks = configuration->nLM();
  reference = std::move(configuration);
  return true;
}

} // namespace plexwarp
