// Hidden pairs in boxes, four digits at a time: a digit's places in a box are its band word
// masked to the box, so two digits with the same two places are two equal masked words, and
// whether a digit has exactly two is a test of its lowest bit cleared twice.
#include "engine/hidden_pairs.h"

#include <bit>

namespace tessarin::engine {

namespace {

// The nine cells of box k of a band (k = 0, 1, 2): three bits in each of its rows.
constexpr std::uint32_t box_cells(int k) {
    return (kMinirowBits | kMinirowBits << kSide | kMinirowBits << (2 * kSide)) << (kBoxSide * k);
}

// The digits of the band with exactly two open places in the box's cells.
std::uint32_t two_place_digits(const BandBoard& board, int band, std::uint32_t box) {
    const std::uint32_t open_box = box & board.unsolved[band];
    const DigitLanes mask = {open_box, open_box, open_box, open_box};
    const DigitLanes one = {1U, 1U, 1U, 1U};
    DigitLanes digits = {};
    for (int group = 0; group < kLaneGroups; ++group) {
        const DigitLanes places = load_lanes(board, band, group) & mask;
        const DigitLanes past_first = places & (places - one);
        const DigitLanes past_second = past_first & (past_first - one);
        const auto two = (past_first != 0) & (past_second == 0);
        digits |= reinterpret_cast<DigitLanes>(two) & kLaneDigits[group];
    }
    return or_lanes(digits);
}

}  // namespace

bool apply_hidden_pairs(BandBoard& board) {
    bool removed = false;
    for (int band = 0; band < kBands; ++band) {
        for (int k = 0; k < kBoxSide; ++k) {
            const std::uint32_t box = box_cells(k) & board.unsolved[band];
            std::uint32_t digits = two_place_digits(board, band, box);
            // Nearly always none or one: a pair needs two.
            if ((digits & (digits - 1)) == 0) continue;
            for (; digits != 0; digits &= digits - 1) {
                const int d = std::countr_zero(digits);
                const std::uint32_t places = board.candidates[band][d] & box;
                for (std::uint32_t rest = digits & (digits - 1); rest != 0; rest &= rest - 1) {
                    const int e = std::countr_zero(rest);
                    if ((board.candidates[band][e] & box) != places) continue;
                    // The two cells keep d and e alone.
                    const std::uint32_t lost =
                        clear_from_band(board, band, places) & ~(1U << d | 1U << e);
                    board.candidates[band][d] |= places;
                    board.candidates[band][e] |= places;
                    board.changed |= lost;
                    removed = removed || lost != 0;
                }
            }
        }
    }
    return removed;
}

}  // namespace tessarin::engine
