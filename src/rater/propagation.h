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

struct Branch {
    Board board;
    RemovalRounds removed_in{};
    // The cells whose candidates changed since the singles were last looked for, as bits
    // (cell 64 and on in the second word): a new single can only be in one of them or in one of
    // their units.
    std::array<std::uint64_t, 2> touched{};
    int rounds = 0;  // the rounds taken so far; a contradiction ends the branch at its round
    bool contradiction = false;
};

// Whether the board holds no single and no cell or unit without room: then the singles of a
// branch on it can only come from what its assumption changed.
bool settled(const Board& board);

// A branch on a copy of board with digit assumed in cell (a candidate of it), not yet followed.
// On a board known to be settled the first look for singles covers only what the assumption
// changed, and finds the same as a look over the whole board.
Branch assume(const Board& board, int cell, int digit, bool board_settled = false);

// Makes the placements the singles force, round after round, until none is left or the board
// contradicts itself.
void follow_singles(Branch& branch);

// Removes the digits from the cell in the branch as a conclusion of the given round.
void remove_in_branch(Branch& branch, int cell, Mask digits, int round);

// Whether the candidate is still possible in the branch: still a candidate, or placed there.
inline bool still_possible(const Branch& branch, int cell, int digit) {
    return branch.board.value[cell] == digit ||
           (branch.board.candidates[cell] & digit_bit(digit)) != 0;
}

}  // namespace tessarin::rater
