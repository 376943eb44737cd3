// The band filling as a small exact cover: a depth-first search that gives each digit one way
// through the band (a box for each row, a cell in each of those minirows), always the digit
// with the fewest ways left that miss the cells already used. The ways are counted from the
// minirows' cells and made only for the digit branched on.
#include "engine/band_filling.h"

#include <algorithm>
#include <bit>

namespace tessarin::engine {

namespace {

// Six ways to give the rows boxes, three cells in each of their minirows.
constexpr int kMostWays = 6 * kBoxSide * kBoxSide * kBoxSide;

constexpr int kBoxOrders[6][kBoxSide] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2},
                                         {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};

// For each row of nine bits, the cells it has in each box: box i's count in bits 4i to 4i + 3.
struct RowCounts {
    std::uint16_t of[kPatterns];
    constexpr RowCounts() : of{} {
        for (int pattern = 0; pattern < kPatterns; ++pattern) {
            for (int bit = 0; bit < kSide; ++bit) {
                if ((pattern >> bit & 1) != 0) {
                    of[pattern] =
                        static_cast<std::uint16_t>(of[pattern] + (1U << (4 * (bit / kBoxSide))));
                }
            }
        }
    }
};
constexpr RowCounts kRowCounts{};

// The ways of a digit through the band with the cells `word`: for each way of giving the rows
// boxes, the product of the cells in those minirows (the permanent of the 3 x 3 counts).
int count_ways(std::uint32_t word) {
    const unsigned a = kRowCounts.of[word & kRowBits];
    const unsigned b = kRowCounts.of[word >> kSide & kRowBits];
    const unsigned c = kRowCounts.of[word >> (2 * kSide) & kRowBits];
    const auto at = [](unsigned counts, int box) {
        return static_cast<int>(counts >> (4 * box) & 15U);
    };
    return at(a, 0) * (at(b, 1) * at(c, 2) + at(b, 2) * at(c, 1)) +
           at(a, 1) * (at(b, 0) * at(c, 2) + at(b, 2) * at(c, 0)) +
           at(a, 2) * (at(b, 0) * at(c, 1) + at(b, 1) * at(c, 0));
}

struct Cover {
    const BandWords& words;
    std::uint32_t* chosen;  // the way taken by each digit, once the band is filled; may be null
    int budget;             // nodes left
    bool gave_up = false;
};

// Whether the digits left can each take a way through the cells not `used` without two
// sharing a cell. Past the step budget it gives up and answers true: nothing is refuted that
// is not proven.
bool cover(Cover& search, std::uint32_t digits, std::uint32_t used) {
    if (digits == 0) return true;
    if (--search.budget < 0) {
        search.gave_up = true;
        return true;
    }
    int best = std::countr_zero(digits);
    int best_ways = kMostWays + 1;
    for (std::uint32_t rest = digits; rest != 0; rest &= rest - 1) {
        const int d = std::countr_zero(rest);
        const int ways = count_ways(search.words[d] & ~used);
        if (ways == 0) return false;
        if (ways < best_ways) {
            best = d;
            best_ways = ways;
        }
    }
    const std::uint32_t others = digits & ~(1U << best);
    const std::uint32_t open = search.words[best] & ~used;
    for (const auto& order : kBoxOrders) {  // cppcheck-suppress constVariable
        std::uint32_t cells[kBoxSide] = {};
        for (int row = 0; row < kBoxSide; ++row) {
            cells[row] = open & (kMinirowBits << (kSide * row + kBoxSide * order[row]));
        }
        for (std::uint32_t a = cells[0]; a != 0; a &= a - 1) {
            for (std::uint32_t b = cells[1]; b != 0; b &= b - 1) {
                for (std::uint32_t c = cells[2]; c != 0; c &= c - 1) {
                    const std::uint32_t way = (a & (0U - a)) | (b & (0U - b)) | (c & (0U - c));
                    if (cover(search, others, used | way)) {
                        if (search.chosen != nullptr) search.chosen[best] = way;
                        return true;
                    }
                    if (search.gave_up) return true;
                }
            }
        }
    }
    return false;
}

// Tries to mend a filling that the words no longer hold: the digits whose ways the words
// still hold keep them, the others look for new ways among the cells left. True when that
// gives a filling, stored in `filling`.
bool mend(const BandWords& words, const BandWords& old, BandWords& filling, int& budget) {
    std::uint32_t used = 0;
    std::uint32_t broken = 0;
    for (int d = 0; d < kSide; ++d) {
        if ((old[d] & ~words[d]) == 0) {
            used |= old[d];
            filling[d] = old[d];
        } else {
            broken |= 1U << d;
        }
    }
    Cover search{words, filling, budget};
    const bool filled = cover(search, broken, used) && !search.gave_up;
    budget = search.budget;
    return filled;
}

// The three bits of a minirow spread to bits 0, 9 and 18: one column of the band layout.
std::uint32_t spread_minirow(std::uint32_t bits) {
    return (bits & 1U) | (bits & 2U) << (kSide - 1) | (bits & 4U) << (2 * kSide - 2);
}

}  // namespace

bool band_can_be_filled(const BandWords& words, BandWords* filling, const BandWords* old,
                        int& budget) {
    if (old != nullptr && filling != nullptr && mend(words, *old, *filling, budget)) return true;
    Cover search{words, filling != nullptr ? *filling : nullptr, budget};
    const bool filled = cover(search, kNineDigits, 0);
    budget = std::max(search.budget, 0);
    if (search.gave_up && filling != nullptr) {
        // The words stand for no filling then.
        for (std::uint32_t& word : *filling) word = 0;
    }
    return filled;
}

bool band_can_be_filled(const BandWords& words, BandWords* filling, const BandWords* old,
                        const SearchPolicy& policy) {
    int budget = policy.band_steps;
    return band_can_be_filled(words, filling, old, budget);
}

void stack_words(const BandBoard& board, int stack, BandWords& words) {
    for (int d = 0; d < kSide; ++d) {
        std::uint32_t word = 0;
        for (int band = 0; band < kBands; ++band) {
            for (int row = 0; row < kBoxSide; ++row) {
                const std::uint32_t bits =
                    board.candidates[band][d] >> (kSide * row + kBoxSide * stack) & kMinirowBits;
                word |= spread_minirow(bits) << (kBoxSide * band + row);
            }
        }
        words[d] = word;
    }
}

namespace {

// The columns of a stack in a band word.
std::uint32_t stack_columns(int stack) {
    return (kMinirowBits << (kBoxSide * stack)) * kColumnSpread;
}

// A stack's filling in the stack layout put back in the board's layout, in place of the
// stack's part of `stacks`.
void store_stack_filling(const BandWords& filling, int stack,
                         std::uint32_t (&stacks)[kBands][kSide]) {
    const std::uint32_t columns = stack_columns(stack);
    for (int d = 0; d < kSide; ++d) {
        std::uint32_t words[kBands] = {};
        for (std::uint32_t rest = filling[d]; rest != 0; rest &= rest - 1) {
            const int bit = std::countr_zero(rest);
            const int column = bit / kSide;  // of the stack
            const int row = bit % kSide;     // of the grid
            words[row / kBoxSide] |= 1U << (kSide * (row % kBoxSide) + kBoxSide * stack + column);
        }
        for (int band = 0; band < kBands; ++band) {
            stacks[band][d] = (stacks[band][d] & ~columns) | words[band];
        }
    }
}

// Asks whether one band or stack (bit `unit` of fillings.known), whose words are `words`, can
// be filled, mending its kept filling `kept` first when it is known, once the credit covers a
// whole search. False only when it cannot. A filling found replaces `kept` and makes the unit
// known; a search given up, or not paid for, leaves it unknown.
bool ask_unit(const BandWords& words, BandWords& kept, int unit, Fillings& fillings) {
    const std::uint32_t bit = 1U << unit;
    const bool known = (fillings.known & bit) != 0;
    fillings.known &= ~bit;
    if (fillings.credit < fillings.steps) return true;
    BandWords filling = {};
    int budget = fillings.steps;
    const bool filled = band_can_be_filled(words, &filling, known ? &kept : nullptr, budget);
    fillings.credit -= fillings.steps - budget;
    if (filled && filling[0] != 0) {
        for (int d = 0; d < kSide; ++d) kept[d] = filling[d];
        fillings.known |= bit;
    }
    return filled;
}

}  // namespace

int unfillable_band_or_stack(const BandBoard& board, Fillings& fillings) {
    fillings.credit = std::min(fillings.credit + fillings.credit_per_board, fillings.most_credit);
    std::uint32_t stacks_broken = 0;
    for (int band = 0; band < kBands; ++band) {
        std::uint32_t broken = 0;
        std::uint32_t stack_broken = 0;
        for (int d = 0; d < kSide; ++d) {
            broken |= fillings.band[band][d] & ~board.candidates[band][d];
            stack_broken |= fillings.stack[band][d] & ~board.candidates[band][d];
        }
        stacks_broken |= fold_columns(stack_broken);
        if (broken == 0 && (fillings.known >> band & 1U) != 0) continue;
        BandWords words;
        for (int d = 0; d < kSide; ++d) words[d] = board.candidates[band][d];
        if (!ask_unit(words, fillings.band[band], band, fillings)) return band;
    }
    for (int stack = 0; stack < kBands; ++stack) {
        const int unit = kBands + stack;
        if ((stacks_broken >> (kBoxSide * stack) & kMinirowBits) == 0 &&
            (fillings.known >> unit & 1U) != 0) {
            continue;
        }
        BandWords words;
        stack_words(board, stack, words);
        if (!ask_unit(words, fillings.stack_ways[stack], unit, fillings)) return unit;
        if ((fillings.known >> unit & 1U) != 0) {
            store_stack_filling(fillings.stack_ways[stack], stack, fillings.stack);
        }
    }
    return -1;
}

}  // namespace tessarin::engine
