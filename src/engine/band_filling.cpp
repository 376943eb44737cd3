// The band filling as a small exact cover: a depth-first search that gives each digit one way
// through the band (a box for each row, a cell in each of those minirows), always the digit
// with the fewest ways left that miss the cells already used. The ways are counted with tables
// of each row's cells by box and made only for the digit branched on.
#include "engine/band_filling.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

namespace tessarin::engine {

namespace {

// Six ways to give the rows boxes, three cells in each of their minirows.
constexpr int kMostWays = 6 * kBoxSide * kBoxSide * kBoxSide;

// For each row of nine bits, the cells it has in each box: box i's count in byte i, and the
// three counts again in byte 3 as a code of two bits a box (box i's at bits 2i and 2i + 1).
constexpr int kCountCodes = 1 << (2 * kBoxSide);

struct RowCounts {
    std::uint32_t of[kPatterns];
    constexpr RowCounts() : of{} {
        for (int pattern = 0; pattern < kPatterns; ++pattern) {
            std::uint32_t code = 0;
            for (int box = 0; box < kBoxSide; ++box) {
                const auto count = static_cast<std::uint32_t>(std::popcount(
                    static_cast<unsigned>(pattern) >> (kBoxSide * box) & kMinirowBits));
                of[pattern] |= count << (8 * box);
                code |= count << (2 * box);
            }
            of[pattern] |= code << 24;
        }
    }
};
constexpr RowCounts kRowCounts{};

// For the codes of a band's second and third rows, the three 2 x 2 permanents that the first
// row's counts weigh: the one without box i in byte 2 - i. The first row's entry times this
// sums the products in byte 2 (byte 3 of the first row's entry only reaches bytes above it, and
// bytes 0 and 1 stay below 256 so nothing carries into it).
struct Minors {
    std::uint32_t of[kCountCodes * kCountCodes];
    constexpr Minors() : of{} {
        for (int second = 0; second < kCountCodes; ++second) {
            for (int third = 0; third < kCountCodes; ++third) {
                const auto b = [second](int box) { return second >> (2 * box) & 3; };
                const auto c = [third](int box) { return third >> (2 * box) & 3; };
                const int without[kBoxSide] = {b(1) * c(2) + b(2) * c(1), b(0) * c(2) + b(2) * c(0),
                                               b(0) * c(1) + b(1) * c(0)};
                std::uint32_t packed = 0;
                for (int box = 0; box < kBoxSide; ++box) {
                    packed |= static_cast<std::uint32_t>(without[box]) << (8 * (2 - box));
                }
                of[second * kCountCodes + third] = packed;
            }
        }
    }
};
constexpr Minors kMinors{};

// The ways of a digit through the band with the cells `word`: for each way of giving the rows
// boxes, the product of the cells in those minirows (the permanent of the 3 x 3 counts).
int count_ways(std::uint32_t word) {
    const std::uint32_t first = kRowCounts.of[word & kRowBits];
    const std::uint32_t second = kRowCounts.of[word >> kSide & kRowBits] >> 24;
    const std::uint32_t third = kRowCounts.of[word >> (2 * kSide) & kRowBits] >> 24;
    return static_cast<int>((first * kMinors.of[second * kCountCodes + third]) >> 16 & 0xFFU);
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
    // Each way of the digit with the rows in boxes `first`, `second` and `third`, the cells of
    // each minirow low to high, tried with the other digits: whether one fills the band.
    const auto through = [&](int first, int second, int third) {
        const std::uint32_t cells[kBoxSide] = {
            open & kMinirowBits << (kBoxSide * first),
            open & kMinirowBits << (kSide + kBoxSide * second),
            open & kMinirowBits << (2 * kSide + kBoxSide * third)};
        for (std::uint32_t a = cells[0]; a != 0; a &= a - 1) {
            for (std::uint32_t b = cells[1]; b != 0; b &= b - 1) {
                for (std::uint32_t c = cells[2]; c != 0; c &= c - 1) {
                    const std::uint32_t way = (a & (0U - a)) | (b & (0U - b)) | (c & (0U - c));
                    if (cover(search, others, used | way)) {
                        if (search.chosen != nullptr) search.chosen[best] = way;
                        return true;
                    }
                }
            }
        }
        return false;
    };
    // The six orders of boxes in lexical order. A search that gives up answers true at once,
    // all the way up.
    return through(0, 1, 2) || through(0, 2, 1) || through(1, 0, 2) || through(1, 2, 0) ||
           through(2, 0, 1) || through(2, 1, 0);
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

// The bits 9i + j of a word (i and j from 0 to 2: three minirows of a box, one above the other)
// turned about their diagonal, bit 9i + j to bit 9j + i: a box of the band layout to the same
// box in the stack layout and back. Each bit moves by 8(j - i).
std::uint32_t turn_box(std::uint32_t bits) {
    return (bits & (1U | 1U << 10 | 1U << 20)) | (bits & (1U << 1 | 1U << 11)) << 8 |
           (bits & 1U << 2) << 16 | (bits & (1U << 9 | 1U << 19)) >> 8 | (bits & 1U << 18) >> 16;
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
    // Box (band, stack) of the board is box `band` of the stack layout, turned.
    for (int d = 0; d < kSide; ++d) {
        std::uint32_t word = 0;
        for (int band = 0; band < kBands; ++band) {
            word |= turn_box(board.candidates[band][d] >> (kBoxSide * stack) & box_cells(0))
                    << (kBoxSide * band);
        }
        words[d] = word;
    }
}

namespace {

// A stack's filling in the stack layout put back in the board's layout, in place of the
// stack's part of `stacks`.
void store_stack_filling(const BandWords& filling, int stack,
                         std::uint32_t (&stacks)[kBands][kSide]) {
    // The stack's columns in a band word: the cells of the band's box in the stack.
    const std::uint32_t columns = box_cells(stack);
    for (int d = 0; d < kSide; ++d) {
        for (int band = 0; band < kBands; ++band) {
            const std::uint32_t box = turn_box(filling[d] >> (kBoxSide * band) & box_cells(0));
            stacks[band][d] = (stacks[band][d] & ~columns) | box << (kBoxSide * stack);
        }
    }
}

// The cells of band `band` that a filling of it has for some digit and the board no longer
// does: eight digits in two vectors of four, then the ninth.
std::uint32_t lost_cells(const std::uint32_t (&filling)[kSide], const BandBoard& board, int band) {
    DigitLanes lost = {};
    for (int group = 0; group + 1 < kLaneGroups; ++group) {
        DigitLanes kept;
        std::memcpy(&kept, &filling[static_cast<std::size_t>(group) * kLanes], sizeof kept);
        lost |= kept & ~load_lanes(board, band, group);
    }
    return or_lanes(lost) | (filling[kSide - 1] & ~board.candidates[band][kSide - 1]);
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
        const std::uint32_t broken = lost_cells(fillings.band[band], board, band);
        const std::uint32_t stack_broken = lost_cells(fillings.stack[band], board, band);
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
