#pragma once
// The layout shared by the Matlab scripts: the first row follows the opening text directly,
// every row but the last ends the line, and "];" closes the last row on its own line.
#include <string_view>

#include "io/safe_file_writer.h"

namespace plexwarp {

template <class RowText>
void WriteMatlabRows(SafeFileWriter& out, std::string_view opening, int count, RowText row) {
  out.Write(opening);
  for (int k = 1; k <= count; ++k) {
    out.Write(row(k));
    if (k < count) out.WriteLine();
  }
  out.WriteLine("];");
}

} // namespace plexwarp
