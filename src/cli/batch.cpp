// Packing puzzles into a batch and out again, a byte a cell.
#include "cli/batch.h"

namespace tessarin::cli {

void Batch::add(const Grid& puzzle, long long line) {
    const std::size_t first = cells.size();
    cells.resize(first + kCells);
    for (int cell = 0; cell < kCells; ++cell) {
        cells[first + static_cast<std::size_t>(cell)] =
            static_cast<std::uint8_t>(puzzle[cell / kSide][cell % kSide]);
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
    add(Grid{}, line);
    PuzzleExtra& extra = extras.emplace_back();
    extra.index = size() - 1;
    extra.error = std::move(error);
    ++errors;
}

Grid Batch::puzzle(std::size_t index) const {
    Grid grid{};
    const std::size_t first = index * kCells;
    for (int cell = 0; cell < kCells; ++cell) {
        grid[cell / kSide][cell % kSide] = cells[first + static_cast<std::size_t>(cell)];
    }
    return grid;
}

}  // namespace tessarin::cli
