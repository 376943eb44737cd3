// The count's choice of branch: by open peers before any restart, by the failures learned
// after one.
#include "engine/branching.h"

#include <algorithm>

namespace tessarin::engine {

namespace {

// The weight of a digit's two places in a unit, against a cell's FailureWeights::score: its
// unit's failures times the policy's halves (three). Weighed three times, places lead a search
// for a completion astray on puzzles with one completion; weighed once, they are hardly chosen
// where cells branch around a refutation.
std::uint64_t place_score(std::uint64_t unit_weight, const SearchPolicy& policy) {
    return policy.place_weight_halves * unit_weight / 2 + 1;
}

// The digits with exactly two open places in the unit (rows 0 to 8, columns 9 to 17, boxes
// 18 to 26), four digits at a time. Only how many places there are matters here, so a
// column's three bands are packed side by side (each band's bits moved up by its number)
// rather than gathered into the unit's order.
std::uint32_t two_place_digits(const BandBoard& board, int unit) {
    DigitLanes digits = {};
    for (int group = 0; group < kLaneGroups; ++group) {
        DigitLanes places;
        if (unit < kSide || unit >= 2 * kSide) {
            const int band = unit < kSide ? unit / kBoxSide : (unit - 2 * kSide) / kBoxSide;
            const std::uint32_t cells =
                board.unsolved[band] & (unit < kSide ? kRowBits << (kSide * (unit % kBoxSide))
                                                     : box_cells((unit - 2 * kSide) % kBoxSide));
            places = load_lanes(board, band, group) & DigitLanes{cells, cells, cells, cells};
        } else {
            places = DigitLanes{};
            const std::uint32_t column = kColumnSpread << (unit - kSide);
            for (int band = 0; band < kBands; ++band) {
                const std::uint32_t cells = board.unsolved[band] & column;
                places |= (load_lanes(board, band, group) & DigitLanes{cells, cells, cells, cells})
                          << band;
            }
        }
        digits |= two_bits(places) & kLaneDigits[group];
    }
    return or_lanes(digits);
}

// The open cells of the band by their number of candidates, for each count 0 to 9: the
// candidates of every cell at once as a four-bit count whose bit i is in plane[i], the nine
// digit words added by carry-save adders, then one mask for each count.
void count_candidates(const BandBoard& board, int band, std::uint32_t (&by_count)[kSide + 1]) {
    const std::uint32_t* words = board.candidates[band];
    // Three words of one weight in, their sum as a bit of that weight and a carry of twice it.
    const auto add = [](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t& carry) {
        const std::uint32_t partial = a ^ b;
        carry = (a & b) | (partial & c);
        return partial ^ c;
    };
    std::uint32_t twos[4];
    const std::uint32_t first = add(words[0], words[1], words[2], twos[0]);
    const std::uint32_t second = add(words[3], words[4], words[5], twos[1]);
    const std::uint32_t third = add(words[6], words[7], words[8], twos[2]);
    std::uint32_t plane[4];
    plane[0] = add(first, second, third, twos[3]);
    std::uint32_t fours;
    const std::uint32_t two = add(twos[0], twos[1], twos[2], fours);
    plane[1] = two ^ twos[3];
    const std::uint32_t more_fours = two & twos[3];
    plane[2] = fours ^ more_fours;
    plane[3] = fours & more_fours;
    // The open cells by the count's two low bits, then by its two high bits (at most 9).
    const std::uint32_t open = board.unsolved[band];
    const std::uint32_t low[4] = {open & ~plane[0] & ~plane[1], open & plane[0] & ~plane[1],
                                  open & ~plane[0] & plane[1], open & plane[0] & plane[1]};
    const std::uint32_t high[3] = {~plane[2] & ~plane[3], plane[2] & ~plane[3], plane[3]};
    for (int count = 0; count <= kSide; ++count) {
        by_count[count] = low[count & 3] & high[count >> 2];
    }
}

// The best cell of a choice by score over candidates: cell -1 for none yet.
struct CellChoice {
    int cell = -1;
    std::uint64_t score = 0;
    std::uint64_t count = 1;
};

}  // namespace

// After a restart: the branch with the most failures learned for each way it leaves, so that
// the search goes where the refutations were. A cell weighs its own failures and those of its
// row, column and box (FailureWeights::score), for each candidate; a digit with two places
// left in a unit is a binary branch just as a two-candidate cell is, weighed by its unit
// (place_score). Places go where the refutations are when no cell there has few candidates,
// as in a band whose refutation lies in cells of four or five candidates. Ties go to the
// first cell, then to cells over places.
void choose_learned_branch(Frame& frame, const FailureWeights& weights,
                           const SearchPolicy& policy) {
    const BandBoard& board = frame.board;
    // The open cells of each band by their number of candidates (cells[band][count]).
    std::uint32_t cells[kBands][kSide + 1];
    for (int band = 0; band < kBands; ++band) {
        count_candidates(board, band, cells[band]);
    }
    // A cell left with no candidate, which nothing propagated reaches, wins as it would
    // against any score: the first such cell.
    for (int band = 0; band < kBands; ++band) {
        if (cells[band][0] == 0) continue;
        frame.unit = -1;
        frame.cell = kBandCells * band + std::countr_zero(cells[band][0]);
        frame.digits = 0;
        return;
    }
    // No score in a band exceeds its largest (FailureWeights::band_largest). Counts are taken
    // from the fewest candidates up, so that the best cell so far is soon good enough to pass
    // over a band for that count and every larger one by that bound; within a count the cell
    // of the largest score wins, compared without a multiplication.
    CellChoice best;
    std::uint32_t live_bands = (1U << kBands) - 1;
    for (int count = 1; count <= kSide && live_bands != 0; ++count) {
        const auto ways = static_cast<std::uint64_t>(count);
        const std::uint64_t theirs = best.score * ways;
        CellChoice of_count;
        const std::uint32_t present = static_cast<std::uint32_t>(cells[0][count] != 0) |
                                      static_cast<std::uint32_t>(cells[1][count] != 0) << 1 |
                                      static_cast<std::uint32_t>(cells[2][count] != 0) << 2;
        for (std::uint32_t bands = present & live_bands; bands != 0; bands &= bands - 1) {
            const int band = std::countr_zero(bands);
            std::uint32_t rest = cells[band][count];
            // No cell of the band could beat the best so far, or tie with it, for this count
            // or any larger one.
            if (best.cell >= 0 && (weights.band_largest[band] + 1) * best.count < theirs) {
                live_bands &= ~(1U << band);
                continue;
            }
            for (; rest != 0; rest &= rest - 1) {
                const int cell = kBandCells * band + std::countr_zero(rest);
                // Every score is above 0, so the first cell wins over none; later ones only
                // with a larger score, so ties go to the first. Selects rather than branches,
                // where which cell wins is too random to predict.
                const std::uint64_t score = weights.scores[cell] + 1;
                const bool better = score > of_count.score;
                of_count.cell = better ? cell : of_count.cell;
                of_count.score = better ? score : of_count.score;
            }
        }
        if (of_count.cell < 0) continue;
        // Against the best of the fewer counts by score over count, ties to the first cell.
        const std::uint64_t mine = of_count.score * best.count;
        if (mine > theirs || (mine == theirs && of_count.cell < best.cell)) {
            best = {of_count.cell, of_count.score, ways};
        }
    }
    // A place's score is its unit's: only the units whose weight could beat the best cell are
    // looked at (on the worst grids a few of the 27), which spares counting most places.
    constexpr std::uint64_t kPlaceWays = 2;
    // place_score(w) * best.count > best.score * kPlaceWays holds just where place_score(w),
    // a whole number, exceeds the quotient q of the right side by best.count: where
    // halves * w / 2 rounded down reaches q, that is where halves * w reaches 2q. Units are
    // tested a group at a time (a band's rows, a band's boxes, the columns) by the group's
    // heaviest, as most nodes have no unit heavy enough.
    std::uint64_t columns = 0;
    for (int column = 0; column < kSide; ++column) {
        columns = std::max(columns, weights.unit[kSide + column]);
    }
    // The heaviest of three units in a row from `first`: a band's rows, or its boxes.
    const auto heaviest_of_three = [&weights](int first) {
        return std::max({weights.unit[first], weights.unit[first + 1], weights.unit[first + 2]});
    };
    std::uint64_t rows[kBands];
    std::uint64_t boxes[kBands];
    for (int band = 0; band < kBands; ++band) {
        rows[band] = heaviest_of_three(kBoxSide * band);
        boxes[band] = heaviest_of_three(2 * kSide + kBoxSide * band);
    }
    const std::uint64_t reach = 2 * (best.score * kPlaceWays / best.count);
    const std::uint64_t halves = policy.place_weight_halves;
    std::uint32_t promising = 0;
    const auto look_at = [&](int first, int units, std::uint64_t heaviest) {
        if (halves * heaviest < reach) return;
        for (int unit = first; unit < first + units; ++unit) {
            promising |= static_cast<std::uint32_t>(halves * weights.unit[unit] >= reach) << unit;
        }
    };
    if (policy.remedies.places) {
        for (int band = 0; band < kBands; ++band) {
            look_at(kBoxSide * band, kBoxSide, rows[band]);
            look_at(2 * kSide + kBoxSide * band, kBoxSide, boxes[band]);
        }
        look_at(kSide, kSide, columns);
    }
    // Of the promising units with a digit of two places, the one of the largest score, ties
    // going to the smaller digit and then to the earlier unit.
    int best_unit = -1;
    int best_digit = kSide;
    std::uint64_t best_place = 0;
    for (; promising != 0; promising &= promising - 1) {
        const int unit = std::countr_zero(promising);
        const std::uint32_t digits = two_place_digits(board, unit);
        if (digits == 0) continue;
        const std::uint64_t score = place_score(weights.unit[unit], policy);
        const int digit = std::countr_zero(digits);
        if (score > best_place || (score == best_place && digit < best_digit)) {
            best_unit = unit;
            best_digit = digit;
            best_place = score;
        }
    }
    if (best_unit < 0 || best_place * best.count <= best.score * kPlaceWays) {
        frame.unit = -1;
        frame.cell = best.cell;
        frame.digits = open_digits(board, best.cell);
        return;
    }
    frame.unit = static_cast<std::int8_t>(best_unit);
    frame.cell = -1;
    frame.digit = static_cast<std::int8_t>(best_digit);
    frame.digits = unit_cells(board, best_digit, best_unit);
}

}  // namespace tessarin::engine
