// Units crowded with digits. For each digit, the open cells it has in every row, column and
// box are counted at once, four bits a unit, from a table indexed by the rows of nine bits; the
// units where three digits or more have two or three cells are then compared digit by digit.
// Most boards have none, so the counting is nearly all the cost.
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

// Bit 0 of each nibble 0 to 8 (the others clear) packed into bits 0 to 8, by halving the gaps.
std::uint32_t gather_nibbles(std::uint64_t at) {
    at = (at | at >> 3) & 0x0303030303ULL;
    at = (at | at >> 6) & 0x000F000F000FULL;
    at = (at | at >> 12) & 0x00FF000000FFULL;
    return static_cast<std::uint32_t>((at | at >> 24) & kRowBits);
}

// The nibbles 0 to 8 of counts holding 2 or 3, as bits 0 to 8.
std::uint32_t two_or_three(std::uint64_t counts) {
    return gather_nibbles((counts >> 1) & ~(counts >> 2) & ~(counts >> 3) & kLowNibbleBits);
}

// The nibbles 0 to 8 of counts holding 5 or more (up to 9), as bits 0 to 8.
std::uint32_t five_or_more(std::uint64_t counts) {
    // 5 to 7 have bit 2 and one of bits 0 and 1; 8 and 9 have bit 3.
    return gather_nibbles((((counts >> 2) & ((counts >> 1) | counts)) | (counts >> 3)) &
                          kLowNibbleBits);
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

// The units with five open cells or more, as bits: rows 0 to 8, columns 9 to 17, boxes 18 to 26.
// In a unit with fewer, three digits in two cells leave the other cells (two at most) with a
// digit fewer than they need, which propagation finds: a cell with no digit, or two cells with
// the same one.
std::uint32_t roomy_units(const BandBoard& board) {
    std::uint64_t columns = 0;
    std::uint64_t rows = 0;
    std::uint32_t boxes = 0;
    for (int band = 0; band < kBands; ++band) {
        std::uint64_t band_boxes = 0;
        for (int row = 0; row < kBoxSide; ++row) {
            const std::uint32_t cells = board.unsolved[band] >> (kSide * row) & kRowBits;
            const std::uint64_t spread = kRowCounts.spread[cells];
            columns += spread;
            band_boxes += spread >> (kNibble * kBoxNibbles);
            rows |= std::uint64_t{kRowCounts.bits[cells]} << (kNibble * (kBoxSide * band + row));
        }
        boxes |= five_or_more(band_boxes) << (kBoxSide * band);
    }
    return five_or_more(rows) | five_or_more(columns) << kSide | (boxes & kRowBits) << (2 * kSide);
}

}  // namespace

bool has_crowded_unit(const BandBoard& board) {
    const std::uint32_t roomy = roomy_units(board);
    if (roomy == 0) return false;
    // For each unit, the digits with two or three open cells there.
    std::uint32_t tight[3 * kSide] = {};
    bool any = false;
    for (int digit = 0; digit < kSide; ++digit) {
        std::uint64_t columns = 0;
        std::uint64_t rows = 0;
        std::uint32_t boxes = 0;
        for (int band = 0; band < kBands; ++band) {
            const std::uint32_t word = board.candidates[band][digit] & board.unsolved[band];
            std::uint64_t band_boxes = 0;
            for (int row = 0; row < kBoxSide; ++row) {
                const std::uint32_t cells = word >> (kSide * row) & kRowBits;
                const std::uint64_t spread = kRowCounts.spread[cells];
                columns += spread;
                band_boxes += spread >> (kNibble * kBoxNibbles);
                rows |= std::uint64_t{kRowCounts.bits[cells]}
                        << (kNibble * (kBoxSide * band + row));
            }
            boxes |= two_or_three(band_boxes) << (kBoxSide * band);
        }
        const std::uint32_t units[3] = {two_or_three(rows), two_or_three(columns) & kRowBits,
                                        boxes & kRowBits};
        for (int kind = 0; kind < 3; ++kind) {
            for (std::uint32_t rest = units[kind] & roomy >> (kSide * kind); rest != 0;
                 rest &= rest - 1) {
                tight[kSide * kind + std::countr_zero(rest)] |= 1U << digit;
                any = true;
            }
        }
    }
    if (!any) return false;
    for (int unit = 0; unit < 3 * kSide; ++unit) {
        if (kRowCounts.bits[tight[unit]] < 3) continue;
        std::uint32_t cells[kSide];
        int count = 0;
        for (std::uint32_t rest = tight[unit]; rest != 0; rest &= rest - 1) {
            cells[count++] = unit_cells(board, std::countr_zero(rest), unit);
        }
        if (crowded(cells, count)) return true;
    }
    return false;
}

}  // namespace tessarin::engine
