// Fish: when a digit's places in n rows all fall in the same n columns, those rows take the
// digit once in each of the columns, so the other rows lose it there (and the same with rows and
// columns swapped). Two lines make an X-Wing, three a Swordfish, four a Jellyfish.
// Finned fish: the base lines also hold the digit in a few cells outside the cover lines, the
// fins, all in one box. Either a fin holds the digit or the fish stands, so a cell of the cover
// lines outside the base lines that also lies in the fins' box cannot hold it. A sashimi fish
// is one whose base line keeps a single place in the cover lines; it is found the same way.
#include <array>
#include <bit>

#include "rater/choose.h"
#include "rater/fruitless_digits.h"
#include "rater/techniques.h"

namespace tessarin::rater {

namespace {

// The cell at position across of line, where lines are rows when by_rows and columns otherwise.
constexpr int cell_on(bool by_rows, int line, int across) {
    return by_rows ? cell_at(line, across) : cell_at(across, line);
}

// The unit number of a line, and of a cross line.
constexpr int line_unit(bool by_rows, int line) {
    return by_rows ? line : kFirstColumnUnit + line;
}
constexpr int cross_unit(bool by_rows, int across) {
    return line_unit(!by_rows, across);
}

// Names the base and cover lines of the fish and uses the digit's places on the base lines.
void note_fish(const Board& board, Step& step, bool by_rows, int base, int cover, Mask bit) {
    for (int line = 0; line < kSide; ++line) {
        if ((base & (1 << line)) != 0) step.base_units.push_back(line_unit(by_rows, line));
        if ((cover & (1 << line)) != 0) step.cover_units.push_back(cross_unit(by_rows, line));
    }
    for (int line = 0; line < kSide; ++line) {
        if ((base & (1 << line)) == 0) continue;
        for (int across = 0; across < kSide; ++across) {
            const int cell = cell_on(by_rows, line, across);
            if ((board.candidates[static_cast<std::size_t>(cell)] & bit) != 0) {
                step.uses.push_back({cell, bit});
            }
        }
    }
}

// Per orientation (rows first), digit - 1 and line: the positions across the line where the
// digit may still go, as a set of positions. Gathered in one pass over the cells' candidates,
// since every fish finder reads all of them.
using LinePlaces = std::array<std::array<std::array<Mask, kSide>, kSide>, 2>;

LinePlaces line_places(const Board& board) {
    LinePlaces places{};
    for (int cell = 0; cell < kCells; ++cell) {
        const auto row = static_cast<std::size_t>(row_of(cell));
        const auto column = static_cast<std::size_t>(column_of(cell));
        for (Mask rest = board.candidates[static_cast<std::size_t>(cell)]; rest != 0;
             rest &= static_cast<Mask>(rest - 1)) {
            const auto index = static_cast<std::size_t>(std::countr_zero(rest));
            places[0][index][row] |= static_cast<Mask>(1U << column);
            places[1][index][column] |= static_cast<Mask>(1U << row);
        }
    }
    return places;
}

bool find_fish(const Board& board, Step& step, int size, Technique technique,
               FruitlessDigits& fruitless) {
    step.technique = technique;
    const LinePlaces all_places = line_places(board);
    for (int digit = 1; digit <= kMaxDigit; ++digit) {
        const Mask bit = digit_bit(digit);
        const CellBits key = packed_nines(all_places[0][static_cast<std::size_t>(digit - 1)]);
        if (fruitless.known(digit, key)) continue;
        for (const bool by_rows : {true, false}) {
            const auto& on_lines = all_places[by_rows ? 0 : 1][static_cast<std::size_t>(digit - 1)];
            std::array<Mask, kSide> places{};
            std::array<int, kSide> lines{};
            int count = 0;
            for (int line = 0; line < kSide; ++line) {
                const Mask where = on_lines[static_cast<std::size_t>(line)];
                if (count_digits(where) < 2 || count_digits(where) > size) continue;
                places[count] = where;
                lines[count++] = line;
            }
            auto on_found = [&](int chosen, Mask covers) {
                int base = 0;
                for (int index = 0; index < count; ++index) {
                    if ((chosen & (1 << index)) != 0) base |= 1 << lines[index];
                }
                for (int line = 0; line < kSide; ++line) {
                    if ((base & (1 << line)) != 0) continue;
                    for (int across = 0; across < kSide; ++across) {
                        const int cell = cell_on(by_rows, line, across);
                        if ((covers & (1U << across)) != 0 && (board.candidates[cell] & bit) != 0) {
                            step.removals.push_back({cell, bit});
                        }
                    }
                }
                if (step.removals.empty()) return false;
                note_fish(board, step, by_rows, base, covers, bit);
                return true;
            };
            if (choose(places, count, size, 0, 0, 0, on_found)) return true;
        }
        fruitless.note(digit, key);
    }
    return false;
}

// Calls on_base(chosen, base, joined) for every choice of left more of the first below of
// lines, added to those chosen so far (indices as a bit set, their lines as a bit set, their
// places joined), whose places join to at most most_places; in increasing order of the index
// set as a number, the order in which a reader meets the base lines. True once on_base is.
template <typename OnBase>
bool choose_bases(const std::array<Mask, kSide>& places, const std::array<int, kSide>& lines,
                  int left, int below, int most_places, int chosen, int base, Mask joined,
                  OnBase& on_base) {
    if (left == 0) return on_base(chosen, base, joined);
    for (int index = left - 1; index < below; ++index) {
        const auto next = static_cast<Mask>(joined | places[static_cast<std::size_t>(index)]);
        if (count_digits(next) > most_places) continue;
        if (choose_bases(places, lines, left - 1, index, most_places, chosen | (1 << index),
                         base | (1 << lines[static_cast<std::size_t>(index)]), next, on_base)) {
            return true;
        }
    }
    return false;
}

// Whether the base lines chosen (indices into places and lines) with this cover make a finned
// fish that removes something, noted in step if so. The fins, the base lines' places outside the
// cover, lie in the cover's band of cross lines by its making; they must also share a band of
// lines, so that they all fall in one box.
bool try_cover(const Board& board, Step& step, bool by_rows, Mask bit, int chosen, int cover,
               int base, const std::array<Mask, kSide>& places, const std::array<int, kSide>& lines,
               const std::array<Mask, kSide>& on_lines, const std::array<int, kBoxSide>& targets) {
    int fin_band = -1;
    for (int rest = chosen; rest != 0; rest &= rest - 1) {
        const auto index = static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(rest)));
        // Every base line meets the cover.
        if ((places[index] & cover) == 0) return false;
        if ((places[index] & ~cover) == 0) continue;
        const int band = lines[index] / kBoxSide;
        if (fin_band >= 0 && band != fin_band) return false;
        fin_band = band;
    }
    // Without fins it is a plain fish, found earlier on the ladder.
    if (fin_band < 0 || (targets[static_cast<std::size_t>(fin_band)] & cover) == 0) return false;
    // The cells of the fins' box on cover lines, outside the base lines.
    for (int line = fin_band * kBoxSide; line < (fin_band + 1) * kBoxSide; ++line) {
        if ((base & (1 << line)) != 0) continue;
        for (int rest = on_lines[static_cast<std::size_t>(line)] & cover &
                        targets[static_cast<std::size_t>(fin_band)];
             rest != 0; rest &= rest - 1) {
            step.removals.push_back(
                {cell_on(by_rows, line, std::countr_zero(static_cast<unsigned>(rest))), bit});
        }
    }
    note_fish(board, step, by_rows, base, cover, bit);
    return true;
}

bool find_finned_fish(const Board& board, Step& step, int size, Technique technique,
                      FruitlessDigits& fruitless) {
    step.technique = technique;
    const LinePlaces all_places = line_places(board);
    for (int digit = 1; digit <= kMaxDigit; ++digit) {
        const Mask bit = digit_bit(digit);
        const CellBits key = packed_nines(all_places[0][static_cast<std::size_t>(digit - 1)]);
        if (fruitless.known(digit, key)) continue;
        for (const bool by_rows : {true, false}) {
            const auto& on_lines = all_places[by_rows ? 0 : 1][static_cast<std::size_t>(digit - 1)];
            // Base lines hold the digit in at most size places in the cover plus a box's three.
            std::array<Mask, kSide> places{};
            std::array<int, kSide> lines{};
            int count = 0;
            for (int line = 0; line < kSide; ++line) {
                const Mask where = on_lines[static_cast<std::size_t>(line)];
                if (where == 0 || count_digits(where) > size + kBoxSide) continue;
                places[count] = where;
                lines[count++] = line;
            }
            // The fins lie in one box, so the cover takes every place outside one band of
            // three cross lines and some of those inside it; some fin is left. More places
            // than the cover and one band can hold leave no cover at all.
            auto on_base = [&](int chosen, int base, Mask joined) {
                // Per band of lines, the digit's places off the base lines: what a fish removes
                // lies there, in its fins' box.
                std::array<int, kBoxSide> off_base{};
                for (int line = 0; line < kSide; ++line) {
                    if ((base & (1 << line)) != 0) continue;
                    off_base[static_cast<std::size_t>(line / kBoxSide)] |=
                        on_lines[static_cast<std::size_t>(line)];
                }
                for (int band = 0; band < kBoxSide; ++band) {
                    const int band_lines = 0b111 << (band * kBoxSide);
                    const int required = joined & ~band_lines;
                    if (count_digits(static_cast<Mask>(required)) > size) continue;
                    // The fins lie in this band of cross lines, so what a fish here removes
                    // lies in one of its boxes: without a place there no cover of the band
                    // removes anything.
                    const std::array<int, kBoxSide> targets = {off_base[0] & band_lines,
                                                               off_base[1] & band_lines,
                                                               off_base[2] & band_lines};
                    if ((targets[0] | targets[1] | targets[2]) == 0) continue;
                    const int optional = joined & band_lines;
                    for (int extra = optional;; extra = (extra - 1) & optional) {
                        const int cover = required | extra;
                        if (count_digits(static_cast<Mask>(cover)) == size && cover != joined &&
                            try_cover(board, step, by_rows, bit, chosen, cover, base, places, lines,
                                      on_lines, targets)) {
                            return true;
                        }
                        if (extra == 0) break;
                    }
                }
                return false;
            };
            if (choose_bases(places, lines, size, count, size + kBoxSide, 0, 0, 0, on_base)) {
                return true;
            }
        }
        fruitless.note(digit, key);
    }
    return false;
}

constexpr int kXWingLines = 2;
constexpr int kSwordfishLines = 3;
constexpr int kJellyfishLines = 4;

}  // namespace

bool find_x_wing(const Board& board, Step& step) {
    thread_local FruitlessDigits fruitless;
    return find_fish(board, step, kXWingLines, Technique::kXWing, fruitless);
}
bool find_swordfish(const Board& board, Step& step) {
    thread_local FruitlessDigits fruitless;
    return find_fish(board, step, kSwordfishLines, Technique::kSwordfish, fruitless);
}
bool find_jellyfish(const Board& board, Step& step) {
    thread_local FruitlessDigits fruitless;
    return find_fish(board, step, kJellyfishLines, Technique::kJellyfish, fruitless);
}
bool find_finned_x_wing(const Board& board, Step& step) {
    thread_local FruitlessDigits fruitless;
    return find_finned_fish(board, step, kXWingLines, Technique::kFinnedXWing, fruitless);
}
bool find_finned_swordfish(const Board& board, Step& step) {
    thread_local FruitlessDigits fruitless;
    return find_finned_fish(board, step, kSwordfishLines, Technique::kFinnedSwordfish, fruitless);
}

}  // namespace tessarin::rater
