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
#include <cstddef>
#include <cstring>
#include <vector>

namespace tessarin::canon {

namespace {

// A place in an array from the small signed numbers the arrangements are kept in.
constexpr std::size_t ix(int index) {
    return static_cast<std::size_t>(index);
}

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
                const auto value = static_cast<std::uint8_t>(grid[ix(row)][ix(column)]);
                cells_[0][ix(row)][ix(column)] = value;
                cells_[1][ix(column)][ix(row)] = value;
            }
        }
        for (int side = 0; side < 2; ++side) {
            for (int row = 0; row < kSide; ++row) {
                for (int column = 0; column < kSide; ++column) {
                    if (cells_[ix(side)][ix(row)][ix(column)] != 0)
                        filled_[ix(side)][ix(row)] |= 1U << column;
                }
            }
        }
    }

    Form build(bool full) {
        std::vector<Partial> level(2);
        level[0].column.fill(kNone);
        level[0].stack.fill(kNone);
        level[1] = level[0];
        level[1].transposed = 1;
        Form form{};
        int placed = 0;
        if (full) {
            open_full_grid(form);
            level.swap(next_);
            placed = 2;
        }
        for (; placed < kSide; ++placed) {
            have_best_ = false;
            next_.clear();
            for (const Partial& partial : level) extend(partial, placed);
            std::copy(best_.begin(), best_.end(),
                      form.begin() + static_cast<std::ptrdiff_t>(placed) * kSide);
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

    // The column order of a full grid's first two rows, fixed as far as they fix it.
    struct Opening {
        std::array<std::int8_t, kSide> column{};   // input column at each place, or kNone
        std::array<std::int8_t, kSide> place{};    // place of each input column, or kNone
        std::array<std::int8_t, kStacks> stack{};  // input stack at each output stack
        std::array<std::int8_t, kStacks> slot{};   // output stack of each input stack
    };

    // A full grid's first row reads 123456789 under every column order, each digit labelled
    // by the place its column takes, so the first two rows are built together and the column
    // order is fixed as the second row asks: a digit met in the second row takes the label of
    // its column of the first, which goes to the first place still open to it (any later
    // place gives a larger digit there). Without this, each of the 1296 orders of the first
    // row would be kept until the second row tells them apart.
    //
    // The second row starts 456 exactly when the digits of its first box stand in one box of
    // the first row; when some choice of rows and stack gives that, no other can be smallest,
    // and only stacks that give it are tried first.
    void open_full_grid(Form& form) {
        have_best_ = false;
        next_.clear();
        bool some_aligned = false;
        for (int pass = 0; pass < 2; ++pass) {
            for (int side = 0; side < 2; ++side) {
                for (int first = 0; first < kSide; ++first) {
                    const int band = first / kBoxSide;
                    for (int second = band * kBoxSide; second < (band + 1) * kBoxSide; ++second) {
                        if (second == first) continue;
                        set_above_in_first(side, first, second);
                        const unsigned aligned = aligned_stacks();
                        if (pass == 0) {
                            some_aligned = some_aligned || aligned != 0;
                            continue;
                        }
                        first_stacks_ = some_aligned ? aligned : 7U;
                        if (first_stacks_ != 0) open_rows(side, first, second);
                    }
                }
            }
        }
        for (std::size_t i = 0; i < kSide; ++i) form[i] = static_cast<std::uint8_t>(i + 1);
        std::copy(best_.begin(), best_.end(), form.begin() + kSide);
        std::sort(next_.begin(), next_.end());
        next_.erase(std::unique(next_.begin(), next_.end()), next_.end());
    }

    void set_above_in_first(int side, int first, int second) {
        std::array<int, kSide + 1> column_of{};
        for (int column = 0; column < kSide; ++column) {
            column_of[cells_[ix(side)][ix(first)][ix(column)]] = column;
        }
        for (int column = 0; column < kSide; ++column) {
            above_in_first_[ix(column)] = column_of[cells_[ix(side)][ix(second)][ix(column)]];
        }
    }

    // The stacks whose three digits of the second row stand in one stack of the first row.
    unsigned aligned_stacks() const {
        unsigned aligned = 0;
        for (int stack = 0; stack < kStacks; ++stack) {
            const int target = above_in_first_[ix(stack * kBoxSide)] / kBoxSide;
            if (above_in_first_[ix(stack * kBoxSide + 1)] / kBoxSide == target &&
                above_in_first_[ix(stack * kBoxSide + 2)] / kBoxSide == target) {
                aligned |= 1U << stack;
            }
        }
        return aligned;
    }

    void open_rows(int side, int first, int second) {
        side_ = side;
        first_row_ = first;
        row_index_ = second;
        Opening opening;
        opening.column.fill(kNone);
        opening.place.fill(kNone);
        opening.stack.fill(kNone);
        opening.slot.fill(kNone);
        RowValues values{};
        open_walk(opening, 0, values);
    }

    static void put(Opening& opening, int column, int place) {
        opening.column[ix(place)] = static_cast<std::int8_t>(column);
        opening.place[ix(column)] = static_cast<std::int8_t>(place);
    }

    void open_walk(const Opening& opening, int at, RowValues& values) {
        if (at == kSide) {
            finish_opening(opening, values);
            return;
        }
        if (opening.column[ix(at)] != kNone) {
            Opening next = opening;
            label_second_row(next, at, values);
            return;
        }
        const int slot = at / kBoxSide;
        for (int stack = 0; stack < kStacks; ++stack) {
            if (opening.stack[ix(slot)] == kNone ? opening.slot[ix(stack)] != kNone
                                                 : opening.stack[ix(slot)] != stack) {
                continue;
            }
            if (at == 0 && (first_stacks_ >> stack & 1U) == 0) continue;
            for (int column = stack * kBoxSide; column < (stack + 1) * kBoxSide; ++column) {
                if (opening.place[ix(column)] != kNone) continue;
                Opening next = opening;
                next.stack[ix(slot)] = static_cast<std::int8_t>(stack);
                next.slot[ix(stack)] = static_cast<std::int8_t>(slot);
                put(next, column, at);
                label_second_row(next, at, values);
            }
        }
    }

    void label_second_row(Opening& opening, int at, RowValues& values) {
        const int above = above_in_first_[ix(opening.column[ix(at)])];
        if (opening.place[ix(above)] == kNone) {
            const int stack = above / kBoxSide;
            if (opening.slot[ix(stack)] == kNone) {
                const int slot =
                    static_cast<int>(std::find(opening.stack.begin(), opening.stack.end(), kNone) -
                                     opening.stack.begin());
                opening.stack[ix(slot)] = static_cast<std::int8_t>(stack);
                opening.slot[ix(stack)] = static_cast<std::int8_t>(slot);
            }
            int place = opening.slot[ix(stack)] * kBoxSide;
            while (opening.column[ix(place)] != kNone) ++place;
            put(opening, above, place);
        }
        values[ix(at)] = static_cast<std::uint8_t>(opening.place[ix(above)] + 1);
        if (above_best(values, at + 1)) return;
        open_walk(opening, at + 1, values);
    }

    void finish_opening(const Opening& opening, const RowValues& values) {
        if (!have_best_ || values < best_) {
            best_ = values;
            have_best_ = true;
            next_.clear();
        } else if (values != best_) {
            return;
        }
        Partial partial;
        partial.column = opening.column;
        partial.stack = opening.stack;
        for (int column = 0; column < kSide; ++column) {
            partial.label[cells_[ix(side_)][ix(first_row_)][ix(column)]] =
                static_cast<std::uint8_t>(opening.place[ix(column)] + 1);
        }
        partial.next_label = kSide + 1;
        partial.transposed = static_cast<std::uint8_t>(side_);
        partial.used_rows = static_cast<std::uint16_t>(1U << first_row_ | 1U << row_index_);
        partial.band = static_cast<std::int8_t>(row_index_ / kBoxSide);
        next_.push_back(partial);
    }

    // Every row the partial may take next: the rest of its band, or the first row of a band
    // not yet used. Of rows holding nothing in one band, and of bands holding nothing, only the
    // first is tried: the others give the same arrangements.
    void extend(const Partial& partial, int placed) {
        const int side = partial.transposed;
        if (placed % kBoxSide != 0) {
            bool empty_tried = false;
            for (int row = partial.band * kBoxSide; row < (partial.band + 1) * kBoxSide; ++row) {
                if ((partial.used_rows >> row & 1U) != 0) continue;
                if (filled_[ix(side)][ix(row)] == 0) {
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
            const unsigned band_filled = filled_[ix(side)][ix(band * kBoxSide)] |
                                         filled_[ix(side)][ix(band * kBoxSide + 1)] |
                                         filled_[ix(side)][ix(band * kBoxSide + 2)];
            if (band_filled == 0) {
                if (empty_band_tried) continue;
                empty_band_tried = true;
            }
            bool empty_tried = false;
            for (int row = band * kBoxSide; row < (band + 1) * kBoxSide; ++row) {
                if (filled_[ix(side)][ix(row)] == 0) {
                    if (empty_tried) continue;
                    empty_tried = true;
                }
                place_row(partial, row);
            }
        }
    }

    void place_row(const Partial& partial, int row) {
        row_ = cells_[ix(partial.transposed)][ix(row)].data();
        row_filled_ = filled_[ix(partial.transposed)][ix(row)];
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
        return have_best_ && std::memcmp(values.data(), best_.data(), ix(count)) > 0;
    }

    std::uint8_t value_of(Partial& partial, std::uint8_t digit) const {
        if (digit == 0) return 0;
        if (partial.label[ix(digit)] == 0) partial.label[ix(digit)] = partial.next_label++;
        return partial.label[ix(digit)];
    }

    // The undistinguished columns of an input stack: those no output column holds yet.
    static unsigned free_columns(const Partial& partial, int slot, int stack) {
        unsigned free = stack_bits(stack);
        for (int i = slot * kBoxSide; i < (slot + 1) * kBoxSide; ++i) {
            if (partial.column[ix(i)] != kNone) free &= ~(1U << partial.column[ix(i)]);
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
            if (partial.stack[ix(slot)] == kNone) {
                if (empty_stacks > 0) {
                    // Zeros are the smallest there is; which empty stack gives them is left open.
                    for (int i = at; i < at + kBoxSide; ++i) values[ix(i)] = 0;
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
                    chosen.stack[ix(slot)] = static_cast<std::int8_t>(stack);
                    const int empties = std::popcount(stack_bits(stack) & ~row_filled_);
                    walk_in_stack(chosen, at, values, empty_stacks, empties);
                }
                return;
            }
            const unsigned free = free_columns(partial, slot, partial.stack[ix(slot)]);
            empty_columns = std::popcount(free & ~row_filled_);
        }
        walk_in_stack(partial, at, values, empty_stacks, empty_columns);
    }

    void walk_in_stack(Partial& partial, int at, RowValues& values, int empty_stacks,
                       int empty_columns) {
        const int slot = at / kBoxSide;
        const int next = at + 1;
        const int next_empty = next % kBoxSide == 0 ? 0 : empty_columns;
        if (partial.column[ix(at)] != kNone) {
            values[ix(at)] = value_of(partial, row_[partial.column[ix(at)]]);
            if (above_best(values, next)) return;
            walk(partial, next, values, empty_stacks, next_empty);
            return;
        }
        if (empty_columns > 0) {
            values[ix(at)] = 0;
            if (above_best(values, next)) return;
            walk(partial, next, values, empty_stacks, next % kBoxSide == 0 ? 0 : empty_columns - 1);
            return;
        }
        const unsigned candidates =
            free_columns(partial, slot, partial.stack[ix(slot)]) & row_filled_;
        for (int column = 0; column < kSide; ++column) {
            if ((candidates >> column & 1U) == 0) continue;
            Partial chosen = partial;
            chosen.column[ix(at)] = static_cast<std::int8_t>(column);
            values[ix(at)] = value_of(chosen, row_[ix(column)]);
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

    // The opening of a full grid: the grid's side, its first row, and for each column the
    // column of the first row holding the digit the second row has there.
    int side_ = 0;
    int first_row_ = 0;
    std::array<int, kSide> above_in_first_{};
    unsigned first_stacks_ = 7;  // the input stacks the first output stack may take

    const std::uint8_t* row_ = nullptr;
    unsigned row_filled_ = 0;
    int row_index_ = 0;
    RowValues best_{};
    bool have_best_ = false;
    std::vector<Partial> next_;
};

}  // namespace

Form canonical_form(const Grid& grid) {
    bool full = !givens_clash(grid);
    for (const auto& row : grid) full = full && std::find(row.begin(), row.end(), 0) == row.end();
    return Builder{grid}.build(full);
}

void append_form(const Form& form, std::string& text) {
    for (const std::uint8_t value : form) text.push_back(static_cast<char>('0' + value));
}

bool givens_clash(const Grid& grid) {
    std::array<DigitSet, kSide> rows{}, columns{}, boxes{};
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            const int digit = grid[ix(row)][ix(column)];
            if (digit == 0) continue;
            const DigitSet bit = digit_bit(digit);
            const int box = box_of(row, column);
            if (((rows[ix(row)] | columns[ix(column)] | boxes[ix(box)]) & bit) != 0) return true;
            rows[ix(row)] |= bit;
            columns[ix(column)] |= bit;
            boxes[ix(box)] |= bit;
        }
    }
    return false;
}

}  // namespace tessarin::canon
