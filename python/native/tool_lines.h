// What the command-line tools write for a puzzle, for the cluster runner: one mode of
// tessarin-solve, tessarin-generate --rate or tessarin-canon, through the library's public
// functions.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "grid/formats.h"

namespace tessarin::python {

enum class ToolMode { kSolve, kCount, kRate, kCanon };

// The mode named "solve", "count", "rate" or "canon"; throws tessarin::Error for another name.
ToolMode tool_mode(std::string_view name);

// The program whose messages a mode's run writes.
std::string_view tool_program(ToolMode mode);

// The tool's check of each puzzle as it is read: the problem that makes the puzzle malformed
// for the mode's tool, or nothing. Empty for the modes that read every puzzle.
using ToolCheck = std::function<std::optional<std::string>(const ReadPuzzle& puzzle)>;
ToolCheck tool_check(ToolMode mode);

// Appends the tool's line for the puzzle, newline included.
void append_tool_line(ToolMode mode, std::string_view puzzle, std::string& out);

}  // namespace tessarin::python
