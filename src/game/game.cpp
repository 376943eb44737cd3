// The moves of the game, each one position further on the undo history, and what the grid
// says about itself: conflicts, wrong digits, a solved grid.
#include "game/game.h"

#include <utility>

#include "engine/engine.h"

namespace tessarin::game {

// Each move edits a copy of the current position and hands it to advance, so a move that touches
// many cells is undone in one step and one that alters nothing leaves no trace in the history.
// Undo and redo shift whole positions between past_ and future_, with now_ the one in play. The
// flags set by a check lie outside the positions, so they are adjusted separately whenever now_ is
// replaced. Conflicts and a solved grid are judged by the digits alone, wrong cells by the stored
// solution or the solver.
DigitSet candidates_of(const Grid& grid, int cell) {
    if (digit_in(grid, cell) != 0) return 0;
    DigitSet left = kNineDigits;
    for (int other = 0; other < kCells; ++other) {
        const int digit = digit_in(grid, other);
        if (digit >= 1 && digit <= kMaxDigit && sees(cell, other))
            left = static_cast<DigitSet>(left & ~digit_bit(digit));
    }
    return left;
}

Game::Game(const Grid& puzzle, const Grid& solution, bool one_solution)
    : puzzle_(puzzle), solution_(solution), one_solution_(one_solution) {
    now_.grid = puzzle;
}

Move Game::advance(const Position& next) {
    if (next == now_) return Move::kUnchanged;
    const Position before = now_;
    // The limit is applied after the push: with 1000 positions remembered, the next move drops the
    // oldest.
    past_.push_back(now_);
    if (past_.size() > kMostUndoSteps) past_.pop_front();
    // A new move starts another line of play, and the undone positions do not follow from it.
    future_.clear();
    now_ = next;
    // Compares with now_, so it has to run after now_ is replaced.
    unflag_changed(before);
    unsaved_ = true;
    return Move::kDone;
}

// Only a changed digit drops a flag; editing marks keeps it. Undoing back to a flagged digit does
// not bring its flag back.
void Game::unflag_changed(const Position& before) {
    for (int cell = 0; cell < kCells; ++cell) {
        if (digit_in(before.grid, cell) != digit_in(now_.grid, cell))
            flagged_[static_cast<std::size_t>(cell)] = false;
    }
}

// A digit that clashes with a peer is accepted. Placing the same digit again is kUnchanged, unless
// a peer's marks have regained it since.
Move Game::place(int cell, int digit) {
    if (is_given(cell)) return Move::kGiven;
    Position next = now_;
    digit_in(next.grid, cell) = digit;
    next.marks[static_cast<std::size_t>(cell)] = 0;
    for (int other = 0; other < kCells; ++other) {
        if (sees(cell, other)) {
            DigitSet& peer_marks = next.marks[static_cast<std::size_t>(other)];
            peer_marks = static_cast<DigitSet>(peer_marks & ~digit_bit(digit));
        }
    }
    return advance(next);
}

// Marks that place struck from the peers do not come back here; undo restores them.
Move Game::clear(int cell) {
    if (is_given(cell)) return Move::kGiven;
    Position next = now_;
    if (digit_in(next.grid, cell) != 0) {
        digit_in(next.grid, cell) = 0;
    } else {
        next.marks[static_cast<std::size_t>(cell)] = 0;
    }
    return advance(next);
}

Move Game::toggle_mark(int cell, int digit) {
    if (is_given(cell)) return Move::kGiven;
    if (this->digit(cell) != 0) return Move::kFilled;
    Position next = now_;
    next.marks[static_cast<std::size_t>(cell)] ^= digit_bit(digit);
    return advance(next);
}

// Overwrites the player's own marks, including digits already ruled out by reasoning; filled cells
// get 0.
Move Game::fill_marks() {
    Position next = now_;
    for (int cell = 0; cell < kCells; ++cell)
        next.marks[static_cast<std::size_t>(cell)] = candidates_of(now_.grid, cell);
    return advance(next);
}

Move Game::remove_marks(const std::vector<std::pair<int, DigitSet>>& removals,
                        const Marks& candidates) {
    Position next = now_;
    for (const auto& [cell, digits] : removals) {
        if (digit_in(next.grid, cell) != 0) continue;
        DigitSet& cell_marks = next.marks[static_cast<std::size_t>(cell)];
        // Empty marks stand for "not pencilled yet". With candidates 2, 5, 8 and 5 removed, the
        // cell ends with 2 and 8; without this line nothing would change.
        if (cell_marks == 0) cell_marks = candidates[static_cast<std::size_t>(cell)];
        cell_marks = static_cast<DigitSet>(cell_marks & ~digits);
    }
    return advance(next);
}

Move Game::clear_cells(const std::vector<int>& cells) {
    Position next = now_;
    for (const int cell : cells) {
        if (!is_given(cell)) digit_in(next.grid, cell) = 0;
    }
    return advance(next);
}

bool Game::undo() {
    if (past_.empty()) return false;
    const Position before = now_;
    future_.push_back(now_);
    now_ = past_.back();
    past_.pop_back();
    unflag_changed(before);
    unsaved_ = true;
    return true;
}

bool Game::redo() {
    if (future_.empty()) return false;
    const Position before = now_;
    past_.push_back(now_);
    now_ = future_.back();
    future_.pop_back();
    unflag_changed(before);
    unsaved_ = true;
    return true;
}

// The counts of checks and hints are left alone; set_counts sets them.
void Game::restore(const Position& now, std::deque<Position> past, std::vector<Position> future) {
    now_ = now;
    past_ = std::move(past);
    future_ = std::move(future);
    flagged_.fill(false);
    unsaved_ = false;
}

bool Game::in_conflict(int cell) const {
    const int mine = digit(cell);
    if (mine == 0) return false;
    for (int other = 0; other < kCells; ++other) {
        if (digit(other) == mine && sees(cell, other)) return true;
    }
    return false;
}

std::vector<int> Game::wrong_cells() const {
    std::vector<int> wrong;
    // With several solutions, a digit unlike the stored one may belong to another completion, so
    // digits are compared only once no completion is left.
    if (!one_solution_ && count_solutions(now_.grid, 1, nullptr) == 1) return wrong;
    for (int cell = 0; cell < kCells; ++cell) {
        if (!is_given(cell) && digit(cell) != 0 && digit(cell) != digit_in(solution_, cell))
            wrong.push_back(cell);
    }
    return wrong;
}

int Game::check() {
    ++checks_;
    const std::vector<int> wrong = wrong_cells();
    for (const int cell : wrong) flagged_[static_cast<std::size_t>(cell)] = true;
    return static_cast<int>(wrong.size());
}

bool Game::full() const {
    for (int cell = 0; cell < kCells; ++cell) {
        if (digit(cell) == 0) return false;
    }
    return true;
}

// Needs no solution: any full grid without conflicts counts, also one that differs from the stored
// completion.
bool Game::solved() const {
    if (!full()) return false;
    for (int cell = 0; cell < kCells; ++cell) {
        if (in_conflict(cell)) return false;
    }
    return true;
}

}  // namespace tessarin::game
