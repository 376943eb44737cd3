// The tools' answers: the smallest completion or "no solution", the count to two, the rating.
#include "tool_lines.h"

#include "tessarin/tessarin.h"
#include "text/generate_tool.h"
#include "text/solve_tool.h"

namespace tessarin::python {

ToolMode tool_mode(std::string_view name) {
    if (name == "solve") return ToolMode::kSolve;
    if (name == "count") return ToolMode::kCount;
    if (name == "rate") return ToolMode::kRate;
    throw Error("unknown mode '" + std::string(name) + "' (solve, count, rate)");
}

std::string_view tool_program(ToolMode mode) {
    return mode == ToolMode::kRate ? text::kGenerateProgram : text::kSolveProgram;
}

void append_tool_line(ToolMode mode, std::string_view puzzle, std::string& out) {
    switch (mode) {
        case ToolMode::kSolve: {
            const std::string completion = solve(puzzle);
            out += completion.empty() ? std::string(text::kNoSolution) : completion;
            break;
        }
        case ToolMode::kCount:
            out += std::to_string(count(puzzle, 2));
            break;
        case ToolMode::kRate:
            out += rate(puzzle).line;
            break;
    }
    out += '\n';
}

}  // namespace tessarin::python
