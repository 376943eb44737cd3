// Fuzz target: the solver against the literal row-major search on the same grid. The bytes
// place digits one (cell, digit) pair at a time, skipping a pair that would clash unless the
// first byte asks for clashes and values outside 0 to 9 too. Wherever the literal search
// finishes within its pass cap, both must leave the same grid, the same result, the same
// given-cell marks and the same message.
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "grid/grid.h"
#include "reference/literal_solver.h"
#include "solver/solver.h"

namespace {

constexpr long long kPassCap = 200'000;

bool clashes(const tessarin::Grid& grid, int row, int column, int digit) {
    for (int i = 0; i < tessarin::kSide; ++i) {
        if (grid[row][i] == digit || grid[i][column] == digit) return true;
    }
    const int top = row - row % tessarin::kBoxSide;
    const int left = column - column % tessarin::kBoxSide;
    for (int r = top; r < top + tessarin::kBoxSide; ++r) {
        for (int c = left; c < left + tessarin::kBoxSide; ++c) {
            if (grid[r][c] == digit) return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool allow_faults = (data[0] & 1U) != 0;
    tessarin::Grid grid{};
    for (std::size_t i = 1; i + 1 < size; i += 2) {
        const int cell = data[i] % tessarin::kCells;
        const int row = cell / tessarin::kSide;
        const int column = cell % tessarin::kSide;
        if (allow_faults && data[i + 1] >= 250) {
            grid[row][column] = data[i + 1] == 255 ? -1 : 10;  // outside 0 to 9
            continue;
        }
        const int digit = data[i + 1] % (tessarin::kMaxDigit + 1);
        if (digit != 0 && !allow_faults && clashes(grid, row, column, digit)) continue;
        grid[row][column] = digit;
    }
    tessarin::Grid expected = grid;
    std::ostringstream expected_out;
    const int expected_result =
        tessarin::reference::literal_solver(expected, expected_out, kPassCap);
    if (expected_result == tessarin::reference::kGaveUp) return 0;
    const tessarin::GivenMask expected_marks = tessarin::USER;

    std::ostringstream out;
    const int result = tessarin::solver(grid, out);
    if (result != expected_result || grid != expected || tessarin::USER != expected_marks ||
        out.str() != expected_out.str()) {
        abort();
    }
    return 0;
}
