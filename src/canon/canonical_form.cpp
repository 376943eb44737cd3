// The form is built one row at a time, breadth first. Every partial arrangement kept after k
// rows gives the smallest string of k rows there is; each is extended by every row it may take
// next, and only the extensions giving the smallest next row are kept. The column order is
// fixed only as far as the rows placed tell columns apart: a column (or a whole stack) empty in
// every row placed so far stays undistinguished, and the zeros such columns give are put first
// without choosing among them, so sparse puzzles do not branch over orders that cannot differ.
#include "canon/canonical_form.h"

#include <algorithm>
#include <bit>
#include <compare>
#include <vector>

namespace tessarin::canon {

namespace {

constexpr int kNone = -1;
constexpr int kStacks = kSide / kBoxSide;

// One arrangement under way: which rows are placed, how far the column order is fixed, and the
// labels the digits met so far were given.
struct Partial {
    std::array<std::uint8_t, kSide + 1> label{};  // label of each digit, 0 while not met
    std::array<std::int8_t, kSide> column{};      // input column at each output column, or kNone
    std::array<std::int8_t, kStacks> stack{};     // input stack of each output stack, or kNone
    std::uint8_t next_label = 1;
    std::uint8_t transposed = 0;
    std::uint16_t used_rows = 0;  // a bit for each input row placed
    std::int8_t band = kNone;     // the input band being filled

    auto operator<=>(const Partial&) const = default;
};

using RowValues = std::array<std::uint8_t, kSide>;

class Builder {
  public:
    explicit Builder(const Grid& grid) {
        for (int row = 0; row < kSide; ++row) {
            for (int column = 0; column < kSide; ++column) {
                const auto value = static_cast<std::uint8_t>(grid[row][column]);
                cells_[0][row][column] = value;
                cells_[1][column][row] = value;
            }
        }
        for (int side = 0; side < 2; ++side) {
            for (int row = 0; row < kSide; ++row) {
                for (int column = 0; column < kSide; ++column) {
                    if (cells_[side][row][column] != 0) filled_[side][row] |= 1U << column;
                }
            }
        }
    }

    Form build() {
        std::vector<Partial> level(2);
        level[0].column.fill(kNone);
        level[0].stack.fill(kNone);
        level[1] = level[0];
        level[1].transposed = 1;
        Form form{};
        for (int placed = 0; placed < kSide; ++placed) {
            have_best_ = false;
            next_.clear();
            for (const Partial& partial : level) extend(partial, placed);
            std::copy(best_.begin(), best_.end(), form.begin() + placed * kSide);
            // Different orders can reach the same arrangement; keeping one of each bounds the
            // work on grids with many symmetries.
            std::sort(next_.begin(), next_.end());
            next_.erase(std::unique(next_.begin(), next_.end()), next_.end());
            level.swap(next_);
        }
        return form;
    }

  private:
    static unsigned stack_bits(int stack) { return 7U << (stack * kBoxSide); }

    // Every row the partial may take next: the rest of its band, or the first row of a band
    // not yet used. Of rows holding nothing in one band, and of bands holding nothing, only the
    // first is tried: the others give the same arrangements.
    void extend(const Partial& partial, int placed) {
        const int side = partial.transposed;
        if (placed % kBoxSide != 0) {
            bool empty_tried = false;
            for (int row = partial.band * kBoxSide; row < (partial.band + 1) * kBoxSide; ++row) {
                if ((partial.used_rows >> row & 1U) != 0) continue;
                if (filled_[side][row] == 0) {
                    if (empty_tried) continue;
                    empty_tried = true;
                }
                place_row(partial, row);
            }
            return;
        }
        bool empty_band_tried = false;
        for (int band = 0; band < kStacks; ++band) {
            if ((partial.used_rows >> (band * kBoxSide) & 7U) != 0) continue;
            const unsigned band_filled = filled_[side][band * kBoxSide] |
                                         filled_[side][band * kBoxSide + 1] |
                                         filled_[side][band * kBoxSide + 2];
            if (band_filled == 0) {
                if (empty_band_tried) continue;
                empty_band_tried = true;
            }
            bool empty_tried = false;
            for (int row = band * kBoxSide; row < (band + 1) * kBoxSide; ++row) {
                if (filled_[side][row] == 0) {
                    if (empty_tried) continue;
                    empty_tried = true;
                }
                place_row(partial, row);
            }
        }
    }

    void place_row(const Partial& partial, int row) {
        row_ = cells_[partial.transposed][row].data();
        row_filled_ = filled_[partial.transposed][row];
        row_index_ = row;
        int empty_stacks = 0;
        for (int stack = 0; stack < kStacks; ++stack) {
            const bool assigned =
                std::find(partial.stack.begin(), partial.stack.end(), stack) != partial.stack.end();
            if (!assigned && (row_filled_ & stack_bits(stack)) == 0) ++empty_stacks;
        }
        RowValues values{};
        walk(partial, 0, values, empty_stacks, 0);
    }

    // Whether the values so far are already above the best row of this level.
    bool above_best(const RowValues& values, int count) const {
        if (!have_best_) return false;
        for (int i = 0; i < count; ++i) {
            if (values[i] != best_[i]) return values[i] > best_[i];
        }
        return false;
    }

    std::uint8_t value_of(Partial& partial, std::uint8_t digit) const {
        if (digit == 0) return 0;
        if (partial.label[digit] == 0) partial.label[digit] = partial.next_label++;
        return partial.label[digit];
    }

    // The undistinguished columns of an input stack: those no output column holds yet.
    static unsigned free_columns(const Partial& partial, int slot, int stack) {
        unsigned free = stack_bits(stack);
        for (int i = slot * kBoxSide; i < (slot + 1) * kBoxSide; ++i) {
            if (partial.column[i] != kNone) free &= ~(1U << partial.column[i]);
        }
        return free;
    }

    // Fills the output columns from `at` on. empty_stacks counts the undistinguished input
    // stacks still free that hold nothing in this row; empty_columns, within the output stack
    // being filled, its undistinguished columns still free that hold nothing in this row.
    void walk(Partial partial, int at, RowValues& values, int empty_stacks, int empty_columns) {
        if (at == kSide) {
            finish(partial, values);
            return;
        }
        const int slot = at / kBoxSide;
        if (at % kBoxSide == 0) {
            if (partial.stack[slot] == kNone) {
                if (empty_stacks > 0) {
                    // Zeros are the smallest there is; which empty stack gives them is left open.
                    for (int i = at; i < at + kBoxSide; ++i) values[i] = 0;
                    if (above_best(values, at + kBoxSide)) return;
                    walk(partial, at + kBoxSide, values, empty_stacks - 1, 0);
                    return;
                }
                for (int stack = 0; stack < kStacks; ++stack) {
                    if (std::find(partial.stack.begin(), partial.stack.end(), stack) !=
                            partial.stack.end() ||
                        (row_filled_ & stack_bits(stack)) == 0) {
                        continue;
                    }
                    Partial chosen = partial;
                    chosen.stack[slot] = static_cast<std::int8_t>(stack);
                    const int empties = std::popcount(stack_bits(stack) & ~row_filled_);
                    walk_in_stack(chosen, at, values, empty_stacks, empties);
                }
                return;
            }
            const unsigned free = free_columns(partial, slot, partial.stack[slot]);
            empty_columns = std::popcount(free & ~row_filled_);
        }
        walk_in_stack(partial, at, values, empty_stacks, empty_columns);
    }

    void walk_in_stack(Partial& partial, int at, RowValues& values, int empty_stacks,
                       int empty_columns) {
        const int slot = at / kBoxSide;
        const int next = at + 1;
        const int next_empty = next % kBoxSide == 0 ? 0 : empty_columns;
        if (partial.column[at] != kNone) {
            values[at] = value_of(partial, row_[partial.column[at]]);
            if (above_best(values, next)) return;
            walk(partial, next, values, empty_stacks, next_empty);
            return;
        }
        if (empty_columns > 0) {
            values[at] = 0;
            if (above_best(values, next)) return;
            walk(partial, next, values, empty_stacks, next % kBoxSide == 0 ? 0 : empty_columns - 1);
            return;
        }
        const unsigned candidates = free_columns(partial, slot, partial.stack[slot]) & row_filled_;
        for (int column = 0; column < kSide; ++column) {
            if ((candidates >> column & 1U) == 0) continue;
            Partial chosen = partial;
            chosen.column[at] = static_cast<std::int8_t>(column);
            values[at] = value_of(chosen, row_[column]);
            if (above_best(values, next)) continue;
            walk(chosen, next, values, empty_stacks, next_empty);
        }
    }

    void finish(Partial& partial, const RowValues& values) {
        if (!have_best_ || values < best_) {
            best_ = values;
            have_best_ = true;
            next_.clear();
        } else if (values != best_) {
            return;
        }
        partial.used_rows = static_cast<std::uint16_t>(partial.used_rows | 1U << row_index_);
        partial.band = static_cast<std::int8_t>(row_index_ / kBoxSide);
        next_.push_back(partial);
    }

    // The grid as given and transposed, and a bit for every filled cell of each row.
    std::array<std::array<std::array<std::uint8_t, kSide>, kSide>, 2> cells_{};
    std::array<std::array<unsigned, kSide>, 2> filled_{};

    const std::uint8_t* row_ = nullptr;
    unsigned row_filled_ = 0;
    int row_index_ = 0;
    RowValues best_{};
    bool have_best_ = false;
    std::vector<Partial> next_;
};

}  // namespace

Form canonical_form(const Grid& grid) {
    return Builder{grid}.build();
}

void append_form(const Form& form, std::string& text) {
    for (const std::uint8_t value : form) text.push_back(static_cast<char>('0' + value));
}

bool givens_clash(const Grid& grid) {
    std::array<DigitSet, kSide> rows{}, columns{}, boxes{};
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            const int digit = grid[row][column];
            if (digit == 0) continue;
            const DigitSet bit = digit_bit(digit);
            const int box = box_of(row, column);
            if (((rows[row] | columns[column] | boxes[box]) & bit) != 0) return true;
            rows[row] |= bit;
            columns[column] |= bit;
            boxes[box] |= bit;
        }
    }
    return false;
}

}  // namespace tessarin::canon
