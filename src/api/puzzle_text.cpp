// Puzzle strings read as the tools read a line.
#include "api/puzzle_text.h"

#include <string>

#include "grid/puzzle_line.h"
#include "tessarin/tessarin.h"
#include "text/library_api.h"

namespace tessarin::api {

Grid puzzle_grid(std::string_view puzzle) {
    Grid grid{};
    // A string ending in one newline is a line as it was read.
    if (!puzzle.empty() && puzzle.back() == '\n') puzzle.remove_suffix(1);
    const ParsedLine parsed = parse_puzzle_line(puzzle, grid);
    switch (parsed.kind) {
        case LineKind::kPuzzle:
            return grid;
        case LineKind::kMalformed:
            throw Error(parsed.problem);
        case LineKind::kSkipped:
            break;
    }
    throw Error(std::string(text::kNoPuzzle));
}

}  // namespace tessarin::api
