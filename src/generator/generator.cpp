// Thinning full grids to symmetric puzzles of one level, where no orbit of givens can go. Only the
// engine's yes/no answer (the completion is unique) steers the choices, so the puzzles for a seed
// do not depend on how the engine searches.
#include "generator/generator.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <vector>

#include "engine/engine.h"
#include "generator/climb.h"
#include "generator/orbits.h"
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
    std::vector<int> orbits = orbit_representatives(symmetry);
    random.shuffle(std::span<int>{orbits});
    Grid result = puzzle;
    // One pass is enough: an orbit that cannot go now still cannot once fewer givens are left,
    // since removing givens never takes solutions away.
    thin(result, symmetry, orbits);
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

// Draws (of any level) made for a technique before the first puzzle of the level will do, and
// from how many of the level's a climb starts toward it.
constexpr long kDrawsPerTechnique = 2000;
constexpr int kClimbsPerTechnique = 3;
// A draw of the level at most this many tenths outside the band climbs toward it.
constexpr int kNearTenths = 25;

// Whether a step of the technique can rate inside the band.
bool can_rate_inside(const Aim& aim, rater::Technique technique) {
    const rater::Rung& rung = rater::rung_of(technique);
    const int highest =
        rung.rating_tenths + rung.line_extra_tenths + rung.lengthening.most_extra_tenths;
    return rung.rating_tenths <= aim.highest_tenths && highest >= aim.lowest_tenths;
}

// The techniques of the level that can rate inside the band, in ladder order: the ones a spread
// aims at in turn.
std::vector<rater::Technique> techniques_of(const Aim& aim) {
    std::vector<rater::Technique> techniques;
    if (!aim.spread || !aim.level) return techniques;
    for (const rater::Rung& rung : rater::kLadder) {
        if (rung.level == *aim.level && can_rate_inside(aim, rung.technique))
            techniques.push_back(rung.technique);
    }
    return techniques;
}

// Whether a draw that misses the aim is worth climbing from: of the level, and near the band.
bool near_the_aim(const Aim& aim, const rater::Rating& rating) {
    if (rating.level == rater::Level::kUnrated) return false;
    if (aim.level && rating.level != *aim.level) return false;
    const int outside =
        std::max({0, aim.lowest_tenths - rating.tenths, rating.tenths - aim.highest_tenths});
    return outside <= kNearTenths;
}

// A puzzle that meets the aim, the full grid it comes from and its hardest technique.
struct Draw {
    Grid puzzle{};
    Grid solution{};
    std::optional<rater::Technique> hardest;
};

// The next puzzle that meets the aim: a fresh draw, or a climb from a draw near it. Counts the
// draws made into draws.
Draw next_meeting(const Aim& aim, Random& random, long& draws) {
    for (;; ++draws) {
        Draw draw{.puzzle = {}, .solution = random_full_grid(random), .hardest = {}};
        draw.puzzle = remove_orbits(draw.solution, aim.symmetry, random);
        const rater::Rating rating = rater::rate(draw.puzzle);
        draw.hardest = rating.hardest;
        if (meets(aim, draw.puzzle, rating)) return draw;
        if (aim.climb_moves == 0 || !near_the_aim(aim, rating)) continue;
        const Climbed climbed =
            climb(draw.puzzle, draw.solution, aim, std::nullopt, aim.climb_moves, random);
        if (climbed.distance == 0) {
            draw.puzzle = climbed.puzzle;
            draw.hardest = rater::rate(draw.puzzle).hardest;
            return draw;
        }
    }
}

}  // namespace

void generate_each(const Aim& aim, int count, std::uint64_t seed,
                   const std::function<bool(const Grid&)>& take) {
    Random random{seed};
    // The techniques still aimed at: one whose draws all miss it is left out for the rest of the
    // run, so a technique the level hardly ever needs costs its draws once.
    std::vector<rater::Technique> aimed = techniques_of(aim);
    std::size_t turn = 0;
    for (int made = 0; made < count; ++made) {
        long draws = 0;
        Draw draw = next_meeting(aim, random, draws);
        Grid puzzle = draw.puzzle;
        // The first puzzle of a run is any of the level, so that it comes at once.
        if (made > 0 && !aimed.empty()) {
            turn %= aimed.size();
            const rater::Technique target = aimed[turn];
            // Another draw of the level when the technique is not its hardest step, climbing from
            // the first few toward it; the first draw when none reaches it.
            bool reached = true;
            for (int climbs = 1; draw.hardest != target; ++climbs) {
                if (climbs <= kClimbsPerTechnique && aim.climb_moves > 0) {
                    const Climbed climbed =
                        climb(draw.puzzle, draw.solution, aim, target, aim.climb_moves, random);
                    if (climbed.distance == 0) {
                        puzzle = climbed.puzzle;
                        break;
                    }
                }
                if (draws >= kDrawsPerTechnique) {
                    reached = false;
                    break;
                }
                draw = next_meeting(aim, random, draws);
                if (draw.hardest == target) puzzle = draw.puzzle;
            }
            if (reached) {
                ++turn;
            } else {
                aimed.erase(aimed.begin() + static_cast<std::ptrdiff_t>(turn));
            }
        }
        if (!take(puzzle)) return;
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
