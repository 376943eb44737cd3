// Where a search's refutations happened, counted so that the search can branch there after a
// restart: the weighted-degree rule, with older refutations counting less. A count keeps its
// weights across its restarts, and the smallest completion across all of its counts.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/board.h"
#include "engine/policy.h"
#include "engine/propagate.h"

namespace tessarin::engine {

struct FailureWeights {
    // scores is written by guide_branching, before anything reads it.
    FailureWeights() = default;  // cppcheck-suppress uninitMemberVar
    // cppcheck-suppress uninitMemberVar
    explicit FailureWeights(const SearchPolicy& policy)
        : notes_per_doubling(policy.notes_per_doubling) {}

    // How often a child of a branch on each cell was refuted at once.
    std::uint64_t cell[kCells] = {};
    // How often each row (0 to 8), column (9 to 17) and box (18 to 26) held the conflict that
    // refuted a child: the unit of a cell left with no digit, or the rows and boxes of a band
    // (the columns and boxes of a stack) that a digit had no way through.
    std::uint64_t unit[3 * kSide] = {};
    // Whether the weights choose the cells branched on: from the first restart (guide_branching).
    bool guides_branching() const { return guiding_; }
    // The search nodes of every count that learned into these weights: once they are many,
    // the caller's searches have stalled, and a count asks more of each board from its first
    // node (count_within).
    std::uint64_t nodes = 0;

    // What a refutation adds to the weights it is charged to: doubled after every
    // notes_per_doubling refutations, so that a refutation counts half as much as one that many
    // refutations later, and the search goes where it fails now rather than where it failed
    // before a restart moved it. Doubling much more often forgets what the first attempt
    // learned; never doubling keeps the second attempt where the first one failed.
    std::uint32_t notes_per_doubling = SearchPolicy{}.notes_per_doubling;
    // Past this worth every weight is scaled down, so that no score (four weights, times nine
    // candidates in a comparison) overflows.
    static constexpr std::uint64_t kLargestWorth = std::uint64_t{1} << 40;
    static constexpr int kScaleDown = 32;
    std::uint64_t worth = 1;
    std::uint32_t notes = 0;

    void note(int branched, const Conflict& conflict) {
        if (guiding_) {
            note_keeping<true>(branched, conflict);
        } else {
            note_keeping<false>(branched, conflict);
        }
    }

    // The same, for a caller that knows whether the weights guide branching (and so keep the
    // scores), as an attempt of the count does.
    template <bool kScores>
    void note_keeping(int branched, const Conflict& conflict) {
        if ((++notes & (notes_per_doubling - 1)) == 0) grow_worth();
        cell[branched] += worth;
        if constexpr (kScores) {
            scores[branched] += worth;
            raise_largest(branched / kBandCells, scores[branched]);
        }
        if (conflict.cell >= 0) {
            const int row = conflict.cell / kSide;
            const int column = conflict.cell % kSide;
            const int box = box_of(row, column);
            unit[row] += worth;
            unit[kSide + column] += worth;
            unit[2 * kSide + box] += worth;
            if constexpr (kScores) {
                // The row and the box are in one band; the column crosses all three. A cell
                // raised twice or three times is read after each, its last value the largest.
                std::uint64_t in_own_band = band_largest[row / kBoxSide];
                for (int i = 0; i < kSide; ++i) {
                    in_own_band = std::max(in_own_band, scores[kSide * row + i] += worth);
                    raise_largest(i / kBoxSide, scores[kSide * i + column] += worth);
                    const int in_box = kSide * (kBoxSide * (box / kBoxSide) + i / kBoxSide) +
                                       kBoxSide * (box % kBoxSide) + i % kBoxSide;
                    in_own_band = std::max(in_own_band, scores[in_box] += worth);
                }
                raise_largest(row / kBoxSide, in_own_band);
            }
        } else if (conflict.band >= 0) {
            for (int i = 0; i < kBoxSide; ++i) {
                unit[kBoxSide * conflict.band + i] += worth;
                unit[2 * kSide + kBoxSide * conflict.band + i] += worth;
            }
            // Every cell of the band is in one of its rows and one of its boxes.
            if constexpr (kScores) {
                for (int i = 0; i < kBandCells; ++i) {
                    scores[kBandCells * conflict.band + i] += 2 * worth;
                }
                band_largest[conflict.band] += 2 * worth;
            }
        } else if (conflict.stack >= 0) {
            for (int i = 0; i < kBoxSide; ++i) {
                unit[kSide + kBoxSide * conflict.stack + i] += worth;
                unit[2 * kSide + kBoxSide * i + conflict.stack] += worth;
            }
            // Its nine cells in each band, row by row.
            for (int i = 0; kScores && i < kBandCells; ++i) {
                raise_largest(
                    i / kSide,
                    scores[kSide * (i / kBoxSide) + kBoxSide * conflict.stack + i % kBoxSide] +=
                    2 * worth);
            }
        }
    }

    void grow_worth() {
        worth *= 2;
        if (worth < kLargestWorth) return;
        for (std::uint64_t& weight : cell) weight >>= kScaleDown;
        for (std::uint64_t& weight : unit) weight >>= kScaleDown;
        worth >>= kScaleDown;
        if (guiding_) rescore();
    }

    // From now on the weights choose the cells branched on, each by its score. Out of line: it
    // runs once a count at most, and the counts around it stay small enough to be inlined.
    [[gnu::noinline]] void guide_branching() {
        if (guiding_) return;
        guiding_ = true;
        rescore();
    }

    // The weight of a cell: its own failures and those of its row, column and box.
    std::uint64_t score(int at) const {
        const int row = at / kSide;
        const int column = at % kSide;
        return cell[at] + unit[row] + unit[kSide + column] + unit[2 * kSide + box_of(row, column)];
    }

    // Each cell's score, kept with the weights once they guide branching, where the branching
    // reads the score of every open cell at every node and a refutation changes 28 of them.
    // Written when they start to guide it (guide_branching), and not before: most counts never
    // restart, and clearing it costs each of them as much as a few nodes.
    std::uint64_t scores[kCells];
    // The largest score of each band's cells, solved ones too, kept with the scores: a bound
    // that spares the branching reading most of a band's scores.
    std::uint64_t band_largest[kBands] = {};

  private:
    void raise_largest(int band, std::uint64_t score) {
        band_largest[band] = std::max(band_largest[band], score);
    }

    // Band by band: each column's weight and its box's added once, then row by row in a loop
    // the compiler turns into vector additions.
    void rescore() {
        for (int band = 0; band < kBands; ++band) {
            std::uint64_t columns[kSide];
            for (int column = 0; column < kSide; ++column) {
                columns[column] =
                    unit[kSide + column] + unit[2 * kSide + kBoxSide * band + column / kBoxSide];
            }
            for (int row = kBoxSide * band; row < kBoxSide * (band + 1); ++row) {
                const std::uint64_t row_weight = unit[row];
                for (int column = 0; column < kSide; ++column) {
                    scores[kSide * row + column] =
                        cell[kSide * row + column] + columns[column] + row_weight;
                }
            }
            const std::uint64_t* first = scores + static_cast<std::ptrdiff_t>(kBandCells) * band;
            band_largest[band] = *std::max_element(first, first + kBandCells);
        }
    }

    bool guiding_ = false;
};

}  // namespace tessarin::engine
