// Following an assumption through the singles, as forcing chains do: placements are made in
// rounds, each round every naked and hidden single of the board at once, until nothing more
// follows or a contradiction shows. The round in which each candidate went is kept, so that a
// conclusion can say how long the chain to it is.
#pragma once

#include <array>
#include <cstdint>

#include "rater/board.h"

namespace tessarin::rater {

// Per candidate (cell * 9 + digit - 1): the round in which it went, kStillThere while it stays.
using RemovalRounds = std::array<std::uint8_t, kCells * kSide>;
inline constexpr std::uint8_t kStillThere = 0xFF;

// A board under the singles, with what they need kept up to date as it changes instead of
// being worked out again every round: how many places each digit has left in each unit, and
// the cells and units that may hold a single or have run out of room since the last look.
struct Probe {
    Board board;
    // Per unit and digit - 1: the empty cells of the unit that still have the digit.
    std::array<std::array<std::uint8_t, kSide>, kUnits> places{};
    std::array<Mask, kUnits> placed{};  // the digits filled in each unit
    // Per digit - 1: the empty cells that still have it, as bits (cell 64 and on in the second
    // word), so that a placement visits only the peers it takes the digit from.
    std::array<CellBits, kSide> cells_with{};
    // Since the last look: the empty cells left with one candidate or none (cell 64 and on in
    // the second word), and per unit the digits left with one place or none.
    std::array<std::uint64_t, 2> short_cells{};
    std::array<Mask, kUnits> short_digits{};
    std::uint32_t short_units = 0;  // the units with some short digit, as bits
    int rounds = 0;                 // the rounds taken so far; a contradiction ends it at its round
    bool contradiction = false;
    bool ran_dry = false;  // the last look found no single: nothing more follows
};

// Per digit - 1 a set of cells as two words (cell 64 and on in the second), all in one row
// of words so that sets of several branches are met word by word.
using DigitCells = std::array<std::uint64_t, 2 * kSide>;

constexpr std::size_t digit_cells_word(int index, int cell) {
    return static_cast<std::size_t>(2 * index + cell / 64);
}

// A probe that also notes the round in which each candidate went, and the cells that lost each
// digit, for a quick look at what several branches have all taken away.
struct Branch : Probe {
    RemovalRounds removed_in{};
    DigitCells gone{};
};

// The board ready for assumptions: every single or cell or unit without room it already holds
// is left for the first look of each branch on it, so that look finds the same as a look over
// the whole board.
Probe start_from(const Board& board);

// Whether the board holds no single and no cell or unit without room: then the singles of a
// branch on it can only come from what its assumption changed.
bool settled(const Board& board);

// Makes branch a branch on from with digit assumed in cell (a candidate of it), not yet
// followed; built in place, since a branch is large and many are made.
void assume_into(Branch& branch, const Probe& from, int cell, int digit);
Branch assume(const Probe& from, int cell, int digit);

// The same without the rounds of the removals, for a look that only asks whether the
// assumption contradicts and after how many rounds.
Probe probe_assumption(const Probe& from, int cell, int digit);

// Makes the placements the singles force, round after round, until none is left or the board
// contradicts itself.
void follow_singles(Branch& branch);
void follow_singles(Probe& probe);

// The same, stopping once the given round is made: a branch followed in steps ends exactly
// where one followed in one go ends.
void follow_singles_through(Branch& branch, int last_round);

// Makes a branch made on a board that had the candidate the branch on that board without it,
// when the candidate's absence could not have changed a single the branch found: it went in
// the first placement, or its cell and each unit through it kept at least two other places for
// it throughout. False, with the branch unchanged, when it could have.
bool forget_candidate(Branch& branch, int cell, int digit);

// Removes the digits from the cell in the branch as a conclusion of the given round.
void remove_in_branch(Branch& branch, int cell, Mask digits, int round);

// Whether the candidate is still possible in the branch: still a candidate, or placed there.
inline bool still_possible(const Branch& branch, int cell, int digit) {
    return branch.board.value[cell] == digit ||
           (branch.board.candidates[cell] & digit_bit(digit)) != 0;
}

}  // namespace tessarin::rater
