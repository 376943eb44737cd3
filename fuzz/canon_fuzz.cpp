// Fuzz target: canonical forms of any grid. The first 81 bytes are the cells (each byte modulo
// 10, so givens may clash); the rest seed a random equivalent copy. Checked by what forms must
// satisfy: the form is its own form, the copy has the same form, and the form keeps the count of
// each digit's givens up to relabelling (the sorted counts are the same).
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <random>

#include "canon/canonical_form.h"
#include "canon/equivalence.h"
#include "grid/grid.h"

namespace {

using tessarin::Grid;
using tessarin::kSide;

Grid grid_of(const tessarin::canon::Form& form) {
    Grid grid{};
    for (std::size_t cell = 0; cell < form.size(); ++cell)
        grid[cell / kSide][cell % kSide] = form[cell];
    return grid;
}

std::array<int, kSide + 1> sorted_counts(const Grid& grid) {
    std::array<int, kSide + 1> counts{};
    for (const auto& row : grid) {
        for (const int value : row) ++counts[static_cast<std::size_t>(value)];
    }
    std::sort(counts.begin() + 1, counts.end());
    return counts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < tessarin::kCells) return 0;
    Grid grid{};
    for (std::size_t cell = 0; cell < static_cast<std::size_t>(tessarin::kCells); ++cell) {
        grid[cell / kSide][cell % kSide] = data[cell] % 10;
    }
    std::seed_seq seed(data + tessarin::kCells, data + size);
    std::mt19937 rng(seed);
    const Grid copy = tessarin::testing::random_copy(grid, rng);

    const tessarin::canon::Form form = tessarin::canon::canonical_form(grid);
    const Grid form_grid = grid_of(form);
    if (tessarin::canon::canonical_form(form_grid) != form) std::abort();
    if (tessarin::canon::canonical_form(copy) != form) std::abort();
    if (sorted_counts(form_grid) != sorted_counts(grid)) std::abort();
    return 0;
}
