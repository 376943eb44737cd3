// Hidden pairs in boxes, four digits at a time: a digit's places in a box are its band word
// masked to the box, so two digits with the same two places are two equal masked words, and
// whether a digit has exactly two is a test of its lowest bit cleared twice. A pair whose cells
// hold no other digit, as most pairs met have been applied before, is passed over; so is every
// digit whose two places both hold two digits or fewer, which no pair can take anything from.
#include "engine/hidden_pairs.h"

#include <bit>

namespace tessarin::engine {

namespace {

// All ones in the lanes with a bit among the cells.
DigitLanes meets(DigitLanes places, std::uint32_t cells) {
    const DigitLanes mask = {cells, cells, cells, cells};
    return ~reinterpret_cast<DigitLanes>((places & mask) == 0);
}

// Counters of a band's candidates cell by cell, as cell masks: at_least[n] has the cells with
// more than n.
struct CandidateCounts {
    DigitLanes at_least[3];
};

// The counts of two sets of digits added, saturating at three.
CandidateCounts add(const CandidateCounts& a, const CandidateCounts& b) {
    return {{a.at_least[0] | b.at_least[0],
             a.at_least[1] | b.at_least[1] | (a.at_least[0] & b.at_least[0]),
             a.at_least[2] | b.at_least[2] | (a.at_least[1] & b.at_least[0]) |
                 (a.at_least[0] & b.at_least[1])}};
}

// The cells of the band with three candidates or more: each lane counts its three digits, then
// the lanes are added in pairs.
std::uint32_t three_or_more(const BandBoard& board, int band) {
    const DigitLanes low = load_lanes(board, band, 0);
    const DigitLanes high = load_lanes(board, band, 1);
    const DigitLanes last = load_lanes(board, band, 2);
    CandidateCounts counts = {
        {low | high | last, (low & high) | (last & (low | high)), low & high & last}};
    CandidateCounts swapped;
    for (int n = 0; n < 3; ++n) {
        swapped.at_least[n] =
            __builtin_shufflevector(counts.at_least[n], counts.at_least[n], 2, 3, 0, 1);
    }
    counts = add(counts, swapped);
    for (int n = 0; n < 3; ++n) {
        swapped.at_least[n] =
            __builtin_shufflevector(counts.at_least[n], counts.at_least[n], 1, 0, 3, 2);
    }
    return add(counts, swapped).at_least[2][0];
}

// For each box of the band, the digits with exactly two places among its open cells, one of
// them or both among the cells `wide`. The digits 0 to 7 fill two groups' lanes for each box;
// digit 8, alone in its group, is tested in all three boxes at once, a box a lane.
void two_place_digits(const BandBoard& board, int band, const std::uint32_t (&open)[kBoxSide],
                      std::uint32_t wide, std::uint32_t (&digits)[kBoxSide]) {
    const std::uint32_t last = board.candidates[band][kSide - 1];
    const DigitLanes last_places =
        DigitLanes{last, last, last, last} & DigitLanes{open[0], open[1], open[2], 0};
    const DigitLanes last_two =
        two_bits(last_places) & meets(last_places, wide) & (1U << (kSide - 1));
    for (int k = 0; k < kBoxSide; ++k) {
        if ((open[k] & wide) == 0) {
            digits[k] = 0;
            continue;
        }
        const DigitLanes mask = {open[k], open[k], open[k], open[k]};
        const DigitLanes low = load_lanes(board, band, 0) & mask;
        const DigitLanes high = load_lanes(board, band, 1) & mask;
        const DigitLanes found = (two_bits(low) & meets(low, wide) & kLaneDigits[0]) |
                                 (two_bits(high) & meets(high, wide) & kLaneDigits[1]);
        digits[k] = or_lanes(found) | last_two[k];
    }
}

}  // namespace

bool apply_hidden_pairs(BandBoard& board) {
    bool removed = false;
    for (int band = 0; band < kBands; ++band) {
        // Candidates only go, so a cell that holds a third digit when its pair comes up holds
        // three now; a band without such a cell has no pair to apply.
        const std::uint32_t wide = three_or_more(board, band) & board.unsolved[band];
        if (wide == 0) continue;
        const std::uint32_t open[kBoxSide] = {box_cells(0) & board.unsolved[band],
                                              box_cells(1) & board.unsolved[band],
                                              box_cells(2) & board.unsolved[band]};
        // Each box is taken alone: a pair takes candidates from its own box's cells only, so
        // what a pair removes changes no other box's digits with two places.
        std::uint32_t two_place[kBoxSide];
        two_place_digits(board, band, open, wide, two_place);
        for (int k = 0; k < kBoxSide; ++k) {
            const std::uint32_t box = open[k];
            std::uint32_t digits = two_place[k];
            // Nearly always none or one: a pair needs two.
            if ((digits & (digits - 1)) == 0) continue;
            for (; digits != 0; digits &= digits - 1) {
                const int d = std::countr_zero(digits);
                const std::uint32_t places = board.candidates[band][d] & box;
                for (std::uint32_t rest = digits & (digits - 1); rest != 0; rest &= rest - 1) {
                    const int e = std::countr_zero(rest);
                    if ((board.candidates[band][e] & box) != places) continue;
                    // The two cells keep d and e alone; most pairs met have been applied before.
                    const std::uint32_t lost =
                        digits_in(board, band, places) & ~(1U << d | 1U << e);
                    if (lost == 0) continue;
                    clear_from_band(board, band, places);
                    board.candidates[band][d] |= places;
                    board.candidates[band][e] |= places;
                    board.changed |= lost;
                    removed = true;
                }
            }
        }
    }
    return removed;
}

}  // namespace tessarin::engine
