// Deterministic grid builders for the solver tests.
#include "solver/grid_factory.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "engine/engine.h"
#include "grid/puzzle_line.h"

namespace tessarin::testing {

namespace {

// A random order of 0 .. n-1 (Fisher-Yates with the plain modulo).
template <int n>
std::array<int, n> shuffled(std::mt19937& rng) {
    std::array<int, n> order{};
    for (int i = 0; i < n; ++i) order[i] = i;
    for (int i = n - 1; i > 0; --i) std::swap(order[i], order[below(rng, i + 1)]);
    return order;
}

// Lines (rows or columns) in a random order that keeps each band (or stack) together.
std::array<int, kSide> band_preserving_order(std::mt19937& rng) {
    const auto bands = shuffled<kBoxSide>(rng);
    std::array<int, kSide> order{};
    for (int band = 0; band < kBoxSide; ++band) {
        const auto inside = shuffled<kBoxSide>(rng);
        for (int i = 0; i < kBoxSide; ++i)
            order[band * kBoxSide + i] = bands[band] * kBoxSide + inside[i];
    }
    return order;
}

}  // namespace

bool can_hold(const Grid& grid, int row, int column, int value) {
    for (int i = 0; i < kSide; ++i) {
        if (grid[row][i] == value || grid[i][column] == value) return false;
    }
    const int top = row / kBoxSide * kBoxSide;
    const int left = column / kBoxSide * kBoxSide;
    for (int r = top; r < top + kBoxSide; ++r) {
        for (int c = left; c < left + kBoxSide; ++c) {
            if (grid[r][c] == value) return false;
        }
    }
    return true;
}

Grid grid_of(std::string_view line) {
    Grid grid{};
    const ParsedLine parsed = parse_puzzle_line(line, grid);
    if (parsed.kind != LineKind::kPuzzle) {
        throw std::invalid_argument("not a puzzle line: " +
                                    (parsed.problem.empty() ? "no puzzle" : parsed.problem));
    }
    return grid;
}

int below(std::mt19937& rng, int bound) {
    return static_cast<int>(rng() % static_cast<unsigned>(bound));
}

Grid full_grid(std::mt19937& rng) {
    const auto digits = shuffled<kSide>(rng);
    const auto rows = band_preserving_order(rng);
    const auto columns = band_preserving_order(rng);
    Grid grid{};
    for (int r = 0; r < kSide; ++r) {
        for (int c = 0; c < kSide; ++c) {
            // The pattern shifts each row by three and each band by one more: a valid grid.
            const int row = rows[r];
            const int column = columns[c];
            grid[r][c] = digits[(row * kBoxSide + row / kBoxSide + column) % kSide] + 1;
        }
    }
    return grid;
}

Grid keep_cells(const Grid& grid, int kept, std::mt19937& rng) {
    const auto cells = shuffled<kCells>(rng);
    Grid result{};
    for (int i = 0; i < kept; ++i)
        result[cells[i] / kSide][cells[i] % kSide] = grid[cells[i] / kSide][cells[i] % kSide];
    return result;
}

Grid sparse_grid(int count, std::mt19937& rng) {
    Grid grid{};
    for (int i = 0; i < count; ++i) {
        const int cell = below(rng, kCells);
        const int value = below(rng, kMaxDigit) + 1;
        int& slot = grid[cell / kSide][cell % kSide];
        if (slot == 0 && can_hold(grid, cell / kSide, cell % kSide, value)) slot = value;
    }
    return grid;
}

Grid bottom_dead_end(std::mt19937& rng) {
    constexpr int kLast = kSide - 1;
    constexpr int kBoxStart = kSide - kBoxSide;  // first row and column of the bottom-right box
    const int digit = below(rng, kMaxDigit) + 1;
    const int other = (digit + below(rng, kMaxDigit - 1)) % kMaxDigit + 1;  // any digit but `digit`
    Grid grid{};
    // The digit in rows 7 and 8 (from 1), in boxes 7 and 8: not in box 9's two upper rows.
    grid[kBoxStart][below(rng, kBoxSide)] = digit;
    grid[kBoxStart + 1][kBoxSide + below(rng, kBoxSide)] = digit;
    // The digit in two of box 9's columns, in the top two bands; the third column's bottom cell
    // takes another digit.
    const int free_column = kBoxStart + below(rng, kBoxSide);
    int band = 0;
    for (int column = kBoxStart; column < kSide; ++column) {
        if (column == free_column) continue;
        grid[band * kBoxSide + below(rng, kBoxSide)][column] = digit;
        ++band;
    }
    grid[kLast][free_column] = other;
    // A few more givens in the top band that do not clash.
    for (int i = 0; i < 6; ++i) {
        const int cell = below(rng, kBoxSide * kSide);
        const int value = below(rng, kMaxDigit) + 1;
        int& slot = grid[cell / kSide][cell % kSide];
        if (slot == 0 && value != digit && can_hold(grid, cell / kSide, cell % kSide, value))
            slot = value;
    }
    return grid;
}

bool find_swappable_rectangle(const Grid& grid, int& row1, int& row2, int& column1, int& column2) {
    for (int r1 = 0; r1 < kSide; ++r1) {
        for (int r2 = r1 + 1; r2 < kSide; ++r2) {
            for (int c1 = 0; c1 < kSide; ++c1) {
                for (int c2 = c1 + 1; c2 < kSide; ++c2) {
                    const bool swaps = grid[r1][c1] == grid[r2][c2] && grid[r1][c2] == grid[r2][c1];
                    // Four corners in at most two boxes: each box gives and takes the same pair.
                    const bool two_boxes =
                        r1 / kBoxSide == r2 / kBoxSide || c1 / kBoxSide == c2 / kBoxSide;
                    if (swaps && two_boxes) {
                        row1 = r1, row2 = r2, column1 = c1, column2 = c2;
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

std::optional<RectanglePuzzle> rectangle_puzzle(std::mt19937& rng) {
    constexpr int kGivens = 12;
    Grid full{};
    if (count_solutions(sparse_grid(kGivens, rng), 1, &full) == 0) return std::nullopt;
    int r1 = 0, r2 = 0, c1 = 0, c2 = 0;
    if (!find_swappable_rectangle(full, r1, r2, c1, c2)) return std::nullopt;
    RectanglePuzzle found;
    found.puzzle = full;
    found.corner = r1 * kSide + c1;
    // The other corners: the corner's row's other, and the two below.
    const int across = r1 * kSide + c2;
    const int below = r2 * kSide + c1;
    const int opposite = r2 * kSide + c2;
    for (const int cell : {found.corner, across, below, opposite}) at_cell(found.puzzle, cell) = 0;
    Grid swapped = full;
    std::swap(at_cell(swapped, found.corner), at_cell(swapped, across));
    std::swap(at_cell(swapped, below), at_cell(swapped, opposite));
    const bool full_smaller = at_cell(full, found.corner) < at_cell(swapped, found.corner);
    found.smaller = full_smaller ? full : swapped;
    found.larger = full_smaller ? swapped : full;
    return found;
}

bool is_valid_full_grid(const Grid& grid) {
    for (int i = 0; i < kSide; ++i) {
        unsigned row = 0;
        unsigned column = 0;
        unsigned box = 0;
        for (int j = 0; j < kSide; ++j) {
            const int in_box = grid[i / kBoxSide * kBoxSide + j / kBoxSide]
                                   [i % kBoxSide * kBoxSide + j % kBoxSide];
            for (const int value : {grid[i][j], grid[j][i], in_box}) {
                if (value < 1 || value > kMaxDigit) return false;
            }
            row |= 1U << grid[i][j];
            column |= 1U << grid[j][i];
            box |= 1U << in_box;
        }
        constexpr unsigned kAll = ((1U << kSide) - 1) << 1;
        if (row != kAll || column != kAll || box != kAll) return false;
    }
    return true;
}

bool keeps_givens(const Grid& givens, const Grid& grid) {
    for (int r = 0; r < kSide; ++r) {
        for (int c = 0; c < kSide; ++c) {
            if (givens[r][c] != 0 && givens[r][c] != grid[r][c]) return false;
        }
    }
    return true;
}

}  // namespace tessarin::testing
