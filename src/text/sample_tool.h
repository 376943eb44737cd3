// The fixed texts of tessarin-sample.
#pragma once

#include <string_view>

namespace tessarin::text {

// Names tessarin-sample and holds its usage text, in which the defaults, 10000 lines and seed 1,
// and the range of 8 to 24 cells are written by hand.
inline constexpr std::string_view kSampleProgram = "tessarin-sample";

inline constexpr std::string_view kSampleUsage =
    "Usage: tessarin-sample [COUNT [SEED]]\n"
    "Writes COUNT puzzle lines (default 10000), each with several completions: 8 to 24\n"
    "cells kept from a random full grid. The same SEED (default 1) gives the same lines.\n"
    "\n"
    "  -h, --help   show this text\n";

}  // namespace tessarin::text
