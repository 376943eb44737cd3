// The least copy of a puzzle, found row by row (an empty cell reading above every digit): the
// arrangements of the columns (with or without transposition) whose first row reads least are
// the starts, and each further row of
// the copy keeps only the partial copies whose rows so far read least, so that only ties are
// followed.
#include "rater/canonical.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace tessarin::rater {

namespace {

using Row = std::array<std::uint8_t, kSide>;

// An empty cell reads above every digit, so that the rows with most givens lead the copy: they
// tell copies apart soonest, which keeps the ties few.
constexpr std::uint8_t kEmptyMark = kSide + 1;

// A copy built so far: the source grid (the puzzle or its transpose), its columns in order,
// the rows taken, and the digits numbered so far.
struct Partial {
    bool transposed = false;
    Row columns{};
    Row rows{};
    std::array<std::uint8_t, kSide + 1> digit_to{};
    std::uint8_t next_digit = 1;
    std::uint8_t bands_used = 0;  // as bits
};

constexpr int kArrangements = 6;  // orders of three things
constexpr std::array<std::array<std::uint8_t, kBoxSide>, kArrangements> kOrders = {
    {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};

int cell_of(const Grid& grid, bool transposed, int row, int column) {
    const auto at_row = static_cast<std::size_t>(row);
    const auto at_column = static_cast<std::size_t>(column);
    return transposed ? grid[at_column][at_row] : grid[at_row][at_column];
}

// How the row of the copy that source row source_row gives compares with least (when there is
// one yet): below, the same, or above, where the reading stops. The row and the digits it
// numbers are left in row and numbering. views holds the puzzle and its transpose.
enum class Order { kBelow, kSame, kAbove };

struct Numbering {
    std::array<std::uint8_t, kSide + 1> digit_to{};
    std::uint8_t next_digit = 1;
};

Order next_row(const std::array<Grid, 2>& views, const Partial& partial, int source_row,
               const Row* least, Numbering& numbering, Row& row) {
    numbering.digit_to = partial.digit_to;
    numbering.next_digit = partial.next_digit;
    const auto& cells = views[partial.transposed ? 1 : 0][static_cast<std::size_t>(source_row)];
    Order order = least == nullptr ? Order::kBelow : Order::kSame;
    for (std::size_t column = 0; column < kSide; ++column) {
        const int digit = cells[partial.columns[column]];
        std::uint8_t value = kEmptyMark;
        if (digit != 0) {
            auto& to = numbering.digit_to[static_cast<std::size_t>(digit)];
            if (to == 0) to = numbering.next_digit++;
            value = to;
        }
        row[column] = value;
        if (order == Order::kSame) {
            if (value > (*least)[column]) return Order::kAbove;
            if (value < (*least)[column]) order = Order::kBelow;
        }
    }
    return order;
}

// The starts: a row of the copy holds each digit once, so the first row reads as its pattern
// of givens alone (the digits number 1, 2, 3... along it), and that pattern is least when the
// stacks with more givens come first and each stack's givens lead it. Only the rows and the
// arrangements of the columns that give the least pattern start the least copy.
std::vector<Partial> starts(const Grid& grid) {
    // Per first row (and transposition): the givens of each stack of the row.
    struct Choice {
        bool transposed;
        int row;
        std::array<int, kBoxSide> givens;
    };
    std::vector<Choice> best;
    std::array<int, kBoxSide> least{-1, -1, -1};  // the most givens a stack, in order
    for (const bool transposed : {false, true}) {
        for (int row = 0; row < kSide; ++row) {
            Choice choice{transposed, row, {}};
            for (int column = 0; column < kSide; ++column) {
                if (cell_of(grid, transposed, row, column) != 0)
                    ++choice.givens[static_cast<std::size_t>(column / kBoxSide)];
            }
            std::array<int, kBoxSide> sorted = choice.givens;
            std::sort(sorted.begin(), sorted.end(), std::greater<>());
            if (sorted < least) continue;
            if (sorted > least) {
                least = sorted;
                best.clear();
            }
            best.push_back(choice);
        }
    }
    std::vector<Partial> all;
    for (const Choice& choice : best) {
        for (const auto& stacks : kOrders) {
            bool falling = true;
            for (std::size_t index = 0; index < kBoxSide; ++index) {
                falling = falling && choice.givens[stacks[index]] == least[index];
            }
            if (!falling) continue;
            // Each stack's orders of its columns that put its givens first.
            std::array<std::vector<std::array<std::uint8_t, kBoxSide>>, kBoxSide> inner;
            for (std::size_t index = 0; index < kBoxSide; ++index) {
                const int stack = stacks[index];
                for (const auto& order : kOrders) {
                    bool leading = true;
                    for (std::size_t at = 0; at < kBoxSide; ++at) {
                        const bool given = cell_of(grid, choice.transposed, choice.row,
                                                   stack * kBoxSide + order[at]) != 0;
                        leading = leading && given == (static_cast<int>(at) < least[index]);
                    }
                    if (leading) inner[index].push_back(order);
                }
            }
            for (const auto& first : inner[0]) {
                for (const auto& second : inner[1]) {
                    for (const auto& third : inner[2]) {
                        Partial partial;
                        partial.transposed = choice.transposed;
                        partial.rows[0] = static_cast<std::uint8_t>(choice.row);
                        const std::array<const std::array<std::uint8_t, kBoxSide>*, kBoxSide>
                            orders = {&first, &second, &third};
                        for (std::size_t index = 0; index < kBoxSide; ++index) {
                            for (std::size_t at = 0; at < kBoxSide; ++at) {
                                partial.columns[index * kBoxSide + at] = static_cast<std::uint8_t>(
                                    stacks[index] * kBoxSide + (*orders[index])[at]);
                            }
                        }
                        all.push_back(partial);
                    }
                }
            }
        }
    }
    return all;
}

}  // namespace

Transform canonical_transform(const Grid& puzzle) {
    std::array<Grid, 2> views{puzzle, puzzle};
    for (std::size_t row = 0; row < kSide; ++row) {
        for (std::size_t column = 0; column < kSide; ++column)
            views[1][row][column] = puzzle[column][row];
    }
    std::vector<Partial> live = starts(puzzle);
    live.reserve(live.size() * kSide);
    std::vector<Partial> next;
    for (std::size_t depth = 0; depth < kSide; ++depth) {
        next.clear();
        Row least{};
        bool any = false;
        for (const Partial& partial : live) {
            // The rows this position may take: any row of a band not used yet at a band's first
            // row, otherwise the rows of the current band not taken yet.
            for (int source_row = 0; source_row < kSide; ++source_row) {
                const int band = source_row / kBoxSide;
                if (depth == 0) {
                    if (source_row != partial.rows[0]) continue;
                } else if (depth % kBoxSide == 0) {
                    if ((partial.bands_used & (1U << band)) != 0) continue;
                } else {
                    const int current = partial.rows[depth - 1] / kBoxSide;
                    if (band != current) continue;
                    bool taken = false;
                    for (std::size_t before = depth - depth % kBoxSide; before < depth; ++before) {
                        taken = taken || partial.rows[before] == source_row;
                    }
                    if (taken) continue;
                }
                Numbering numbering;
                Row row{};
                const Order order =
                    next_row(views, partial, source_row, any ? &least : nullptr, numbering, row);
                if (order == Order::kAbove) continue;
                if (order == Order::kBelow) {
                    least = row;
                    any = true;
                    next.clear();
                }
                Partial extended = partial;
                extended.digit_to = numbering.digit_to;
                extended.next_digit = numbering.next_digit;
                extended.rows[depth] = static_cast<std::uint8_t>(source_row);
                extended.bands_used = static_cast<std::uint8_t>(extended.bands_used | (1U << band));
                next.push_back(extended);
            }
        }
        live.swap(next);
    }
    // Any of the least copies will do: they are the same grid.
    const Partial& best = live.front();
    Transform transform;
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            const int source_row = best.rows[static_cast<std::size_t>(row)];
            const int source_column = best.columns[static_cast<std::size_t>(column)];
            const int source = best.transposed ? cell_at(source_column, source_row)
                                               : cell_at(source_row, source_column);
            transform.source[static_cast<std::size_t>(cell_at(row, column))] =
                static_cast<std::uint8_t>(source);
        }
    }
    // Digits the puzzle does not hold take the numbers left, in order.
    transform.digit_to = best.digit_to;
    std::uint8_t next_digit = best.next_digit;
    for (std::size_t digit = 1; digit <= kSide; ++digit) {
        if (transform.digit_to[digit] == 0) transform.digit_to[digit] = next_digit++;
    }
    for (std::size_t digit = 1; digit <= kSide; ++digit) {
        transform.digit_from[transform.digit_to[digit]] = static_cast<std::uint8_t>(digit);
    }
    return transform;
}

Transform identity_transform() {
    Transform identity;
    for (int cell = 0; cell < kCells; ++cell) {
        identity.source[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(cell);
    }
    for (int digit = 0; digit <= kSide; ++digit) {
        identity.digit_to[static_cast<std::size_t>(digit)] = static_cast<std::uint8_t>(digit);
        identity.digit_from[static_cast<std::size_t>(digit)] = static_cast<std::uint8_t>(digit);
    }
    return identity;
}

Grid transformed(const Grid& grid, const Transform& transform) {
    Grid copy{};
    for (int cell = 0; cell < kCells; ++cell) {
        const int source = transform.source[static_cast<std::size_t>(cell)];
        const int digit = cell_of(grid, false, row_of(source), column_of(source));
        copy[static_cast<std::size_t>(row_of(cell))][static_cast<std::size_t>(column_of(cell))] =
            digit == 0 ? 0 : transform.digit_to[static_cast<std::size_t>(digit)];
    }
    return copy;
}

int source_cell(const Transform& transform, int cell) {
    return transform.source[static_cast<std::size_t>(cell)];
}

int source_unit(const Transform& transform, int unit) {
    if (unit < 0) return unit;
    const auto& cells = kTables.cells[static_cast<std::size_t>(unit)];
    const int first = source_cell(transform, cells[0]);
    const int second = source_cell(transform, cells[1]);
    if (unit >= kFirstBoxUnit) return kFirstBoxUnit + box_of_cell(first);
    return row_of(first) == row_of(second) ? row_of(first) : kFirstColumnUnit + column_of(first);
}

Mask source_digits(const Transform& transform, Mask digits) {
    Mask source = 0;
    for (Mask rest = digits; rest != 0; rest &= static_cast<Mask>(rest - 1)) {
        source |= digit_bit(transform.digit_from[static_cast<std::size_t>(lowest_digit(rest))]);
    }
    return source;
}

Grid source_grid(const Grid& representative, const Transform& transform) {
    Grid grid{};
    for (int cell = 0; cell < kCells; ++cell) {
        const int digit = cell_of(representative, false, row_of(cell), column_of(cell));
        const int source = transform.source[static_cast<std::size_t>(cell)];
        grid[static_cast<std::size_t>(row_of(source))]
            [static_cast<std::size_t>(column_of(source))] =
                digit == 0 ? 0 : transform.digit_from[static_cast<std::size_t>(digit)];
    }
    return grid;
}

}  // namespace tessarin::rater
