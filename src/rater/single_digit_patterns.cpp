// Patterns of one digit built from conjugate pairs (a unit where the digit has exactly two
// places, so one of them holds it).
// Skyscraper: two parallel lines each with a conjugate pair, one end of each on a shared cross
// line; the other two ends cannot both be empty, so a cell seeing both loses the digit.
// Two-string kite: a row pair and a column pair with one end of each in the same box; the two
// far ends cannot both be empty.
// Empty rectangle: a box whose places for the digit all lie on one row and one column of it,
// and a conjugate pair with one end on that column (or row) outside the box; the cell where the
// pair's other line meets the box's row (or column) cannot hold the digit.
// Simple colouring: the conjugate pairs of a digit joined into chains coloured in turn; one
// colour holds the digit. Two cells of one colour that see each other make that colour false
// (a wrap); a cell seeing both colours cannot hold the digit (a trap).
#include <array>
#include <span>
#include <vector>

#include "rater/fruitless_digits.h"
#include "rater/techniques.h"

namespace tessarin::rater {

namespace {

// The two cells of the digit in the unit when there are exactly two, else {-1, -1}.
std::array<int, 2> conjugate_pair(const Board& board, int unit, Mask bit) {
    std::array<int, 2> pair{-1, -1};
    int count = 0;
    for (const std::uint8_t cell : kTables.cells[unit]) {
        if ((board.candidates[cell] & bit) == 0) continue;
        if (count == 2) return {-1, -1};
        pair[static_cast<std::size_t>(count++)] = cell;
    }
    return count == 2 ? pair : std::array<int, 2>{-1, -1};
}

constexpr int line_unit(bool by_rows, int line) {
    return by_rows ? line : kFirstColumnUnit + line;
}

// Removes the digit from every cell outside the pattern that sees both ends, and records the
// pattern's cells as the candidates the step uses.
bool remove_seen_by_both(const Board& board, Step& step, Mask bit, int first, int second,
                         const std::vector<int>& pattern) {
    for (int other = 0; other < kCells; ++other) {
        if ((board.candidates[other] & bit) == 0 || !sees(other, first) || !sees(other, second))
            continue;
        bool in_pattern = false;
        for (const int cell : pattern) in_pattern = in_pattern || cell == other;
        if (!in_pattern) step.removals.push_back({other, bit});
    }
    if (step.removals.empty()) return false;
    for (const int cell : pattern) step.uses.push_back({cell, bit});
    return true;
}

}  // namespace

bool find_skyscraper(const Board& board, Step& step) {
    step.technique = Technique::kSkyscraper;
    thread_local FruitlessDigits fruitless;
    const std::array<CellBits, kSide> keys = places_of_digits(board);
    for (int digit = 1; digit <= kMaxDigit; ++digit) {
        const CellBits& key = keys[static_cast<std::size_t>(digit - 1)];
        if (fruitless.known(digit, key)) continue;
        const Mask bit = digit_bit(digit);
        for (const bool by_rows : {true, false}) {
            for (int first = 0; first < kSide; ++first) {
                const auto one = conjugate_pair(board, line_unit(by_rows, first), bit);
                if (one[0] < 0) continue;
                for (int second = first + 1; second < kSide; ++second) {
                    const auto two = conjugate_pair(board, line_unit(by_rows, second), bit);
                    if (two[0] < 0) continue;
                    // Positions across the lines: the base ends share one, the tops do not.
                    auto across = [&](int cell) {
                        return by_rows ? column_of(cell) : row_of(cell);
                    };
                    for (int base_one = 0; base_one < 2; ++base_one) {
                        for (int base_two = 0; base_two < 2; ++base_two) {
                            const int top_one = one[static_cast<std::size_t>(1 - base_one)];
                            const int top_two = two[static_cast<std::size_t>(1 - base_two)];
                            if (across(one[static_cast<std::size_t>(base_one)]) !=
                                    across(two[static_cast<std::size_t>(base_two)]) ||
                                across(top_one) == across(top_two)) {
                                continue;
                            }
                            if (remove_seen_by_both(board, step, bit, top_one, top_two,
                                                    {one[0], one[1], two[0], two[1]})) {
                                return true;
                            }
                        }
                    }
                }
            }
        }
        fruitless.note(digit, key);
    }
    return false;
}

bool find_two_string_kite(const Board& board, Step& step) {
    step.technique = Technique::kTwoStringKite;
    thread_local FruitlessDigits fruitless;
    const std::array<CellBits, kSide> keys = places_of_digits(board);
    for (int digit = 1; digit <= kMaxDigit; ++digit) {
        const CellBits& key = keys[static_cast<std::size_t>(digit - 1)];
        if (fruitless.known(digit, key)) continue;
        const Mask bit = digit_bit(digit);
        for (int row = 0; row < kSide; ++row) {
            const auto in_row = conjugate_pair(board, row, bit);
            if (in_row[0] < 0) continue;
            for (int column = 0; column < kSide; ++column) {
                const auto in_column = conjugate_pair(board, kFirstColumnUnit + column, bit);
                if (in_column[0] < 0) continue;
                for (const int near_row : {0, 1}) {
                    for (const int near_column : {0, 1}) {
                        const int row_end = in_row[static_cast<std::size_t>(near_row)];
                        const int column_end = in_column[static_cast<std::size_t>(near_column)];
                        if (row_end == column_end ||
                            box_of_cell(row_end) != box_of_cell(column_end))
                            continue;
                        const int far_row = in_row[static_cast<std::size_t>(1 - near_row)];
                        const int far_column = in_column[static_cast<std::size_t>(1 - near_column)];
                        if (far_row == column_end || far_column == row_end) continue;
                        if (remove_seen_by_both(
                                board, step, bit, far_row, far_column,
                                {in_row[0], in_row[1], in_column[0], in_column[1]})) {
                            return true;
                        }
                    }
                }
            }
        }
        fruitless.note(digit, key);
    }
    return false;
}

bool find_empty_rectangle(const Board& board, Step& step) {
    step.technique = Technique::kEmptyRectangle;
    thread_local FruitlessDigits fruitless;
    const std::array<CellBits, kSide> keys = places_of_digits(board);
    for (int digit = 1; digit <= kMaxDigit; ++digit) {
        const CellBits& key = keys[static_cast<std::size_t>(digit - 1)];
        if (fruitless.known(digit, key)) continue;
        const Mask bit = digit_bit(digit);
        for (int box = 0; box < kSide; ++box) {
            // The box's places for the digit, kept off the heap: this runs for every box and
            // digit at every step that gets this far.
            std::array<int, kSide> place_list{};
            std::size_t count = 0;
            for (const std::uint8_t cell : kTables.cells[kFirstBoxUnit + box]) {
                if ((board.candidates[cell] & bit) != 0) place_list[count++] = cell;
            }
            if (count < 2) continue;
            const std::span<const int> places(place_list.data(), count);
            const int top = (box / kBoxSide) * kBoxSide;
            const int left = (box % kBoxSide) * kBoxSide;
            for (int row = top; row < top + kBoxSide; ++row) {
                for (int column = left; column < left + kBoxSide; ++column) {
                    bool on_cross = true;
                    for (const int cell : places) {
                        on_cross = on_cross && (row_of(cell) == row || column_of(cell) == column);
                    }
                    // All on one line of the box is pointing, found earlier on the ladder.
                    bool off_row = false;
                    bool off_column = false;
                    for (const int cell : places) {
                        off_row = off_row || row_of(cell) != row;
                        off_column = off_column || column_of(cell) != column;
                    }
                    if (!on_cross || !off_row || !off_column) continue;
                    // A pair along a row from the box's column, or down a column from its row.
                    for (const bool by_rows : {true, false}) {
                        for (int line = 0; line < kSide; ++line) {
                            const int box_line_start = by_rows ? top : left;
                            if (line >= box_line_start && line < box_line_start + kBoxSide)
                                continue;
                            const auto pair = conjugate_pair(board, line_unit(by_rows, line), bit);
                            if (pair[0] < 0) continue;
                            const int box_cross = by_rows ? column : row;
                            for (const int near : {0, 1}) {
                                const int near_cell = pair[static_cast<std::size_t>(near)];
                                const int far_cell = pair[static_cast<std::size_t>(1 - near)];
                                const int near_across =
                                    by_rows ? column_of(near_cell) : row_of(near_cell);
                                const int far_across =
                                    by_rows ? column_of(far_cell) : row_of(far_cell);
                                const int far_start = by_rows ? left : top;
                                if (near_across != box_cross ||
                                    (far_across >= far_start &&
                                     far_across < far_start + kBoxSide)) {
                                    continue;
                                }
                                const int target = by_rows ? cell_at(row, far_across)
                                                           : cell_at(far_across, column);
                                if ((board.candidates[target] & bit) == 0) continue;
                                step.removals.push_back({target, bit});
                                for (const int cell : places) step.uses.push_back({cell, bit});
                                step.uses.push_back({pair[0], bit});
                                step.uses.push_back({pair[1], bit});
                                return true;
                            }
                        }
                    }
                }
            }
        }
        fruitless.note(digit, key);
    }
    return false;
}

bool find_simple_colouring(const Board& board, Step& step) {
    step.technique = Technique::kSimpleColouring;
    thread_local FruitlessDigits fruitless;
    const std::array<CellBits, kSide> keys = places_of_digits(board);
    for (int digit = 1; digit <= kMaxDigit; ++digit) {
        const CellBits& key = keys[static_cast<std::size_t>(digit - 1)];
        if (fruitless.known(digit, key)) continue;
        const Mask bit = digit_bit(digit);
        // A cell is in at most three pairs, one in each of its units.
        struct PairLinks {
            std::array<int, 3> to{};
            std::size_t count = 0;

            void add(int other) { to[count++] = other; }
            [[nodiscard]] bool empty() const { return count == 0; }
            [[nodiscard]] const int* begin() const { return to.data(); }
            [[nodiscard]] const int* end() const { return to.data() + count; }
        };
        std::array<PairLinks, kCells> links{};
        for (int unit = 0; unit < kUnits; ++unit) {
            const auto pair = conjugate_pair(board, unit, bit);
            if (pair[0] < 0) continue;
            links[static_cast<std::size_t>(pair[0])].add(pair[1]);
            links[static_cast<std::size_t>(pair[1])].add(pair[0]);
        }
        // The chain each cell is on (-1 for none yet) and its colour on it, 0 or 1.
        std::array<int, kCells> chain_of{};
        std::array<int, kCells> colour{};
        chain_of.fill(-1);
        for (int start = 0; start < kCells; ++start) {
            if (links[static_cast<std::size_t>(start)].empty() || chain_of[start] >= 0) continue;
            std::vector<int> chain{start};
            chain_of[start] = start;
            colour[start] = 0;
            for (std::size_t next = 0; next < chain.size(); ++next) {
                const int cell = chain[next];
                for (const int other : links[static_cast<std::size_t>(cell)]) {
                    if (chain_of[other] >= 0) continue;
                    chain_of[other] = start;
                    colour[other] = 1 - colour[cell];
                    chain.push_back(other);
                }
            }
            // One pair alone has no cell outside its unit that sees both ends.
            if (chain.size() < 3) continue;
            for (const int shade : {0, 1}) {
                bool wrapped = false;
                for (const int a : chain) {
                    for (const int b : chain) {
                        wrapped =
                            wrapped || (colour[a] == shade && colour[b] == shade && sees(a, b));
                    }
                }
                if (!wrapped) continue;
                for (const int cell : chain) {
                    if (colour[cell] == shade) step.removals.push_back({cell, bit});
                }
                break;
            }
            if (step.removals.empty()) {
                for (int other = 0; other < kCells; ++other) {
                    if ((board.candidates[other] & bit) == 0 || chain_of[other] == start) continue;
                    std::array<bool, 2> sees_colour{false, false};
                    for (const int cell : chain) {
                        if (sees(other, cell))
                            sees_colour[static_cast<std::size_t>(colour[cell])] = true;
                    }
                    if (sees_colour[0] && sees_colour[1]) step.removals.push_back({other, bit});
                }
            }
            if (step.removals.empty()) continue;
            for (const int cell : chain) step.uses.push_back({cell, bit});
            return true;
        }
        fruitless.note(digit, key);
    }
    return false;
}

}  // namespace tessarin::rater
