// Units crowded with digits. Every unit's cells are taken as nine inputs, the i-th cell of
// each of the 27 units at once: one bit a unit in a 32-bit word, four digits a vector
// (DigitLanes), so that adding the nine inputs bit by bit counts each digit's open cells in
// every row, column and box. The open cells themselves ride in a spare lane. The digits with
// two or three cells in a unit are then counted unit by unit, and only the units with four
// such digits, or three with two cells each, are compared digit by digit.
#include "engine/crowded_units.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace tessarin::engine {

namespace {

// Where each unit sits in a counting word: row 3 * band + r at bit 9 * r + band, columns 0 to
// 5 at bits 3 to 8 and 6 to 8 at bits 12 to 14, box 3 * band + k at bit 21 + 3 * k + band.
constexpr int kColumnsAt = 3;
constexpr int kLastColumnsAt = 12;
constexpr int kBoxesAt = 21;
constexpr int kWordBits = 32;

// The unit (rows 0 to 8, columns 9 to 17, boxes 18 to 26, as unit_cells numbers them) at each
// bit of a counting word.
struct UnitAt {
    std::uint8_t unit[kWordBits];
    constexpr UnitAt() : unit{} {
        for (int band = 0; band < kBands; ++band) {
            for (int k = 0; k < kBoxSide; ++k) {
                unit[kSide * k + band] = static_cast<std::uint8_t>(kBoxSide * band + k);
                unit[kBoxesAt + kBoxSide * k + band] =
                    static_cast<std::uint8_t>(2 * kSide + kBoxSide * band + k);
            }
        }
        for (int column = 0; column < kSide; ++column) {
            const int at = column < 2 * kBoxSide ? kColumnsAt + column
                                                 : kLastColumnsAt + column - 2 * kBoxSide;
            unit[at] = static_cast<std::uint8_t>(kSide + column);
        }
    }
};

constexpr UnitAt kUnitAt{};

// How many bits each pattern of nine has.
struct PatternBits {
    std::uint8_t bits[kPatterns];
    constexpr PatternBits() : bits{} {
        for (int pattern = 1; pattern < kPatterns; ++pattern) {
            bits[pattern] = static_cast<std::uint8_t>(bits[pattern >> 1] + (pattern & 1));
        }
    }
};

constexpr PatternBits kPatternBits{};

constexpr std::uint32_t kRowStarts = 1U | 1U << kSide | 1U << (2 * kSide);  // a band's 3 rows
constexpr std::uint32_t kBoxStarts = 1U | 1U << kBoxSide | 1U << (2 * kBoxSide);
constexpr std::uint32_t kFirstColumns = (1U << (2 * kBoxSide)) - 1;  // columns 0 to 5
constexpr std::uint32_t kLastColumns = kRowBits & ~kFirstColumns;

DigitLanes splat(std::uint32_t bits) {
    return DigitLanes{bits, bits, bits, bits};
}

template <int kBy>
DigitLanes shift_up(DigitLanes lanes) {
    if constexpr (kBy >= 0) {
        return lanes << kBy;
    } else {
        return lanes >> -kBy;
    }
}

// What the open cells each lane has in every unit come to: the units with two or three, with
// two, and with five or more.
struct Counts {
    DigitLanes tight;
    DigitLanes pair;
    DigitLanes roomy;
};

// Three inputs added bit by bit into a bit of ones and a bit of twos.
void add(DigitLanes a, DigitLanes b, DigitLanes c, DigitLanes& ones, DigitLanes& twos) {
    const DigitLanes odd = a ^ b;
    ones = odd ^ c;
    twos = (a & b) | (odd & c);
}

// The input I of every unit, from the band words of four digits, each shifted up by its band:
// the row's cell in column I; the box's cell in row I / 3 and column I % 3; the column's cell
// in row I.
template <int kInput>
DigitLanes unit_input(const DigitLanes (&shifted)[kBands], const DigitLanes (&words)[kBands]) {
    constexpr int kBoxCell = kSide * (kInput / kBoxSide) + kInput % kBoxSide;
    constexpr int kRowInBand = kSide * (kInput % kBoxSide);
    const DigitLanes rows = (shifted[0] & splat(kRowStarts << kInput)) |
                            (shifted[1] & splat(kRowStarts << (kInput + 1))) |
                            (shifted[2] & splat(kRowStarts << (kInput + 2)));
    const DigitLanes boxes = (shifted[0] & splat(kBoxStarts << kBoxCell)) |
                             (shifted[1] & splat(kBoxStarts << (kBoxCell + 1))) |
                             (shifted[2] & splat(kBoxStarts << (kBoxCell + 2)));
    const DigitLanes& band = words[kInput / kBoxSide];
    const DigitLanes first = band & splat(kFirstColumns << kRowInBand);
    const DigitLanes last = band & splat(kLastColumns << kRowInBand);
    return (rows >> kInput) | shift_up<kBoxesAt - kBoxCell>(boxes) |
           shift_up<kColumnsAt - kRowInBand>(first) |
           shift_up<kLastColumnsAt - 2 * kBoxSide - kRowInBand>(last);
}

// The nine inputs of every unit added up in bits of ones, twos, fours and eights: three by
// three, then the threes' ones and their twos.
template <std::size_t... kInputs>
Counts count_units(const DigitLanes (&words)[kBands], std::index_sequence<kInputs...> /*inputs*/) {
    const DigitLanes shifted[kBands] = {words[0], words[1] << 1, words[2] << 2};
    const DigitLanes in[kSide] = {unit_input<static_cast<int>(kInputs)>(shifted, words)...};
    DigitLanes ones[kBoxSide];
    DigitLanes twos[kBoxSide];
    for (std::size_t k = 0; k < kBoxSide; ++k) {
        const std::size_t first = std::size_t{kBoxSide} * k;
        add(in[first], in[first + 1], in[first + 2], ones[k], twos[k]);
    }
    DigitLanes one;
    DigitLanes two_of_ones;
    add(ones[0], ones[1], ones[2], one, two_of_ones);
    DigitLanes two_of_twos;
    DigitLanes four_of_twos;
    add(twos[0], twos[1], twos[2], two_of_twos, four_of_twos);
    const DigitLanes two = two_of_twos ^ two_of_ones;
    const DigitLanes carried = two_of_twos & two_of_ones;
    const DigitLanes four = four_of_twos ^ carried;
    const DigitLanes eight = four_of_twos & carried;
    // Nine at most: eight comes without two.
    const DigitLanes tight = two & ~four;
    return {tight, tight & ~one, eight | (four & (two | one))};
}

// Whether the cells of the digits (each two or three of the unit's nine) hold three digits in
// two cells or four in three.
bool crowded(const std::uint32_t (&cells)[kSide], int count) {
    for (int a = 0; a < count; ++a) {
        for (int b = a + 1; b < count; ++b) {
            const std::uint32_t two = cells[a] | cells[b];
            if (kPatternBits.bits[two] > 3) continue;
            for (int c = b + 1; c < count; ++c) {
                const std::uint32_t three = two | cells[c];
                if (kPatternBits.bits[three] < 3) return true;
                if (kPatternBits.bits[three] > 3) continue;
                for (int d = c + 1; d < count; ++d) {
                    if (kPatternBits.bits[three | cells[d]] < 4) return true;
                }
            }
        }
    }
    return false;
}

}  // namespace

bool has_crowded_unit(const BandBoard& board) {
    // Digits 0 to 3, 4 to 7, and 8 with the open cells in lane 1.
    Counts counts[kLaneGroups];
    for (int group = 0; group < kLaneGroups; ++group) {
        DigitLanes words[kBands];
        for (int band = 0; band < kBands; ++band) {
            words[band] = load_lanes(board, band, group) & splat(board.unsolved[band]);
            if (group == kLaneGroups - 1) words[band][1] = board.unsolved[band];
        }
        counts[group] = count_units(words, std::make_index_sequence<kSide>{});
    }
    // In a unit with fewer than five open cells, three digits in two cells leave the other
    // cells (two at most) with a digit fewer than they need, which propagation finds: a cell
    // with no digit, or two cells with the same one.
    const std::uint32_t roomy = counts[kLaneGroups - 1].roomy[1];
    // For each digit, its units with two or three open cells. A crowded unit has four such
    // digits, or three with two cells each, so the units with as many are counted digit by digit
    // without carries: the units with at least one, two, three and four tight digits, and with
    // at least one, two and three pair digits.
    std::uint32_t tight[kSide];
    std::uint32_t tight_at_least[4] = {};
    std::uint32_t pairs_at_least[3] = {};
    for (int digit = 0; digit < kSide; ++digit) {
        const Counts& group = counts[digit / kLanes];
        const int lane = digit % kLanes;
        const std::uint32_t units = group.tight[lane] & roomy;
        const std::uint32_t pairs = group.pair[lane] & roomy;
        tight[digit] = units;
        tight_at_least[3] |= tight_at_least[2] & units;
        tight_at_least[2] |= tight_at_least[1] & units;
        tight_at_least[1] |= tight_at_least[0] & units;
        tight_at_least[0] |= units;
        pairs_at_least[2] |= pairs_at_least[1] & pairs;
        pairs_at_least[1] |= pairs_at_least[0] & pairs;
        pairs_at_least[0] |= pairs;
    }
    for (std::uint32_t rest = tight_at_least[3] | pairs_at_least[2]; rest != 0; rest &= rest - 1) {
        const int at = std::countr_zero(rest);
        const int unit = kUnitAt.unit[at];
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
