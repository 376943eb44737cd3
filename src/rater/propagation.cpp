// The singles in rounds on a branch: each round first finds every single on the board as it
// is, then makes them all; a clash among them (one cell given two digits, one digit placed
// twice in a unit) or a cell or unit left without room is the contradiction.
#include "rater/propagation.h"

#include <array>
#include <bit>

namespace tessarin::rater {

namespace {

struct Placement {
    int cell;
    int digit;
};

// Takes the candidate out of the branch, noting the round.
void drop(Branch& branch, int cell, Mask bits, int round) {
    const auto gone = static_cast<Mask>(branch.board.candidates[cell] & bits);
    if (gone == 0) return;
    branch.touched[static_cast<std::size_t>(cell / 64)] |= std::uint64_t{1} << (cell % 64);
    for (Mask rest = gone; rest != 0; rest &= static_cast<Mask>(rest - 1)) {
        branch.removed_in[static_cast<std::size_t>(cell * kSide + lowest_digit(rest) - 1)] =
            static_cast<std::uint8_t>(round);
    }
    branch.board.candidates[cell] &= static_cast<Mask>(~bits);
}

// Places the digit, or reports a contradiction when the cell can no longer take it.
bool place(Branch& branch, int cell, int digit, int round) {
    Board& board = branch.board;
    if (board.value[cell] == digit) return true;
    if (board.value[cell] != 0 || (board.candidates[cell] & digit_bit(digit)) == 0) return false;
    drop(branch, cell, static_cast<Mask>(board.candidates[cell] & ~digit_bit(digit)), round);
    board.candidates[cell] = 0;
    board.value[cell] = static_cast<std::uint8_t>(digit);
    for (const std::uint8_t peer : kTables.peers[cell]) {
        if (board.value[peer] == digit) return false;
        if ((board.candidates[peer] & digit_bit(digit)) == 0) continue;
        drop(branch, peer, digit_bit(digit), round);
        if (board.value[peer] == 0 && board.candidates[peer] == 0) return false;
    }
    return true;
}

// At most one a cell and one a digit in each unit. Left unfilled, since only the first count
// are read and it is made once for every branch followed.
struct Singles {
    std::array<Placement, kCells + kUnits * kSide> found;
    int count = 0;

    void add(int cell, int digit) { found[static_cast<std::size_t>(count++)] = {cell, digit}; }
};

// The bit of a cell's value, none for an empty cell: read without a branch in the unit scan.
struct ValueBits {
    std::array<Mask, kMaxDigit + 1> of{};

    constexpr ValueBits() {
        for (int digit = 1; digit <= kMaxDigit; ++digit) of[digit] = digit_bit(digit);
    }
};
constexpr ValueBits kValueBits;

// The units of a cell as bits of a 27-bit set.
constexpr std::uint32_t units_of_cell(int cell) {
    return (1U << row_of(cell)) | (1U << (kFirstColumnUnit + column_of(cell))) |
           (1U << (kFirstBoxUnit + box_of_cell(cell)));
}

// Finds every single in the cells touched since the last look and in their units, then
// clears the touched cells; false when one of them has no room left.
bool collect_singles(Branch& branch, Singles& singles) {
    const Board& board = branch.board;
    std::uint32_t units = 0;
    for (std::size_t word = 0; word < branch.touched.size(); ++word) {
        for (std::uint64_t rest = branch.touched[word]; rest != 0; rest &= rest - 1) {
            const int cell = static_cast<int>(word * 64) + std::countr_zero(rest);
            units |= units_of_cell(cell);
            if (board.value[cell] != 0) continue;
            const Mask candidates = board.candidates[cell];
            if (candidates == 0) return false;
            if ((candidates & (candidates - 1)) == 0) singles.add(cell, lowest_digit(candidates));
        }
    }
    branch.touched = {};
    for (; units != 0; units &= units - 1) {
        const auto& unit = kTables.cells[static_cast<std::size_t>(std::countr_zero(units))];
        Mask once = 0;
        Mask twice = 0;
        Mask placed = 0;
        for (const std::uint8_t cell : unit) {
            const Mask candidates = board.candidates[cell];
            twice |= static_cast<Mask>(once & candidates);
            once |= candidates;
            placed |= kValueBits.of[board.value[cell]];
        }
        if ((once | placed) != kAllDigits) return false;
        for (Mask single = static_cast<Mask>(once & ~twice); single != 0;
             single &= static_cast<Mask>(single - 1)) {
            const Mask bit = digit_bit(lowest_digit(single));
            for (const std::uint8_t cell : unit) {
                if ((board.candidates[cell] & bit) != 0) {
                    singles.add(cell, lowest_digit(bit));
                    break;
                }
            }
        }
    }
    return true;
}

constexpr std::array<std::uint64_t, 2> kWholeBoard = {~std::uint64_t{0},
                                                      (std::uint64_t{1} << (kCells - 64)) - 1};

}  // namespace

bool settled(const Board& board) {
    Branch look;
    look.board = board;
    look.touched = kWholeBoard;
    Singles singles;
    return collect_singles(look, singles) && singles.count == 0;
}

Branch assume(const Board& board, int cell, int digit, bool board_settled) {
    Branch branch;
    branch.board = board;
    branch.removed_in.fill(kStillThere);
    // Otherwise the first look covers the whole board; later ones only what changed.
    if (!board_settled) branch.touched = kWholeBoard;
    branch.contradiction = !place(branch, cell, digit, 0);
    return branch;
}

void remove_in_branch(Branch& branch, int cell, Mask digits, int round) {
    drop(branch, cell, digits, round);
    if (branch.board.value[cell] == 0 && branch.board.candidates[cell] == 0) {
        branch.contradiction = true;
    }
}

void follow_singles(Branch& branch) {
    Singles singles;
    while (!branch.contradiction) {
        singles.count = 0;
        const bool room = collect_singles(branch, singles);
        if (room && singles.count == 0) return;
        ++branch.rounds;
        if (!room) {
            branch.contradiction = true;
            return;
        }
        for (int index = 0; index < singles.count; ++index) {
            const Placement& single = singles.found[static_cast<std::size_t>(index)];
            if (!place(branch, single.cell, single.digit, branch.rounds)) {
                branch.contradiction = true;
                return;
            }
        }
    }
}

}  // namespace tessarin::rater
