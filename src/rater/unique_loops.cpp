// Unique loops: six or more empty cells that all hold two digits a and b, each row, column
// and box holding two of them or none, joined cell to cell through shared units. Were every
// cell just {a, b}, the two digits could swap around the loop, a second solution; so some cell
// of the loop holds another digit (only on a board known to have one solution).
// Type 1: one cell holds more than {a, b}; it loses a and b.
// Type 2: the cells holding more hold one digit x more, the same in each; a cell seeing them
// all loses x.
// Type 3: the cells holding more share a unit and together act as one cell of their extra
// digits; with other cells of the unit they make a naked subset, whose digits the rest of the
// unit loses.
// Type 4: two cells holding more share a unit in which a has no other place; one of them is a,
// and were the other b the loop could swap, so neither is b.
#include <array>
#include <vector>

#include "rater/rectangles.h"
#include "rater/techniques.h"

namespace tessarin::rater {

namespace {

// Four cells are a unique rectangle's; longer loops than this are not sought.
constexpr int kShortestLoop = 6;
constexpr int kLongestLoop = 10;
constexpr int kLargestSubset = 4;
// Every type leaves at most two cells holding more than the pair, but type 2, whose cells all
// hold the same one digit more.
constexpr int kMostRoofCells = 2;
constexpr int kLeastFloor = 3;
constexpr std::size_t kMostLoops = 64;

std::array<int, 3> units_of(int cell) {
    return {row_of(cell), kFirstColumnUnit + column_of(cell), kFirstBoxUnit + box_of_cell(cell)};
}

bool share_unit(int first, int second) {
    return first != second && sees(first, second);
}

// A loop being built on one pair of digits, and what to do with each one closed.
template <typename OnLoop>
class LoopSearch {
  public:
    LoopSearch(const Board& board, Mask pair, OnLoop& on_loop)
        : board_(board), pair_(pair), on_loop_(on_loop) {}

    // Loops whose least cell is start.
    bool from(int start) {
        cells_.clear();
        in_unit_.fill(0);
        roof_cells_ = 0;
        roof_extra_ = 0;
        add(start);
        return extend();
    }

  private:
    bool fits(int cell) const {
        if (board_.value[static_cast<std::size_t>(cell)] != 0 ||
            (board_.candidates[static_cast<std::size_t>(cell)] & pair_) != pair_)
            return false;
        if (board_.candidates[static_cast<std::size_t>(cell)] != pair_ &&
            roof_cells_ >= kMostRoofCells &&
            !(count_digits(roof_extra_) == 1 &&
              board_.candidates[static_cast<std::size_t>(cell)] == (pair_ | roof_extra_))) {
            return false;
        }
        for (const int unit : units_of(cell)) {
            if (in_unit_[static_cast<std::size_t>(unit)] >= 2) return false;
        }
        for (const int member : cells_) {
            if (member == cell) return false;
        }
        return true;
    }

    bool closed() const {
        if (static_cast<int>(cells_.size()) < kShortestLoop) return false;
        if (!share_unit(cells_.back(), cells_.front())) return false;
        for (const int count : in_unit_) {
            if (count == 1) return false;
        }
        return true;
    }

    void add(int cell) {
        cells_.push_back(cell);
        for (const int unit : units_of(cell)) ++in_unit_[static_cast<std::size_t>(unit)];
        if (board_.candidates[static_cast<std::size_t>(cell)] != pair_) {
            ++roof_cells_;
            roof_extra_ |=
                static_cast<Mask>(board_.candidates[static_cast<std::size_t>(cell)] & ~pair_);
        }
    }

    bool extend() {
        if (closed() && on_loop_(cells_)) return true;
        if (static_cast<int>(cells_.size()) == kLongestLoop) return false;
        const int last = cells_.back();
        for (const std::uint8_t next : kTables.peers[static_cast<std::size_t>(last)]) {
            if (next < cells_.front() || !fits(next)) continue;
            const int roof_cells = roof_cells_;
            const Mask roof_extra = roof_extra_;
            add(next);
            if (extend()) return true;
            for (const int unit : units_of(next)) --in_unit_[static_cast<std::size_t>(unit)];
            cells_.pop_back();
            roof_cells_ = roof_cells;
            roof_extra_ = roof_extra;
        }
        return false;
    }

    const Board& board_;
    Mask pair_;
    OnLoop& on_loop_;
    std::vector<int> cells_;
    std::array<int, kUnits> in_unit_{};
    // The loop's cells holding more than the pair, and the digits they hold besides.
    int roof_cells_ = 0;
    Mask roof_extra_ = 0;
};

struct Loop {
    Mask pair;
    std::vector<int> cells;
};

// Every loop of the board in the order the search meets them, pairs of lower digits first, at
// most kMostLoops. A pair held by fewer than kLeastFloor cells alone is not sought. Kept for
// the board last asked about on the thread, since the four types look at the same board in turn.
const std::vector<Loop>& loops_of(const Board& board) {
    thread_local Board last{};
    thread_local bool known = false;
    thread_local std::vector<Loop> loops;
    if (known && last.value == board.value && last.candidates == board.candidates) return loops;
    loops.clear();
    std::array<int, kAllDigits + 1> floor{};
    for (const Mask candidates : board.candidates) {
        if (count_digits(candidates) == 2) ++floor[candidates];
    }
    for (int low = 1; low <= kMaxDigit && loops.size() < kMostLoops; ++low) {
        for (int high = low + 1; high <= kMaxDigit && loops.size() < kMostLoops; ++high) {
            const auto pair = static_cast<Mask>(digit_bit(low) | digit_bit(high));
            if (floor[pair] < kLeastFloor) continue;
            auto on_cells = [&](const std::vector<int>& cells) {
                loops.push_back({pair, cells});
                return loops.size() == kMostLoops;
            };
            LoopSearch<decltype(on_cells)> search(board, pair, on_cells);
            for (int start = 0; start < kCells; ++start) {
                if (board.value[static_cast<std::size_t>(start)] != 0 ||
                    (board.candidates[static_cast<std::size_t>(start)] & pair) != pair) {
                    continue;
                }
                if (search.from(start)) break;
            }
        }
    }
    last = board;
    known = true;
    return loops;
}

// Calls on_loop(pair, cells) for the board's loops in turn until it takes one.
template <typename OnLoop>
bool for_each_loop(const Board& board, OnLoop on_loop) {
    for (const Loop& loop : loops_of(board)) {
        if (on_loop(loop.pair, loop.cells)) return true;
    }
    return false;
}

// The loop's cells that hold more than the pair.
std::vector<int> roof_of_loop(const Board& board, Mask pair, const std::vector<int>& cells) {
    std::vector<int> roof;
    for (const int cell : cells) {
        if (board.candidates[static_cast<std::size_t>(cell)] != pair) roof.push_back(cell);
    }
    return roof;
}

void record_loop(const Board& board, const std::vector<int>& cells, Step& step) {
    rectangles::record_first(board, cells, step);
    step.length = static_cast<int>(cells.size());
}

bool in_cells(const std::vector<int>& cells, int cell) {
    for (const int member : cells) {
        if (member == cell) return true;
    }
    return false;
}

}  // namespace

bool find_unique_loop_1(const Board& board, Step& step) {
    step.technique = Technique::kUniqueLoop1;
    if (!board.one_solution) return false;
    return for_each_loop(board, [&](Mask pair, const std::vector<int>& cells) {
        const std::vector<int> roof = roof_of_loop(board, pair, cells);
        if (roof.size() != 1) return false;
        step.removals = {{roof.front(), pair}};
        record_loop(board, cells, step);
        return true;
    });
}

bool find_unique_loop_2(const Board& board, Step& step) {
    step.technique = Technique::kUniqueLoop2;
    if (!board.one_solution) return false;
    return for_each_loop(board, [&](Mask pair, const std::vector<int>& cells) {
        const std::vector<int> roof = roof_of_loop(board, pair, cells);
        if (roof.size() < 2) return false;
        const auto extra =
            static_cast<Mask>(board.candidates[static_cast<std::size_t>(roof.front())] & ~pair);
        if (count_digits(extra) != 1) return false;
        for (const int cell : roof) {
            if (board.candidates[static_cast<std::size_t>(cell)] != (pair | extra)) return false;
        }
        for (int other = 0; other < kCells; ++other) {
            if ((board.candidates[static_cast<std::size_t>(other)] & extra) == 0 ||
                in_cells(cells, other))
                continue;
            bool sees_all = true;
            for (const int cell : roof) sees_all = sees_all && sees(other, cell);
            if (sees_all) step.removals.push_back({other, extra});
        }
        if (step.removals.empty()) return false;
        record_loop(board, cells, step);
        return true;
    });
}

bool find_unique_loop_3(const Board& board, Step& step) {
    step.technique = Technique::kUniqueLoop3;
    if (!board.one_solution) return false;
    return for_each_loop(board, [&](Mask pair, const std::vector<int>& cells) {
        const std::vector<int> roof = roof_of_loop(board, pair, cells);
        if (roof.size() != 2) return false;
        Mask extra = 0;
        for (const int cell : roof)
            extra |= static_cast<Mask>(board.candidates[static_cast<std::size_t>(cell)] & ~pair);
        bool joined = false;
        rectangles::for_each_shared_unit(roof[0], roof[1], [&](int unit) {
            for (int size = 2; size <= kLargestSubset && !joined; ++size) {
                step.clear();
                joined = rectangles::join_naked_subset(board, unit, extra, cells, size, step);
            }
        });
        if (!joined) return false;
        record_loop(board, cells, step);
        return true;
    });
}

bool find_unique_loop_4(const Board& board, Step& step) {
    step.technique = Technique::kUniqueLoop4;
    if (!board.one_solution) return false;
    return for_each_loop(board, [&](Mask pair, const std::vector<int>& cells) {
        const std::vector<int> roof = roof_of_loop(board, pair, cells);
        if (roof.size() != 2) return false;
        bool found = false;
        for (Mask rest = pair; rest != 0 && !found; rest &= static_cast<Mask>(rest - 1)) {
            const Mask locked = digit_bit(lowest_digit(rest));
            const auto other = static_cast<Mask>(pair & ~locked);
            rectangles::for_each_shared_unit(roof[0], roof[1], [&](int unit) {
                if (found || !rectangles::only_places(board, unit, locked, roof[0], roof[1])) {
                    return;
                }
                step.removals = {{roof[0], other}, {roof[1], other}};
                step.unit = unit;
                found = true;
            });
        }
        if (!found) return false;
        record_loop(board, cells, step);
        return true;
    });
}

}  // namespace tessarin::rater
