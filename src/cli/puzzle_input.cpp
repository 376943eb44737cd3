// Puzzle lines from a line reader; a line cut for its length is judged by what was kept.
#include "cli/puzzle_input.h"

#include "grid/puzzle_line.h"

namespace tessarin::cli {

Next next_puzzle(LineReader& reader, Grid& grid, std::string& problem) {
    std::string_view line;
    while (reader.next(line)) {
        const ParsedLine parsed = parse_puzzle_line(line, grid);
        if (parsed.kind == LineKind::kSkipped) continue;
        if (reader.cut()) {
            // A long comment is still a comment; otherwise the first bad character is named
            // when it lies in the part kept, and the length when none does.
            if (parsed.kind == LineKind::kMalformed && parsed.problem.starts_with("bad")) {
                problem = parsed.problem;
            } else {
                problem = "wrong length: more than " + std::to_string(kLongestKept) + " cells, " +
                          std::to_string(kCells) + " expected";
            }
            return Next::kMalformed;
        }
        if (parsed.kind == LineKind::kMalformed) {
            problem = parsed.problem;
            return Next::kMalformed;
        }
        return Next::kPuzzle;
    }
    return Next::kEnd;
}

}  // namespace tessarin::cli
