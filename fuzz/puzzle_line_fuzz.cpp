// Fuzz target: the puzzle-line parser on any bytes, checked by what its answers must satisfy
// rather than by a second parser. An accepted line round-trips: the grid written back as 81
// digits is the line with its dots as zeros, and reads back as the same grid. A skipped line is
// empty or a comment. A rejected line names a column whose byte really is not a cell, with
// every byte before it a cell, or, when every byte is a cell, the line's true length.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "grid/grid.h"
#include "grid/puzzle_line.h"

namespace {

using tessarin::Grid;
using tessarin::LineKind;

bool is_cell(char c) {
    return c == '.' || (c >= '0' && c <= '9');
}

// The number that follows `label` in the text, or -1 when there is none.
long number_after(std::string_view text, std::string_view label) {
    const std::size_t at = text.find(label);
    if (at == std::string_view::npos) return -1;
    const char* begin = text.data() + at + label.size();
    long value = -1;
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    return error == std::errc{} && end != begin ? value : -1;
}

void check_accepted(std::string_view line, const Grid& grid) {
    const std::string written = tessarin::digits_of(grid);
    if (written.size() != line.size()) std::abort();
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (written[i] != (line[i] == '.' ? '0' : line[i])) std::abort();
    }
    Grid again{};
    if (tessarin::parse_puzzle_line(written, again).kind != LineKind::kPuzzle) std::abort();
    if (again != grid) std::abort();
}

void check_rejected(std::string_view line, const std::string& problem) {
    const long column = number_after(problem, " at column ");
    if (column >= 1) {
        const auto index = static_cast<std::size_t>(column - 1);
        if (index >= line.size() || is_cell(line[index])) std::abort();
        for (std::size_t i = 0; i < index; ++i) {
            if (!is_cell(line[i])) std::abort();  // not the first bad byte
        }
        return;
    }
    // Otherwise only the length is wrong, and the message says which length it is.
    for (const char c : line) {
        if (!is_cell(c)) std::abort();
    }
    const long length = number_after(problem, "wrong length: ");
    if (length != static_cast<long>(line.size()) || length == tessarin::kCells) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view line(reinterpret_cast<const char*>(data), size);
    Grid grid{};
    const tessarin::ParsedLine parsed = tessarin::parse_puzzle_line(line, grid);
    // A final carriage return is not part of the line (files written on another system).
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    switch (parsed.kind) {
        case LineKind::kPuzzle:
            check_accepted(line, grid);
            break;
        case LineKind::kSkipped:
            if (!line.empty() && line.front() != '#') std::abort();
            break;
        case LineKind::kMalformed:
            check_rejected(line, parsed.problem);
            break;
    }
    return 0;
}
