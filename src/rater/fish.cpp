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

bool find_fish(const Board& board, Step& step, int size, Technique technique) {
    step.technique = technique;
    const LinePlaces all_places = line_places(board);
    for (int digit = 1; digit <= kMaxDigit; ++digit) {
        const Mask bit = digit_bit(digit);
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
    }
    return false;
}

// The sets of nine bits by their size, each list in increasing order.
struct Subsets {
    std::array<std::array<int, 126>, 5> of_size{};  // at most C(9, 4) = 126 of one size

    constexpr Subsets() {
        std::array<std::size_t, 5> filled{};
        for (int set = 1; set < (1 << kSide); ++set) {
            const auto size = static_cast<std::size_t>(std::popcount(static_cast<unsigned>(set)));
            if (size < of_size.size()) of_size[size][filled[size]++] = set;
        }
        for (std::size_t size = 0; size < of_size.size(); ++size) {
            for (std::size_t rest = filled[size]; rest < of_size[size].size(); ++rest) {
                of_size[size][rest] = 1 << kSide;  // past every set, so loops stop there
            }
        }
    }
};
constexpr Subsets kSubsets;

// The lines (as a bit set) of the index bits chosen out of lines.
int lines_chosen(int chosen, const std::array<int, kSide>& lines) {
    int set = 0;
    for (int rest = chosen; rest != 0; rest &= rest - 1) {
        set |= 1 << lines[static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(rest)))];
    }
    return set;
}

bool find_finned_fish(const Board& board, Step& step, int size, Technique technique) {
    step.technique = technique;
    const LinePlaces all_places = line_places(board);
    for (int digit = 1; digit <= kMaxDigit; ++digit) {
        const Mask bit = digit_bit(digit);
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
            for (const int chosen : kSubsets.of_size[static_cast<std::size_t>(size)]) {
                if (chosen >= (1 << count)) break;
                const int base = lines_chosen(chosen, lines);
                Mask joined = 0;
                for (int rest = chosen; rest != 0; rest &= rest - 1) {
                    joined |= places[static_cast<std::size_t>(
                        std::countr_zero(static_cast<unsigned>(rest)))];
                }
                // The fins lie in one box, so the cover takes every place outside one band of
                // three cross lines and some of those inside it; some fin is left. More places
                // than the cover and one band can hold leave no cover at all.
                if (count_digits(joined) > size + kBoxSide) continue;
                // At most the eight subsets of three cross lines in each of the three bands.
                constexpr std::size_t kMostCovers = 24;
                std::array<int, kMostCovers> covers;  // the first cover_count are set
                std::size_t cover_count = 0;
                for (int band = 0; band < kBoxSide; ++band) {
                    const int band_lines = 0b111 << (band * kBoxSide);
                    const int required = joined & ~band_lines;
                    if (count_digits(static_cast<Mask>(required)) > size) continue;
                    const int optional = joined & band_lines;
                    for (int extra = optional;; extra = (extra - 1) & optional) {
                        const int cover = required | extra;
                        if (count_digits(static_cast<Mask>(cover)) == size && cover != joined) {
                            covers[cover_count++] = cover;
                        }
                        if (extra == 0) break;
                    }
                }
                for (std::size_t which = 0; which < cover_count; ++which) {
                    const int cover = covers[which];
                    // Every base line meets the cover; the fins all lie in one box.
                    int fin_box = -1;
                    bool fits = true;
                    for (int rest = chosen; rest != 0 && fits; rest &= rest - 1) {
                        const int index = std::countr_zero(static_cast<unsigned>(rest));
                        fits = (places[index] & cover) != 0;
                        for (Mask fins = static_cast<Mask>(places[index] & ~cover);
                             fins != 0 && fits; fins &= static_cast<Mask>(fins - 1)) {
                            const int box =
                                box_of_cell(cell_on(by_rows, lines[index], lowest_digit(fins) - 1));
                            if (fin_box < 0) fin_box = box;
                            fits = box == fin_box;
                        }
                    }
                    // Without fins it is a plain fish, found earlier on the ladder.
                    if (!fits || fin_box < 0) continue;
                    // The cells of the fins' box on cover lines, outside the base lines.
                    const int box_band = fin_box / kBoxSide;
                    const int box_stack = fin_box % kBoxSide;
                    const int first_line = (by_rows ? box_band : box_stack) * kBoxSide;
                    const int first_across = (by_rows ? box_stack : box_band) * kBoxSide;
                    for (int line = first_line; line < first_line + kBoxSide; ++line) {
                        if ((base & (1 << line)) != 0) continue;
                        for (int across = first_across; across < first_across + kBoxSide;
                             ++across) {
                            const int cell = cell_on(by_rows, line, across);
                            if ((cover & (1 << across)) != 0 &&
                                (board.candidates[cell] & bit) != 0) {
                                step.removals.push_back({cell, bit});
                            }
                        }
                    }
                    if (step.removals.empty()) continue;
                    note_fish(board, step, by_rows, base, cover, bit);
                    return true;
                }
            }
        }
    }
    return false;
}

constexpr int kXWingLines = 2;
constexpr int kSwordfishLines = 3;
constexpr int kJellyfishLines = 4;

}  // namespace

bool find_x_wing(const Board& board, Step& step) {
    return find_fish(board, step, kXWingLines, Technique::kXWing);
}
bool find_swordfish(const Board& board, Step& step) {
    return find_fish(board, step, kSwordfishLines, Technique::kSwordfish);
}
bool find_jellyfish(const Board& board, Step& step) {
    return find_fish(board, step, kJellyfishLines, Technique::kJellyfish);
}
bool find_finned_x_wing(const Board& board, Step& step) {
    return find_finned_fish(board, step, kXWingLines, Technique::kFinnedXWing);
}
bool find_finned_swordfish(const Board& board, Step& step) {
    return find_finned_fish(board, step, kSwordfishLines, Technique::kFinnedSwordfish);
}

}  // namespace tessarin::rater
