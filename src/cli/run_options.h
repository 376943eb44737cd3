// The options every tool that answers puzzles takes the same way, with their rules for the
// option parser: --keep-going and --format text|json.
#pragma once

#include <optional>
#include <string>

#include "cli/options.h"
#include "cli/puzzle_run.h"

namespace tessarin::cli {

inline constexpr OptionRule kKeepGoingRule{"keep-going"};
inline constexpr OptionRule kFormatRule{"format", 0, true};

// Takes --keep-going or --format into the settings; any other option is left alone. Returns
// the problem with a bad value.
std::optional<std::string> take_run_option(const GivenOption& given, RunSettings& settings);

}  // namespace tessarin::cli
