// The game being played, without any screen: the puzzle and its solution, the player's digits
// and pencil marks, undo and redo over both, conflicts, the check against the solution and the
// counts of checks and hints the status line shows.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <vector>

#include "grid/grid.h"

namespace tessarin::game {

using Marks = std::array<DigitSet, kCells>;

// What undo and redo restore: the digits and the pencil marks together.
struct Position {
    Grid grid{};
    Marks marks{};
    bool operator==(const Position&) const = default;
};

// The most positions undo goes back over; older ones are forgotten.
inline constexpr std::size_t kMostUndoSteps = 1000;

enum class Move {
    kDone,
    kGiven,      // refused: the cell holds a given
    kFilled,     // refused: a pencil mark on a cell that holds a digit
    kUnchanged,  // nothing to do (the digit was there already, an empty cell cleared)
};

constexpr int row_of(int cell) {
    return cell / kSide;
}
constexpr int column_of(int cell) {
    return cell % kSide;
}
// The digit of a grid's cell, cells numbered row-major.
constexpr std::int32_t& digit_in(Grid& grid, int cell) {
    return grid[static_cast<std::size_t>(row_of(cell))][static_cast<std::size_t>(column_of(cell))];
}
constexpr std::int32_t digit_in(const Grid& grid, int cell) {
    return grid[static_cast<std::size_t>(row_of(cell))][static_cast<std::size_t>(column_of(cell))];
}
constexpr bool sees(int a, int b) {
    return a != b && (row_of(a) == row_of(b) || column_of(a) == column_of(b) ||
                      box_of(row_of(a), column_of(a)) == box_of(row_of(b), column_of(b)));
}

class Game {
  public:
    // solution completes puzzle; one_solution says whether it is the only completion.
    Game(const Grid& puzzle, const Grid& solution, bool one_solution);

    const Grid& puzzle() const { return puzzle_; }
    const Grid& solution() const { return solution_; }
    bool one_solution() const { return one_solution_; }
    const Position& position() const { return now_; }

    int digit(int cell) const { return digit_in(now_.grid, cell); }
    DigitSet marks(int cell) const { return now_.marks[static_cast<std::size_t>(cell)]; }
    bool is_given(int cell) const { return digit_in(puzzle_, cell) != 0; }

    // A digit placed takes the cell's pencil marks away and the digit out of its peers' marks.
    Move place(int cell, int digit);
    // Empties the cell: its digit, or else its pencil marks.
    Move clear(int cell);
    // Refused on a cell that holds a digit.
    Move toggle_mark(int cell, int digit);
    // Every empty cell's marks become the digits its row, column and box leave it.
    Move fill_marks();
    // Takes digits out of the marks of empty cells, as one move; a cell with no marks at all
    // first gets the candidates given for it, so the removal is remembered.
    Move remove_marks(const std::vector<std::pair<int, DigitSet>>& removals,
                      const Marks& candidates);
    // Empties the cells (placed digits only), as one move.
    Move clear_cells(const std::vector<int>& cells);

    bool undo();
    bool redo();
    bool can_undo() const { return !past_.empty(); }
    bool can_redo() const { return !future_.empty(); }
    const std::deque<Position>& past() const { return past_; }
    const std::vector<Position>& future() const { return future_; }
    // For a resumed game; positions not of this puzzle are the caller's to refuse.
    void restore(const Position& now, std::deque<Position> past, std::vector<Position> future);

    // Whether the cell's digit is also in a peer.
    bool in_conflict(int cell) const;
    // The placed digits that are not the solution's. With several solutions, none when the
    // grid can still be completed; otherwise those that differ from the stored completion.
    std::vector<int> wrong_cells() const;
    // Counts a check and flags the wrong cells it finds until they change; returns how many.
    int check();
    bool flagged(int cell) const { return flagged_[static_cast<std::size_t>(cell)]; }

    bool solved() const;
    bool full() const;

    int checks() const { return checks_; }
    int hints() const { return hints_; }
    void count_hint() { ++hints_; }
    void set_counts(int checks, int hints) {
        checks_ = checks;
        hints_ = hints;
    }
    // Moves made since the game was loaded or last saved.
    bool unsaved() const { return unsaved_; }
    void mark_saved() { unsaved_ = false; }

  private:
    // Makes next the position, remembering the current one for undo.
    Move advance(const Position& next);
    void unflag_changed(const Position& before);

    Grid puzzle_;
    Grid solution_;
    bool one_solution_;
    Position now_;
    std::deque<Position> past_;
    std::vector<Position> future_;
    std::array<bool, kCells> flagged_{};
    int checks_ = 0;
    int hints_ = 0;
    bool unsaved_ = false;
};

// The digits the cell's row, column and box leave it; 0 for a filled cell.
DigitSet candidates_of(const Grid& grid, int cell);

}  // namespace tessarin::game
