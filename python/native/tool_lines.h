// What the command-line tools write for a puzzle, for the cluster runner: one mode of
// tessarin-solve or tessarin-generate --rate, through the library's public functions.
#pragma once

#include <string>
#include <string_view>

namespace tessarin::python {

enum class ToolMode { kSolve, kCount, kRate };

// The mode named "solve", "count" or "rate"; throws tessarin::Error for another name.
ToolMode tool_mode(std::string_view name);

// The program whose messages a mode's run writes.
std::string_view tool_program(ToolMode mode);

// Appends the tool's line for the puzzle, newline included.
void append_tool_line(ToolMode mode, std::string_view puzzle, std::string& out);

}  // namespace tessarin::python
