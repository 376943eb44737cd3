// Packing puzzles into a batch and out again, a byte a cell.
#include "cli/batch.h"

namespace tessarin::cli {

// Each puzzle takes kCells bytes of cells and one entry of lines, so one index finds both, and
// what few puzzles have goes to extras under that same index. The other two ways of adding call
// this one first, which is why the index they record is size() - 1.
void Batch::add(const Grid& puzzle, long long line) {
    const std::size_t first = cells.size();
    cells.resize(first + kCells);
    std::uint8_t* out = cells.data() + first;
    for (const auto& row : puzzle) {
        for (const int value : row) *out++ = static_cast<std::uint8_t>(value);
    }
    lines.push_back(line);
}

void Batch::add(const ReadPuzzle& puzzle, long long line, bool keep_text) {
    add(puzzle.givens, line);
    if (!puzzle.restricted && puzzle.fields.empty() && !keep_text) return;
    PuzzleExtra& extra = extras.emplace_back();
    extra.index = size() - 1;
    extra.restricted = puzzle.restricted;
    if (puzzle.restricted) extra.candidates = puzzle.candidates;
    extra.fields = puzzle.fields;
    if (keep_text) extra.text = puzzle.text;
}

void Batch::add_error(std::string error, long long line) {
    // An empty grid holds the place of the malformed puzzle, so that the puzzles after it keep the
    // right index.
    add(Grid{}, line);
    PuzzleExtra& extra = extras.emplace_back();
    extra.index = size() - 1;
    extra.error = std::move(error);
    ++errors;
}

Grid Batch::puzzle(std::size_t index) const {
    Grid grid;
    const std::uint8_t* in = cells.data() + index * kCells;
    for (auto& row : grid) {
        for (int& value : row) value = *in++;
    }
    return grid;
}

}  // namespace tessarin::cli
