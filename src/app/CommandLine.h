#pragma once

#include "app/RunOptions.h"

#include <optional>
#include <ostream>

namespace hf {

// Reads the holdfast command line into `options` (which holds the defaults). Returns the
// exit code when the process is to end at once: 0 after the help text on `out`, 2 after
// one line on `err` that names the bad flag. Nothing when the run goes ahead.
std::optional<int> ParseCommandLine(int argc, const char* const* argv, RunOptions& options, std::ostream& out,
                                    std::ostream& err);

} // namespace hf
