// The number parsers with both decimal characters: they never raise anything but
// ElmkException, agree with each other and give only finite values.
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "core/exception.h"
#include "core/number_format.h"
#include "fuzz_support.h"

using namespace plexwarp;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const char decimal : {'.', ','}) {
    SetDecimalChar(decimal);
    double v = 0;
    const bool ok = TryParseDouble(text, v);
    if (ok && !std::isfinite(v)) std::abort();
    try {
      const double w = ParseDouble(text);
      if (!ok || !(w == v)) std::abort();
    } catch (const ElmkException&) {
      if (ok) std::abort();
    }
    std::int32_t n = 0;
    // Real numbers are refused beyond 400 characters (blanks around them aside); integers
    // with hundreds of leading zeros are not.
    if (TryParseInt(text, n) && size <= 400) {
      double asDouble = 0;
      if (!TryParseDouble(text, asDouble) || asDouble != n) std::abort();
    }
    if (ok) {
      try {
        (void)RoundToInt32(v);
      } catch (const ElmkException&) {
      }
    }
  }
  SetDecimalChar('.');
  return 0;
}
