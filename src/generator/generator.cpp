// Thinning full grids to symmetric puzzles of one level, where no orbit of givens can go. Only the
// engine's yes/no answer (the completion is unique) steers the choices, so the puzzles for a seed
// do not depend on how the engine searches.
#include "generator/generator.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

#include "engine/engine.h"
#include "generator/vicinity.h"
#include "rater/ladder.h"
#include "rater/ladder_table.h"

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

Grid remove_orbits(const Grid& puzzle, Symmetry symmetry, Random& random) {
    // One representative an orbit, its least cell: for the half turn the cells up to the centre.
    std::vector<int> orbits;
    std::array<int, 4> cells{};
    for (int cell = 0; cell < kCells; ++cell) {
        const int size = orbit_of(symmetry, cell, cells);
        if (*std::min_element(cells.begin(), cells.begin() + size) == cell) orbits.push_back(cell);
    }
    random.shuffle(std::span<int>{orbits});
    Grid result = puzzle;
    // One pass is enough: an orbit that cannot go now still cannot once fewer givens are left,
    // since removing givens never takes solutions away.
    for (const int cell : orbits) {
        const int size = orbit_of(symmetry, cell, cells);
        std::array<int, 4> kept{};
        bool any = false;
        for (int index = 0; index < size; ++index) {
            kept[static_cast<std::size_t>(index)] =
                at(result, cells[static_cast<std::size_t>(index)]);
            any = any || kept[static_cast<std::size_t>(index)] != 0;
            at(result, cells[static_cast<std::size_t>(index)]) = 0;
        }
        if (!any) continue;
        if (count_solutions(result, 2, nullptr) != 1) {
            for (int index = 0; index < size; ++index) {
                at(result, cells[static_cast<std::size_t>(index)]) =
                    kept[static_cast<std::size_t>(index)];
            }
        }
    }
    return result;
}

bool is_minimal(const Grid& puzzle) {
    Grid fewer = puzzle;
    for (int cell = 0; cell < kCells; ++cell) {
        const int given = at(fewer, cell);
        if (given == 0) continue;
        at(fewer, cell) = 0;
        const bool still_one = count_solutions(fewer, 2, nullptr) == 1;
        at(fewer, cell) = given;
        if (still_one) return false;
    }
    return true;
}

bool meets(const Aim& aim, const Grid& puzzle, const rater::Rating& rating) {
    if (rating.level == rater::Level::kUnrated) return false;
    if (aim.level && rating.level != *aim.level) return false;
    if (rating.tenths < aim.lowest_tenths || rating.tenths > aim.highest_tenths) return false;
    return !aim.minimal || is_minimal(puzzle);
}

namespace {

// Tries a technique is aimed at before any puzzle of the level will do.
constexpr int kTriesPerTechnique = 12;

// The techniques of the level, in ladder order: the ones a spread aims at in turn.
std::vector<rater::Technique> techniques_of(rater::Level level) {
    std::vector<rater::Technique> techniques;
    for (const rater::Rung& rung : rater::kLadder) {
        if (rung.level == level) techniques.push_back(rung.technique);
    }
    return techniques;
}

}  // namespace

void generate_each(const Aim& aim, int count, std::uint64_t seed,
                   const std::function<bool(const Grid&)>& take) {
    Random random{seed};
    const std::vector<rater::Technique> aimed =
        aim.spread && aim.level ? techniques_of(*aim.level) : std::vector<rater::Technique>{};
    VicinitySearch near_known{aim.symmetry};
    for (int made = 0; made < count;) {
        // The first puzzle of a run is any of the level, so that it comes at once.
        const bool aiming = !aimed.empty() && made > 0;
        const rater::Technique target =
            aiming ? aimed[static_cast<std::size_t>(made - 1) % aimed.size()] : rater::Technique{};
        // Nested forcing chains come from near known ones, not from thinning random grids.
        const VicinityUse vicinity =
            vicinity_use(aim, aiming ? std::optional{target} : std::nullopt);
        if (vicinity != VicinityUse::kNone) {
            if (const std::optional<NearPuzzle> near = near_known.next(aim, random)) {
                ++made;
                if (!take(near->puzzle)) return;
                continue;
            }
            if (vicinity == VicinityUse::kOnly) continue;
        }
        for (int tries = 0;;) {
            const Grid puzzle = remove_orbits(random_full_grid(random), aim.symmetry, random);
            const rater::Rating rating = rater::rate(puzzle);
            if (!meets(aim, puzzle, rating)) continue;
            const bool on_target = rating.hardest && *rating.hardest == target;
            if (aiming && !on_target && ++tries < kTriesPerTechnique) continue;
            ++made;
            if (!take(puzzle)) return;
            break;
        }
    }
}

void generate_each(rater::Level level, int count, std::uint64_t seed,
                   const std::function<bool(const Grid&)>& take) {
    generate_each(Aim{.level = level}, count, seed, take);
}

std::vector<Grid> generate_puzzles(const Aim& aim, int count, std::uint64_t seed) {
    std::vector<Grid> puzzles;
    generate_each(aim, count, seed, [&](const Grid& puzzle) {
        puzzles.push_back(puzzle);
        return true;
    });
    return puzzles;
}

std::vector<Grid> generate_puzzles(rater::Level level, int count, std::uint64_t seed) {
    return generate_puzzles(Aim{.level = level}, count, seed);
}

}  // namespace tessarin::generator
