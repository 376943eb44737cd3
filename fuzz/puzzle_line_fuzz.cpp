// Fuzz target: tessarin-solve's line parser on any bytes. A line it takes as a puzzle is 81
// cells of digits or dots (a final carriage return aside) and gives cells 0 to 9; a skipped
// line is empty or a comment; a malformed one always says what is wrong.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "grid/grid.h"
#include "grid/puzzle_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view line(reinterpret_cast<const char*>(data), size);
    tessarin::Grid grid{};
    const tessarin::ParsedLine parsed = tessarin::parse_puzzle_line(line, grid);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    switch (parsed.kind) {
        case tessarin::LineKind::kPuzzle:
            if (line.size() != static_cast<std::size_t>(tessarin::kCells) ||
                line.find_first_not_of("0123456789.") != std::string_view::npos) {
                abort();
            }
            for (int cell = 0; cell < tessarin::kCells; ++cell) {
                const int value = grid[cell / tessarin::kSide][cell % tessarin::kSide];
                const char c = line[static_cast<std::size_t>(cell)];
                if (value != (c == '.' ? 0 : c - '0')) abort();
            }
            break;
        case tessarin::LineKind::kSkipped:
            if (!line.empty() && line.front() != '#') abort();
            break;
        case tessarin::LineKind::kMalformed:
            if (parsed.problem.empty()) abort();
            break;
    }
    return 0;
}
