// The tools' answers: the smallest completion or "no solution", the count to two, the rating,
// the canonical form.
#include "tool_lines.h"

#include "api/canon_problem.h"
#include "tessarin/tessarin.h"
#include "text/canon_tool.h"
#include "text/generate_tool.h"
#include "text/solve_tool.h"

namespace tessarin::python {

ToolMode tool_mode(std::string_view name) {
    if (name == "solve") return ToolMode::kSolve;
    if (name == "count") return ToolMode::kCount;
    if (name == "rate") return ToolMode::kRate;
    if (name == "canon") return ToolMode::kCanon;
    // Names must match exactly, case included.
    throw Error("unknown mode '" + std::string(name) + "' (solve, count, rate, canon)");
}

std::string_view tool_program(ToolMode mode) {
    switch (mode) {
        case ToolMode::kRate:
            return text::kGenerateProgram;
        case ToolMode::kCanon:
            return text::kCanonProgram;
        // Solve and count share one program, so both land here.
        default:
            return text::kSolveProgram;
    }
}

ToolCheck tool_check(ToolMode mode) {
    if (mode == ToolMode::kCanon) return api::canon_problem;
    // An empty function, which PuzzleReader tests for and skips.
    return {};
}

// Adds to what out already holds. The answer is computed before it is appended, so out is
// unchanged when the library call throws.
void append_tool_line(ToolMode mode, std::string_view puzzle, std::string& out) {
    switch (mode) {
        case ToolMode::kSolve: {
            const std::string completion = solve(puzzle);
            // An empty completion means there is none, and the tool's text takes its place.
            out += completion.empty() ? std::string(text::kNoSolution) : completion;
            break;
        }
        case ToolMode::kCount:
            // Stops at two, so the line is 0, 1 or 2, and 2 stands for two or more.
            out += std::to_string(count(puzzle, 2));
            break;
        case ToolMode::kRate:
            out += rate(puzzle).line;
            break;
        case ToolMode::kCanon:
            out += canon(puzzle);
            break;
    }
    out += '\n';
}

}  // namespace tessarin::python
