// Parsing and printing puzzle lines.
#include "puzzle_lines.h"

namespace tessarin::tools {

// Turns a line of text into a grid and back. read_puzzle_line checks the length first, then stores
// cell by cell, so a bad mark halfway leaves earlier cells of puzzle overwritten, while a skipped
// line leaves it untouched.
LineKind read_puzzle_line(std::string_view line, Grid& puzzle, std::string& problem) {
    // Taken off before the empty test, so a line holding only a carriage return is skipped.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') return LineKind::kSkip;
    if (line.size() != static_cast<std::size_t>(kCells)) {
        problem = "expected " + std::to_string(kCells) + " cells, found " +
                  std::to_string(line.size()) + " characters";
        return LineKind::kMalformed;
    }
    for (int cell = 0; cell < kCells; ++cell) {
        const char mark = line[static_cast<std::size_t>(cell)];
        int& value = puzzle[cell / kSide][cell % kSide];
        if (mark == '.' || mark == '0') {
            value = 0;
        } else if (mark >= '1' && mark <= '9') {
            value = mark - '0';
        } else {
            problem = "cell " + std::to_string(cell + 1) + " is '" + std::string(1, mark) +
                      "', not a digit or '.'";
            return LineKind::kMalformed;
        }
    }
    return LineKind::kPuzzle;
}

// Values must be 0 to 9 to come out as digits; an empty cell read as '.' is written '0'.
std::string puzzle_line(const Grid& puzzle) {
    std::string line;
    line.reserve(kCells);
    for (const auto& row : puzzle) {
        for (const int value : row) line += static_cast<char>('0' + value);
    }
    return line;
}

}  // namespace tessarin::tools
