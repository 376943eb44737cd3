// Random clash-free grids and their mutations, and the climb that keeps the slower ones.
#include "climb.h"

#include <array>
#include <random>
#include <utility>

#include "engine/engine.h"

namespace tessarin::adversary {

namespace {

// Plain modulo, so that a climb does not depend on how a standard library implements its
// distributions.
int below(std::mt19937_64& rng, int bound) {
    return static_cast<int>(rng() % static_cast<std::uint64_t>(bound));
}

// Whether the digit may stand in the cell: no other cell of its row, column or box holds it.
bool fits(const Grid& grid, int row, int column, int digit) {
    for (int i = 0; i < kSide; ++i) {
        if (i != column && grid[row][i] == digit) return false;
        if (i != row && grid[i][column] == digit) return false;
        const int r = row / kBoxSide * kBoxSide + i / kBoxSide;
        const int c = column / kBoxSide * kBoxSide + i % kBoxSide;
        if ((r != row || c != column) && grid[r][c] == digit) return false;
    }
    return true;
}

int givens_of(const Grid& grid) {
    int givens = 0;
    for (const auto& row : grid) {
        for (const int cell : row) givens += cell != 0 ? 1 : 0;
    }
    return givens;
}

// A random cell that is given (or, with want_given false, empty); false when there is none.
bool pick_cell(const Grid& grid, bool want_given, std::mt19937_64& rng, int& row, int& column) {
    const int start = below(rng, kCells);
    for (int i = 0; i < kCells; ++i) {
        const int cell = (start + i) % kCells;
        if ((grid[cell / kSide][cell % kSide] != 0) == want_given) {
            row = cell / kSide;
            column = cell % kSide;
            return true;
        }
    }
    return false;
}

// Puts a random digit that fits in an empty cell; false when the one tried does not fit.
bool set_cell(Grid& grid, std::mt19937_64& rng, int row, int column) {
    const int digit = 1 + below(rng, kMaxDigit);
    if (!fits(grid, row, column, digit)) return false;
    grid[row][column] = digit;
    return true;
}

// A random order of the numbers 0 to count - 1.
template <std::size_t count>
std::array<int, count> shuffled(std::mt19937_64& rng) {
    std::array<int, count> order{};
    for (std::size_t i = 0; i < count; ++i) order[i] = static_cast<int>(i);
    for (std::size_t i = count - 1; i > 0; --i) {
        std::swap(order[i], order[static_cast<std::size_t>(below(rng, static_cast<int>(i) + 1))]);
    }
    return order;
}

// A row or column index moved by a shuffle of the three bands and of the rows of each band.
std::size_t moved(std::size_t index, const std::array<int, kBoxSide>& bands,
                  const std::array<std::array<int, kBoxSide>, kBoxSide>& within) {
    constexpr auto kBand = static_cast<std::size_t>(kBoxSide);
    const std::size_t band = index / kBand;
    return static_cast<std::size_t>(bands[band]) * kBand +
           static_cast<std::size_t>(within[band][index % kBand]);
}

// A random full grid: the engine's smallest completion of the empty grid with its digits
// renamed and its bands, stacks, rows and columns shuffled, all of which keeps it clash-free.
Grid random_full_grid(std::mt19937_64& rng) {
    const Grid base = smallest_completion(Grid{}).value_or(Grid{});
    const auto digits = shuffled<kMaxDigit>(rng);
    std::array<std::array<int, kBoxSide>, kBoxSide> rows{};
    std::array<std::array<int, kBoxSide>, kBoxSide> columns{};
    const auto bands = shuffled<kBoxSide>(rng);
    const auto stacks = shuffled<kBoxSide>(rng);
    for (auto& band : rows) band = shuffled<kBoxSide>(rng);
    for (auto& stack : columns) stack = shuffled<kBoxSide>(rng);
    Grid grid{};
    for (std::size_t row = 0; row < grid.size(); ++row) {
        for (std::size_t column = 0; column < grid[row].size(); ++column) {
            const int digit = base[moved(row, bands, rows)][moved(column, stacks, columns)];
            grid[row][column] = digit == 0 ? 0 : 1 + digits[static_cast<std::size_t>(digit - 1)];
        }
    }
    return grid;
}

// A random clash-free grid of exactly the givens asked for: filled a random cell at a time,
// or, where that gets stuck before enough cells are given (as it does well before 81), a
// random full grid with cells emptied at random down to the count.
Grid random_grid(int givens, std::mt19937_64& rng) {
    Grid grid{};
    for (int tries = 0; givens_of(grid) < givens && tries < 100 * kCells; ++tries) {
        int row = 0;
        int column = 0;
        if (!pick_cell(grid, false, rng, row, column)) break;
        set_cell(grid, rng, row, column);
    }
    if (givens_of(grid) >= givens) return grid;
    grid = random_full_grid(rng);
    for (int left = kCells; left > givens; --left) {
        int row = 0;
        int column = 0;
        pick_cell(grid, true, rng, row, column);
        grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = 0;
    }
    return grid;
}

// One mutation of four kinds: empty a given, give an empty cell a digit (or a given another
// digit), move a given to an empty cell, swap two digits everywhere. False when the one drawn
// cannot be made (it would clash, or leave the range of givens).
bool mutate(Grid& grid, const ClimbSettings& settings, std::mt19937_64& rng) {
    const int givens = givens_of(grid);
    int row = 0;
    int column = 0;
    switch (below(rng, 4)) {
        case 0:
            if (givens <= settings.fewest_givens || !pick_cell(grid, true, rng, row, column)) {
                return false;
            }
            grid[row][column] = 0;
            return true;
        case 1: {
            const bool replace = givens >= settings.most_givens || below(rng, 2) == 0;
            if (!pick_cell(grid, replace, rng, row, column)) return false;
            const int before = grid[row][column];
            grid[row][column] = 0;
            if (set_cell(grid, rng, row, column) && grid[row][column] != before) return true;
            grid[row][column] = before;
            return false;
        }
        case 2: {
            int to_row = 0;
            int to_column = 0;
            if (!pick_cell(grid, true, rng, row, column) ||
                !pick_cell(grid, false, rng, to_row, to_column)) {
                return false;
            }
            const int digit = std::exchange(grid[row][column], 0);
            if (fits(grid, to_row, to_column, digit)) {
                grid[to_row][to_column] = digit;
                return true;
            }
            grid[row][column] = digit;
            return false;
        }
        default: {
            const int a = 1 + below(rng, kMaxDigit);
            const int b = 1 + below(rng, kMaxDigit);
            if (a == b) return false;
            for (auto& line : grid) {
                for (int& cell : line) {
                    if (cell == a) {
                        cell = b;
                    } else if (cell == b) {
                        cell = a;
                    }
                }
            }
            return true;
        }
    }
}

bool wanted(const Scored& scored, Kind kind) {
    switch (kind) {
        case Kind::kSolvable:
            return scored.completions > 0;
        case Kind::kUnsolvable:
            return scored.completions == 0;
        case Kind::kAny:
            break;
    }
    return true;
}

}  // namespace

Scored score(const Grid& grid, Target target, const engine::SearchPolicy& policy) {
    Scored scored;
    scored.grid = grid;
    SearchEffort counting;
    scored.completions = count_solutions(grid, 2, nullptr, &counting, policy);
    if (target == Target::kCount) {
        scored.nodes = counting.nodes;
    } else {
        SearchEffort smallest;
        smallest_completion(grid, policy, &smallest);
        scored.nodes = smallest.nodes;
    }
    return scored;
}

Scored climb(std::uint64_t seed, const ClimbSettings& settings) {
    std::mt19937_64 rng(seed);
    const int span = settings.most_givens - settings.fewest_givens + 1;
    Scored best;
    // A start of the wrong kind is drawn again, a bounded number of times.
    for (int tries = 0; tries < 100; ++tries) {
        best = score(random_grid(settings.fewest_givens + below(rng, span), rng), settings.target,
                     settings.policy);
        if (wanted(best, settings.kind)) break;
    }
    Scored current = best;
    for (int step = 0; step < settings.steps; ++step) {
        if (std::chrono::steady_clock::now() >= settings.deadline) break;
        Grid grid = current.grid;
        if (!mutate(grid, settings, rng)) continue;
        const Scored mutant = score(grid, settings.target, settings.policy);
        if (!wanted(mutant, settings.kind) || mutant.nodes < current.nodes) continue;
        current = mutant;
        if (current.nodes > best.nodes) best = current;
    }
    return best;
}

}  // namespace tessarin::adversary
