// Units crowded with digits. For each digit, the open cells it has in every row, column and
// box are counted at once, four bits a unit, from a table indexed by the rows of nine bits; the
// digits with two or three cells in a unit are counted unit by unit, and only the units with
// four such digits, or three with two cells each, are then compared digit by digit. Most
// boards have none, so the counting is nearly all the cost.
#include "engine/crowded_units.h"

#include <bit>
#include <cstdint>

namespace tessarin::engine {

namespace {

constexpr int kNibble = 4;
constexpr int kBoxNibbles = kSide;  // the three boxes of a band row, after the nine columns

// For a row of nine bits: its columns as the nibbles 0 to 8 (one bit each), its cells in each
// box as the nibbles 9 to 11, and how many cells it has.
struct RowCounts {
    std::uint64_t spread[kPatterns];
    std::uint8_t bits[kPatterns];
    constexpr RowCounts() : spread{}, bits{} {
        for (int pattern = 0; pattern < kPatterns; ++pattern) {
            for (int column = 0; column < kSide; ++column) {
                if ((pattern >> column & 1) == 0) continue;
                spread[pattern] += std::uint64_t{1} << (kNibble * column);
                spread[pattern] += std::uint64_t{1}
                                   << (kNibble * (kBoxNibbles + column / kBoxSide));
                ++bits[pattern];
            }
        }
    }
};

constexpr RowCounts kRowCounts{};

constexpr std::uint64_t kLowNibbleBits = 0x111111111ULL;  // bit 0 of the nibbles 0 to 8

// The nibbles 0 to 8 of counts holding 2 or 3, as bit 0 of each.
std::uint64_t two_or_three(std::uint64_t counts) {
    return (counts >> 1) & ~(counts >> 2) & ~(counts >> 3) & kLowNibbleBits;
}

// The nibbles 0 to 8 of counts holding 5 or more (up to 9), as bit 0 of each.
std::uint64_t five_or_more(std::uint64_t counts) {
    // 5 to 7 have bit 2 and one of bits 0 and 1; 8 and 9 have bit 3.
    return (((counts >> 2) & ((counts >> 1) | counts)) | (counts >> 3)) & kLowNibbleBits;
}

// Whether the cells of the digits (each two or three of the unit's nine) hold three digits in
// two cells or four in three.
bool crowded(const std::uint32_t (&cells)[kSide], int count) {
    for (int a = 0; a < count; ++a) {
        for (int b = a + 1; b < count; ++b) {
            const std::uint32_t two = cells[a] | cells[b];
            if (kRowCounts.bits[two] > 3) continue;
            for (int c = b + 1; c < count; ++c) {
                const std::uint32_t three = two | cells[c];
                if (kRowCounts.bits[three] < 3) return true;
                if (kRowCounts.bits[three] > 3) continue;
                for (int d = c + 1; d < count; ++d) {
                    if (kRowCounts.bits[three | cells[d]] < 4) return true;
                }
            }
        }
    }
    return false;
}

// The units with five open cells or more, as bit 0 (rows), 1 (columns) and 2 (boxes) of the
// nibbles 0 to 8. In a unit with fewer, three digits in two cells leave the other cells (two at
// most) with a digit fewer than they need, which propagation finds: a cell with no digit, or two
// cells with the same one.
std::uint64_t roomy_units(const BandBoard& board) {
    std::uint64_t columns = 0;
    std::uint64_t rows = 0;
    std::uint64_t boxes = 0;
    for (int band = 0; band < kBands; ++band) {
        std::uint64_t band_counts = 0;
        for (int row = 0; row < kBoxSide; ++row) {
            const std::uint32_t cells = board.unsolved[band] >> (kSide * row) & kRowBits;
            band_counts += kRowCounts.spread[cells];
            rows |= std::uint64_t{kRowCounts.bits[cells]} << (kNibble * (kBoxSide * band + row));
        }
        columns += band_counts;
        boxes |= band_counts >> (kNibble * kBoxNibbles) << (kNibble * kBoxSide * band);
    }
    return five_or_more(rows) | five_or_more(columns) << 1 | five_or_more(boxes) << 2;
}

}  // namespace

bool has_crowded_unit(const BandBoard& board) {
    const std::uint64_t roomy = roomy_units(board);
    if (roomy == 0) return false;
    // For each digit, its units with two or three open cells. A crowded unit has four such
    // digits, or three with two cells each, so the units with as many are counted digit by digit
    // without carries: the units with at least one, two, three and four tight digits, and with
    // at least one, two and three pair digits.
    std::uint64_t tight[kSide];
    std::uint64_t tight_at_least[4] = {};
    std::uint64_t pairs_at_least[3] = {};
    for (int digit = 0; digit < kSide; ++digit) {
        std::uint64_t columns = 0;
        std::uint64_t rows = 0;
        std::uint64_t boxes = 0;
        for (int band = 0; band < kBands; ++band) {
            const std::uint32_t word = board.candidates[band][digit] & board.unsolved[band];
            // The band's columns and boxes; the boxes' nibbles, added into the columns' word
            // too, carry only upwards, past the nine columns.
            std::uint64_t band_counts = 0;
            for (int row = 0; row < kBoxSide; ++row) {
                const std::uint32_t cells = word >> (kSide * row) & kRowBits;
                band_counts += kRowCounts.spread[cells];
                rows |= std::uint64_t{kRowCounts.bits[cells]}
                        << (kNibble * (kBoxSide * band + row));
            }
            columns += band_counts;
            boxes |= band_counts >> (kNibble * kBoxNibbles) << (kNibble * kBoxSide * band);
        }
        const std::uint64_t row_tight = two_or_three(rows);
        const std::uint64_t column_tight = two_or_three(columns);
        const std::uint64_t box_tight = two_or_three(boxes);
        const std::uint64_t units = (row_tight | column_tight << 1 | box_tight << 2) & roomy;
        // The tight ones holding 2, not 3: bit 0 of the count clear.
        const std::uint64_t odd = (rows & kLowNibbleBits) | (columns & kLowNibbleBits) << 1 |
                                  (boxes & kLowNibbleBits) << 2;
        const std::uint64_t pairs = units & ~odd;
        tight[digit] = units;
        tight_at_least[3] |= tight_at_least[2] & units;
        tight_at_least[2] |= tight_at_least[1] & units;
        tight_at_least[1] |= tight_at_least[0] & units;
        tight_at_least[0] |= units;
        pairs_at_least[2] |= pairs_at_least[1] & pairs;
        pairs_at_least[1] |= pairs_at_least[0] & pairs;
        pairs_at_least[0] |= pairs;
    }
    for (std::uint64_t rest = tight_at_least[3] | pairs_at_least[2]; rest != 0; rest &= rest - 1) {
        const int at = std::countr_zero(rest);
        const int unit = kSide * (at % kNibble) + at / kNibble;
        std::uint32_t cells[kSide];
        int count = 0;
        for (int digit = 0; digit < kSide; ++digit) {
            if ((tight[digit] >> at & 1U) != 0) cells[count++] = unit_cells(board, digit, unit);
        }
        if (crowded(cells, count)) return true;
    }
    return false;
}

}  // namespace tessarin::engine
