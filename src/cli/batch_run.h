#pragma once
// The batch analysis: load -> consensus -> partial warps -> relative warps, the report on an
// output stream and, with --out, every result file.
#include <iosfwd>

#include "cli/cli_options.h"

namespace plexwarp::cli {

// Runs the analysis the options describe. Returns the exit status: 0 success, 1 when the
// analysis or a file failed (the message is on err).
int RunBatch(const CliOptions& options, std::ostream& out, std::ostream& err, bool showProgress);

} // namespace plexwarp::cli
