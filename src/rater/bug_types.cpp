// The bivalue grave with more than one cell of three or more digits (uniqueness.cpp has the
// grave plus one). Take from each such cell the digits that have too many places in each of its
// units (a digit beyond the grave has its two places of the grave there besides); when what is
// left is a grave (every empty cell two digits, every digit two places or none in each unit),
// it would have two solutions, so some cell holds one of the digits taken.
// Type 2: every cell taken from loses the same digit; a cell that sees them all loses it.
// Type 3: the cells share a unit, and together act as one cell of the digits taken; with other
// cells of the unit they make a naked subset, whose digits the rest of the unit loses.
// Type 4: two cells in a unit share a digit with no other place in it; one holds that digit
// and the other a digit taken, so neither holds its remaining grave digit.
#include <array>
#include <utility>
#include <vector>

#include "rater/rectangles.h"
#include "rater/techniques.h"

namespace tessarin::rater {

namespace {

constexpr int kLargestSubset = 4;
// More cells than this off the grave are no longer worth a look.
constexpr std::size_t kMostOffGrave = 6;

struct OffGrave {
    std::vector<int> cells;
    std::vector<Mask> taken;  // for each cell, the digits taken from it
};

// The units of a cell: its row, its column, its box.
std::array<int, 3> units_of(int cell) {
    return {row_of(cell), kFirstColumnUnit + column_of(cell), kFirstBoxUnit + box_of_cell(cell)};
}

int places_in(const Board& board, int unit, Mask bit) {
    int places = 0;
    for (const std::uint8_t cell : kTables.cells[static_cast<std::size_t>(unit)]) {
        places += (board.candidates[static_cast<std::size_t>(cell)] & bit) != 0 ? 1 : 0;
    }
    return places;
}

// The cells off the grave and what each loses to it, when there are two or more and what is
// left is a grave.
bool off_grave(const Board& board, OffGrave& off) {
    for (int cell = 0; cell < kCells; ++cell) {
        if (board.value[static_cast<std::size_t>(cell)] != 0) continue;
        const int count = count_digits(board.candidates[static_cast<std::size_t>(cell)]);
        if (count < 2) return false;
        if (count == 2) continue;
        if (off.cells.size() == kMostOffGrave) return false;
        off.cells.push_back(cell);
    }
    if (off.cells.size() < 2) return false;
    Board grave = board;
    for (const int cell : off.cells) {
        Mask taken = 0;
        for (Mask rest = board.candidates[static_cast<std::size_t>(cell)]; rest != 0;
             rest &= static_cast<Mask>(rest - 1)) {
            const Mask bit = digit_bit(lowest_digit(rest));
            bool too_many = true;
            for (const int unit : units_of(cell)) {
                too_many = too_many && places_in(board, unit, bit) > 2;
            }
            if (too_many) taken |= bit;
        }
        off.taken.push_back(taken);
        grave.candidates[static_cast<std::size_t>(cell)] =
            static_cast<Mask>(board.candidates[static_cast<std::size_t>(cell)] & ~taken);
        if (count_digits(grave.candidates[static_cast<std::size_t>(cell)]) != 2) return false;
    }
    for (int unit = 0; unit < kUnits; ++unit) {
        for (int digit = 1; digit <= kMaxDigit; ++digit) {
            const int places = places_in(grave, unit, digit_bit(digit));
            if (places != 0 && places != 2) return false;
        }
    }
    return true;
}

// The cells off the grave with the digits taken from them, before the uses the step has.
void record_off_grave(const OffGrave& off, Step& step) {
    std::vector<Removal> uses;
    for (std::size_t index = 0; index < off.cells.size(); ++index) {
        uses.push_back({off.cells[index], off.taken[index]});
    }
    for (const Removal& use : step.uses) uses.push_back(use);
    step.uses = std::move(uses);
}

// The unit all the cells share, the first of row, column and box; -1 when none.
int common_unit(const std::vector<int>& cells) {
    for (const int unit : units_of(cells.front())) {
        bool all = true;
        for (const int cell : cells) {
            const std::array<int, 3> units = units_of(cell);
            all = all && (units[0] == unit || units[1] == unit || units[2] == unit);
        }
        if (all) return unit;
    }
    return -1;
}

}  // namespace

bool find_bug_type_2(const Board& board, Step& step) {
    step.technique = Technique::kBugType2;
    if (!board.one_solution) return false;
    OffGrave off;
    if (!off_grave(board, off)) return false;
    const Mask digit = off.taken.front();
    for (const Mask taken : off.taken) {
        if (taken != digit || count_digits(taken) != 1) return false;
    }
    for (int other = 0; other < kCells; ++other) {
        if ((board.candidates[static_cast<std::size_t>(other)] & digit) == 0) continue;
        bool sees_all = true;
        for (const int cell : off.cells) sees_all = sees_all && sees(other, cell);
        if (sees_all) step.removals.push_back({other, digit});
    }
    if (step.removals.empty()) return false;
    record_off_grave(off, step);
    return true;
}

bool find_bug_type_3(const Board& board, Step& step) {
    step.technique = Technique::kBugType3;
    if (!board.one_solution) return false;
    OffGrave off;
    if (!off_grave(board, off)) return false;
    const int unit = common_unit(off.cells);
    if (unit < 0) return false;
    Mask extra = 0;
    for (const Mask taken : off.taken) extra |= taken;
    for (int size = 2; size <= kLargestSubset; ++size) {
        step.clear();
        if (!rectangles::join_naked_subset(board, unit, extra, off.cells, size, step)) continue;
        record_off_grave(off, step);
        return true;
    }
    step.clear();
    return false;
}

bool find_bug_type_4(const Board& board, Step& step) {
    step.technique = Technique::kBugType4;
    if (!board.one_solution) return false;
    OffGrave off;
    if (!off_grave(board, off) || off.cells.size() != 2) return false;
    const int first = off.cells[0];
    const int second = off.cells[1];
    const std::array<Mask, 2> kept = {
        static_cast<Mask>(board.candidates[static_cast<std::size_t>(first)] & ~off.taken[0]),
        static_cast<Mask>(board.candidates[static_cast<std::size_t>(second)] & ~off.taken[1])};
    const auto common = static_cast<Mask>(kept[0] & kept[1]);
    for (const int unit : units_of(first)) {
        const std::array<int, 3> units = units_of(second);
        if (units[0] != unit && units[1] != unit && units[2] != unit) continue;
        for (Mask rest = common; rest != 0; rest &= static_cast<Mask>(rest - 1)) {
            const Mask locked = digit_bit(lowest_digit(rest));
            if (!rectangles::only_places(board, unit, locked, first, second)) continue;
            step.removals = {{first, static_cast<Mask>(kept[0] & ~locked)},
                             {second, static_cast<Mask>(kept[1] & ~locked)}};
            step.unit = unit;
            record_off_grave(off, step);
            return true;
        }
    }
    return false;
}

}  // namespace tessarin::rater
