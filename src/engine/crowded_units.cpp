// Units crowded with digits: for each row, column and box, the open cells of each digit there as
// nine bits, then the digits with two or three of them compared by threes and fours.
#include "engine/crowded_units.h"

#include <cstdint>

namespace tessarin::engine {

namespace {

// Bits set in each pattern of nine bits: baseline x86-64 has no population count instruction.
struct BitCounts {
    std::uint8_t of[kPatterns];
    constexpr BitCounts() : of{} {
        for (int pattern = 1; pattern < kPatterns; ++pattern) {
            of[pattern] = static_cast<std::uint8_t>(of[pattern >> 1] + (pattern & 1));
        }
    }
};

constexpr BitCounts kBitCounts{};

constexpr int kMostTight = kSide;

// Whether the digits' cells (each two or three of the unit's nine) hold three digits in two
// cells or four in three.
bool crowded(const std::uint32_t (&cells)[kMostTight], int count) {
    for (int a = 0; a < count; ++a) {
        for (int b = a + 1; b < count; ++b) {
            const std::uint32_t two = cells[a] | cells[b];
            if (kBitCounts.of[two] > 3) continue;
            for (int c = b + 1; c < count; ++c) {
                const std::uint32_t three = two | cells[c];
                if (kBitCounts.of[three] < 3) return true;
                if (kBitCounts.of[three] > 3) continue;
                for (int d = c + 1; d < count; ++d) {
                    if (kBitCounts.of[three | cells[d]] < 4) return true;
                }
            }
        }
    }
    return false;
}

// The unit's cells of each digit, `cells_of(d)` giving nine bits: true when crowded.
template <typename CellsOf>
bool unit_crowded(CellsOf cells_of) {
    std::uint32_t tight[kMostTight];
    int count = 0;
    for (int d = 0; d < kSide; ++d) {
        const std::uint32_t cells = cells_of(d);
        const int open = kBitCounts.of[cells];
        if (open >= 2 && open <= 3) tight[count++] = cells;
    }
    return count >= 3 && crowded(tight, count);
}

}  // namespace

bool has_crowded_unit(const BandBoard& board) {
    for (int band = 0; band < kBands; ++band) {
        const std::uint32_t open = board.unsolved[band];
        if (open == 0) continue;
        for (int row = 0; row < kBoxSide; ++row) {
            const auto row_cells = [&](int d) {
                return (board.candidates[band][d] & open) >> (kSide * row) & kRowBits;
            };
            if (unit_crowded(row_cells)) return true;
        }
        for (int box = 0; box < kBoxSide; ++box) {
            const auto box_cells = [&](int d) {
                const std::uint32_t word = (board.candidates[band][d] & open) >> (kBoxSide * box);
                return (word & kMinirowBits) | (word >> (kSide - kBoxSide) & kMinirowBits << 3) |
                       (word >> (2 * kSide - 2 * kBoxSide) & kMinirowBits << 6);
            };
            if (unit_crowded(box_cells)) return true;
        }
    }
    for (int column = 0; column < kSide; ++column) {
        const auto column_cells = [&](int d) {
            std::uint32_t cells = 0;
            for (int band = 0; band < kBands; ++band) {
                const std::uint32_t word =
                    (board.candidates[band][d] & board.unsolved[band]) >> column;
                cells |= ((word & 1U) | (word >> (kSide - 1) & 2U) | (word >> (2 * kSide - 2) & 4U))
                         << (kBoxSide * band);
            }
            return cells;
        };
        if (unit_crowded(column_cells)) return true;
    }
    return false;
}

}  // namespace tessarin::engine
