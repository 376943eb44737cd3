// Forcing chains of one digit: a candidate is assumed true and only its digit is followed,
// placing it wherever it is left with one place in a unit and taking it from every cell that
// sees a placement. When a unit is left without a place for the digit, or a placement finds the
// digit already gone from its cell, the assumption is false. Following one digit is what a
// person does with a pencil on one digit's candidates, so it rates below the forcing chains
// that follow every single; its length is the number of placements made, the assumed one
// included, and the finder takes the shortest on offer.
#include <algorithm>
#include <array>
#include <bit>
#include <vector>

#include "rater/fruitless_digits.h"
#include "rater/techniques.h"

namespace tessarin::rater {

namespace {

constexpr bool holds(const CellBits& bits, int cell) {
    const auto word = static_cast<std::size_t>(cell / 64);
    return ((bits[word] >> (cell % 64)) & 1U) != 0;
}

constexpr void drop_cell(CellBits& bits, int cell) {
    const auto word = static_cast<std::size_t>(cell / 64);
    bits[word] &= ~(std::uint64_t{1} << (cell % 64));
}

// The row, the column and the box of the cell, as bits by unit number.
constexpr std::uint32_t units_of(int cell) {
    return 1U << row_of(cell) | 1U << (kFirstColumnUnit + column_of(cell)) |
           1U << (kFirstBoxUnit + box_of_cell(cell));
}

// The digit's side of the board: the empty cells that have it, the units that hold it, and the
// units left with one place for it or none (as bits, by unit number).
struct DigitBoard {
    CellBits open{};
    std::uint32_t settled_units = 0;
    std::uint32_t short_units = 0;
};

// The places of the digit left in the unit, counted only as far as the finder asks: none,
// one (then last is it), or kSeveralPlaces. Not a population count: baseline x86-64 makes
// that a library call, and this runs for every unit a placement touches.
constexpr int kSeveralPlaces = 2;
int places_in(const CellBits& open, int unit, int& last) {
    const CellBits& cells = kCellSets.units[static_cast<std::size_t>(unit)];
    const std::uint64_t low = open[0] & cells[0];
    const std::uint64_t high = open[1] & cells[1];
    if (low == 0 && high == 0) return 0;
    if (low != 0 && high != 0) return kSeveralPlaces;
    const std::uint64_t word = low != 0 ? low : high;
    if ((word & (word - 1)) != 0) return kSeveralPlaces;
    last = low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(high);
    return 1;
}

DigitBoard digit_board(const Board& board, int digit) {
    DigitBoard side;
    const Mask bit = digit_bit(digit);
    for (int cell = 0; cell < kCells; ++cell) {
        if (board.value[static_cast<std::size_t>(cell)] == digit) {
            side.settled_units |= units_of(cell);
        } else if ((board.candidates[static_cast<std::size_t>(cell)] & bit) != 0) {
            add_cell(side.open, cell);
        }
    }
    for (int unit = 0; unit < kUnits; ++unit) {
        int last = 0;
        if ((side.settled_units >> unit & 1U) == 0 &&
            places_in(side.open, unit, last) < kSeveralPlaces) {
            side.short_units |= 1U << unit;
        }
    }
    return side;
}

// Follows the digit from start assumed true. Returns the placements made up to the
// contradiction, the failing one included, or 0 when none shows within limit placements;
// placed receives them in order.
int placements_to_contradiction(DigitBoard side, int start, int limit, std::vector<int>& placed) {
    placed.clear();
    // Kept from call to call: the finder follows every candidate of the board.
    thread_local std::vector<int> next;
    thread_local std::vector<int> round;
    next.assign(1, start);
    // Only a unit that lost a place can have come down to one or none since the last look.
    std::uint32_t touched = side.short_units;
    while (!next.empty()) {
        round.swap(next);
        next.clear();
        for (const int cell : round) {
            if (static_cast<int>(placed.size()) == limit) return 0;
            placed.push_back(cell);
            if (!holds(side.open, cell)) return static_cast<int>(placed.size());
            drop_cell(side.open, cell);
            const CellBits& peers = kCellSets.peers[static_cast<std::size_t>(cell)];
            for (std::size_t word = 0; word < side.open.size(); ++word) {
                for (std::uint64_t gone = side.open[word] & peers[word]; gone != 0;
                     gone &= gone - 1) {
                    touched |= units_of(static_cast<int>(word * 64) + std::countr_zero(gone));
                }
                side.open[word] &= ~peers[word];
            }
            side.settled_units |= units_of(cell);
        }
        const std::uint32_t look = touched & ~side.settled_units;
        touched = 0;
        for (std::uint32_t units = look; units != 0; units &= units - 1) {
            const int unit = std::countr_zero(units);
            int last = 0;
            const int places = places_in(side.open, unit, last);
            if (places == 0) return static_cast<int>(placed.size());
            if (places != 1) continue;
            bool queued = false;
            for (const int cell : next) queued = queued || cell == last;
            if (!queued) next.push_back(last);
        }
    }
    return 0;
}

}  // namespace

bool find_digit_forcing_chain(const Board& board, Step& step) {
    return find_digit_forcing_chain_within(board, kCells, step);
}

bool find_digit_forcing_chain_within(const Board& board, int most_links, Step& step) {
    step.technique = Technique::kDigitForcingChain;
    int shortest = 0;
    std::vector<int> placed;
    std::vector<int> best_placed;
    int best_digit = 0;
    // The digit's side of the board is all a search reads: a side last searched in vain at
    // least as far is passed over. Its key is the open cells with the settled units above them.
    thread_local FruitlessDigits fruitless;
    for (int digit = 1; digit <= kMaxDigit; ++digit) {
        const DigitBoard side = digit_board(board, digit);
        CellBits key = side.open;
        key[1] |= std::uint64_t{side.settled_units} << FruitlessDigits::kFirstSpareBit;
        // A chain no shorter than the best in hand is not followed to its end.
        const int limit = shortest == 0 ? std::min(most_links, kCells) : shortest - 1;
        if (fruitless.known(digit, key, limit)) continue;
        bool found = false;
        for (std::size_t word = 0; word < side.open.size(); ++word) {
            for (std::uint64_t cells = side.open[word]; cells != 0; cells &= cells - 1) {
                const int cell = static_cast<int>(word * 64) + std::countr_zero(cells);
                const int length = placements_to_contradiction(
                    side, cell, shortest == 0 ? limit : shortest - 1, placed);
                if (length == 0) continue;
                shortest = length;
                best_placed = placed;
                best_digit = digit;
                found = true;
            }
        }
        if (!found) fruitless.note(digit, key, limit);
    }
    if (shortest == 0) return false;
    const Mask bit = digit_bit(best_digit);
    step.removals = {{best_placed.front(), bit}};
    for (const int cell : best_placed) step.uses.push_back({cell, bit});
    step.length = shortest;
    return true;
}

}  // namespace tessarin::rater
