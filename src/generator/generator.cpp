// Thinning full grids to symmetric minimal puzzles of one level. Only the engine's yes/no
// answer (the completion is unique) steers the choices, so the puzzles for a seed do not depend
// on how the engine searches.
#include "generator/generator.h"

#include <array>
#include <numeric>

#include "engine/engine.h"
#include "rater/ladder.h"

namespace tessarin::generator {

namespace {

// cppcheck-suppress constParameter ; the cell is written through the reference returned
int& at(Grid& grid, int cell) {
    return grid[cell / kSide][cell % kSide];
}

}  // namespace

Grid remove_symmetric_pairs(const Grid& puzzle, Random& random) {
    // One representative a pair: the cells before the centre, and the centre, its own mirror.
    constexpr int kPairs = kCells / 2 + 1;
    std::array<int, kPairs> pairs{};
    std::iota(pairs.begin(), pairs.end(), 0);
    random.shuffle(std::span<int>{pairs});
    Grid result = puzzle;
    // One pass is enough: a pair that cannot go now still cannot once fewer givens are left,
    // since removing givens never takes solutions away.
    for (const int cell : pairs) {
        const int mirror = mirror_cell(cell);
        const int kept = at(result, cell);
        const int kept_mirror = at(result, mirror);
        if (kept == 0 && kept_mirror == 0) continue;
        at(result, cell) = 0;
        at(result, mirror) = 0;
        if (count_solutions(result, 2, nullptr) != 1) {
            at(result, cell) = kept;
            at(result, mirror) = kept_mirror;
        }
    }
    return result;
}

void generate_each(rater::Level level, int count, std::uint64_t seed,
                   const std::function<bool(const Grid&)>& take) {
    Random random{seed};
    for (int made = 0; made < count;) {
        const Grid puzzle = remove_symmetric_pairs(random_full_grid(random), random);
        if (rater::rate(puzzle).level != level) continue;
        ++made;
        if (!take(puzzle)) return;
    }
}

std::vector<Grid> generate_puzzles(rater::Level level, int count, std::uint64_t seed) {
    std::vector<Grid> puzzles;
    generate_each(level, count, seed, [&](const Grid& puzzle) {
        puzzles.push_back(puzzle);
        return true;
    });
    return puzzles;
}

}  // namespace tessarin::generator
