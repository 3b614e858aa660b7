// The landmark reader on arbitrary bytes, in data-set and in reference mode. Failures must be
// ElmkException; a data set that failed must come back empty.
#include <cstdlib>

#include "core/exception.h"
#include "fuzz_support.h"
#include "io/lmk_reader.h"

using namespace plexwarp;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::SilenceWarnings();
  {
    TextFile file = fuzz::FileOf(data, size);
    TdataList list;
    bool ok = false;
    try {
      ok = ReadLmkFile(file, list, plexwarp::WorkPump::None());
    } catch (const ElmkException&) {
    }
    if (!ok && list.Count() != 0) std::abort();
  }
  {
    TextFile file = fuzz::FileOf(data, size);
    std::unique_ptr<TSpecimen> reference;
    try {
      ReadLmkFile(file, reference, plexwarp::WorkPump::None());
    } catch (const ElmkException&) {
    }
  }
  return 0;
}
