// Parsing of one puzzle line: the text form of a grid that the tools read and the tests use.
#include "grid/puzzle_line.h"

#include <cstdio>

namespace tessarin {

namespace {

std::string describe_character(char c, std::size_t position) {
    char text[64];
    const auto byte = static_cast<unsigned char>(c);
    // Only printable ASCII is quoted as itself; a tab comes out as 0x09, so control bytes and
    // pieces of UTF-8 characters never reach the message raw.
    if (byte >= ' ' && byte < 0x7F) {
        std::snprintf(text, sizeof text, "bad character '%c' at column %zu", c, position + 1);
    } else {
        std::snprintf(text, sizeof text, "bad character 0x%02X at column %zu", byte, position + 1);
    }
    return text;
}

}  // namespace

ParsedLine parse_puzzle_line(std::string_view line, Grid& grid) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') return {LineKind::kSkipped, {}};
    // Characters are checked before the length, so a short line with a stray letter is reported
    // for the letter, not for its size.
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c != '.' && (c < '0' || c > '9'))
            return {LineKind::kMalformed, describe_character(c, i)};
    }
    if (line.size() != static_cast<std::size_t>(kCells)) {
        return {LineKind::kMalformed, "wrong length: " + std::to_string(line.size()) + " cells, " +
                                          std::to_string(kCells) + " expected"};
    }
    // Both checks have passed, so every index is in range and the grid is written whole or not at
    // all; cell 30 goes to row 3, column 3.
    for (int cell = 0; cell < kCells; ++cell) {
        const char c = line[static_cast<std::size_t>(cell)];
        grid[cell / kSide][cell % kSide] = c == '.' ? 0 : c - '0';
    }
    return {LineKind::kPuzzle, {}};
}

}  // namespace tessarin
