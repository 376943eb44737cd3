// Fuzz target: canonical forms of any grid. The first 81 bytes are the cells (each byte modulo
// 10, so givens may clash); the rest seed a random equivalent copy. Checked by what forms must
// satisfy: the form is its own form, the copy has the same form, and the form keeps the count of
// each digit's givens up to relabelling (the sorted counts are the same).
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <random>

#include "canon/canonical_form.h"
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

std::array<std::size_t, kSide> random_lines(std::mt19937& rng) {
    std::array<std::size_t, 3> bands{0, 1, 2};
    std::shuffle(bands.begin(), bands.end(), rng);
    std::array<std::size_t, kSide> lines{};
    for (std::size_t band = 0; band < 3; ++band) {
        std::array<std::size_t, 3> within{0, 1, 2};
        std::shuffle(within.begin(), within.end(), rng);
        for (std::size_t i = 0; i < 3; ++i) lines[band * 3 + i] = bands[band] * 3 + within[i];
    }
    return lines;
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
    std::array<int, kSide + 1> relabel{};
    std::iota(relabel.begin(), relabel.end(), 0);
    std::shuffle(relabel.begin() + 1, relabel.end(), rng);
    const auto rows = random_lines(rng);
    const auto columns = random_lines(rng);
    const bool transpose = (rng() & 1U) != 0;
    Grid copy{};
    for (std::size_t r = 0; r < kSide; ++r) {
        for (std::size_t c = 0; c < kSide; ++c) {
            const int value = transpose ? grid[columns[c]][rows[r]] : grid[rows[r]][columns[c]];
            copy[r][c] = relabel[static_cast<std::size_t>(value)];
        }
    }

    const tessarin::canon::Form form = tessarin::canon::canonical_form(grid);
    const Grid form_grid = grid_of(form);
    if (tessarin::canon::canonical_form(form_grid) != form) std::abort();
    if (tessarin::canon::canonical_form(copy) != form) std::abort();
    if (sorted_counts(form_grid) != sorted_counts(grid)) std::abort();
    return 0;
}
