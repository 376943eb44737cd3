// Arrangements as row and column maps: output row r shows input row rows[r], and likewise for
// columns; a map keeps bands (stacks) whole and rows within them.
#include "canon/equivalence.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace tessarin::testing {

namespace {

using LineMap = std::array<std::size_t, kSide>;
using Three = std::array<std::size_t, kBoxSide>;

LineMap line_map(const Three& bands, const std::array<Three, kBoxSide>& within) {
    LineMap map{};
    for (std::size_t band = 0; band < kBoxSide; ++band) {
        for (std::size_t i = 0; i < kBoxSide; ++i) {
            map[band * kBoxSide + i] = bands[band] * kBoxSide + within[band][i];
        }
    }
    return map;
}

Three shuffled_three(std::mt19937& rng) {
    Three three{0, 1, 2};
    std::shuffle(three.begin(), three.end(), rng);
    return three;
}

LineMap random_line_map(std::mt19937& rng) {
    const Three bands = shuffled_three(rng);
    std::array<Three, kBoxSide> within{};
    for (Three& three : within) three = shuffled_three(rng);
    return line_map(bands, within);
}

// All 6^4 maps of one direction.
std::vector<LineMap> every_line_map() {
    std::vector<Three> orders;
    Three three{0, 1, 2};
    do {
        // The loop starts from the sorted order because next_permutation returns false once it
        // wraps round to that order; from another start some of the six orders would be missed.
        orders.push_back(three);
    } while (std::next_permutation(three.begin(), three.end()));
    std::vector<LineMap> maps;
    for (const Three& bands : orders) {
        for (const Three& a : orders) {
            for (const Three& b : orders) {
                for (const Three& c : orders) maps.push_back(line_map(bands, {a, b, c}));
            }
        }
    }
    return maps;
}

}  // namespace

Grid random_copy(const Grid& grid, std::mt19937& rng) {
    std::array<int, kSide + 1> relabel{};  // by digit
    std::iota(relabel.begin(), relabel.end(), 0);
    // Index 0 stays out of the shuffle, so empty cells stay empty and the copy keeps its number of
    // givens.
    std::shuffle(relabel.begin() + 1, relabel.end(), rng);
    const LineMap rows = random_line_map(rng);
    const LineMap columns = random_line_map(rng);
    const bool transpose = (rng() & 1U) != 0;
    Grid copy{};
    for (std::size_t r = 0; r < kSide; ++r) {
        for (std::size_t c = 0; c < kSide; ++c) {
            // When transposing, the row map picks input columns and the column map input rows, so
            // both maps still move whole bands or stacks.
            const int value = transpose ? grid[columns[c]][rows[r]] : grid[rows[r]][columns[c]];
            copy[r][c] = relabel[static_cast<std::size_t>(value)];
        }
    }
    return copy;
}

std::string form_by_every_arrangement(const Grid& grid) {
    const std::vector<LineMap> maps = every_line_map();
    std::array<int, kCells> best{};
    // One more than the largest label, so the first arrangement is below at its first cell and
    // fills the whole of best.
    best.fill(kSide + 1);
    for (int transpose = 0; transpose < 2; ++transpose) {
        for (const LineMap& rows : maps) {
            for (const LineMap& columns : maps) {
                // The arrangement relabelled as it is read, given up as soon as it is above
                // the best so far.
                std::array<int, kSide + 1> label{};
                int next_label = 1;
                bool below = false;
                for (std::size_t cell = 0; cell < kCells; ++cell) {
                    const std::size_t r = rows[cell / kSide];
                    const std::size_t c = columns[cell % kSide];
                    const int value = transpose != 0 ? grid[c][r] : grid[r][c];
                    int shown = 0;
                    if (value != 0) {
                        // Labels follow the order of first meeting: digits read as 7, 3, 7 show as
                        // 1, 2, 1. Empty cells show as 0 and use up no label.
                        if (label[static_cast<std::size_t>(value)] == 0) {
                            label[static_cast<std::size_t>(value)] = next_label++;
                        }
                        shown = label[static_cast<std::size_t>(value)];
                    }
                    // While the cells are equal, a larger one ends the attempt with best
                    // untouched. The first smaller one decides the comparison, and from there each
                    // cell is overwritten, even by a larger value: 0 0 3 replaces 0 1 2. Writing
                    // in place works because the cells before that point are equal.
                    if (!below) {
                        if (shown > best[cell]) break;
                        if (shown < best[cell]) below = true;
                    }
                    if (below) best[cell] = shown;
                }
            }
        }
    }
    std::string text;
    for (const int value : best) text.push_back(static_cast<char>('0' + value));
    return text;
}

}  // namespace tessarin::testing
