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

// Draws made for a technique before any puzzle of the level will do: of any level, and of the
// level (so that a level drawn often gives up on a technique soon).
constexpr long kDrawsPerTechnique = 5000;
constexpr int kLevelDrawsPerTechnique = 400;

// The highest rating a step of the technique can have.
int highest_tenths_of(const rater::Rung& rung) {
    return rung.rating_tenths + rung.line_extra_tenths + rung.lengthening.most_extra_tenths;
}

// Whether a step of the technique can rate inside the band.
bool can_rate_inside(const Aim& aim, rater::Technique technique) {
    const rater::Rung& rung = rater::rung_of(technique);
    return rung.rating_tenths <= aim.highest_tenths && highest_tenths_of(rung) >= aim.lowest_tenths;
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

// The next puzzle drawn that meets the aim.
Grid next_meeting(const Aim& aim, Random& random) {
    for (;;) {
        const Grid puzzle = remove_orbits(random_full_grid(random), aim.symmetry, random);
        if (meets(aim, puzzle, rater::rate(puzzle))) return puzzle;
    }
}

// The aim narrowed to the ratings a step of the technique can have.
Aim narrowed_to(const Aim& aim, rater::Technique technique) {
    const rater::Rung& rung = rater::rung_of(technique);
    Aim narrowed = aim;
    narrowed.lowest_tenths = std::max(aim.lowest_tenths, rung.rating_tenths);
    narrowed.highest_tenths = std::min(aim.highest_tenths, highest_tenths_of(rung));
    return narrowed;
}

// A puzzle of the aim whose hardest step is the technique, drawn among those that rate as the
// technique can; empty when the draws run out first.
std::optional<Grid> aimed_at(const Aim& aim, rater::Technique technique, Random& random) {
    const Aim narrowed = narrowed_to(aim, technique);
    int of_level = 0;
    for (long draws = 0; draws < kDrawsPerTechnique && of_level < kLevelDrawsPerTechnique;
         ++draws) {
        const Grid puzzle = remove_orbits(random_full_grid(random), aim.symmetry, random);
        const rater::Rating rating = rater::rate(puzzle);
        if (!meets(aim, puzzle, rating)) continue;
        ++of_level;
        if (rating.hardest == technique && meets(narrowed, puzzle, rating)) return puzzle;
    }
    return std::nullopt;
}

}  // namespace

void generate_each(const Aim& aim, int count, std::uint64_t seed,
                   const std::function<bool(const Grid&)>& take) {
    Random random{seed};
    // The techniques still aimed at: one whose draws all miss it before it was ever reached is left
    // out for the rest of the run, so a technique the level hardly ever needs costs its draws
    // once.
    std::vector<rater::Technique> aimed = techniques_of(aim);
    std::vector<rater::Technique> reached_once;
    std::size_t turn = 0;
    for (int made = 0; made < count; ++made) {
        // The first puzzle of a run is any of the level, so that it comes at once.
        std::optional<Grid> puzzle;
        while (made > 0 && !puzzle && !aimed.empty()) {
            turn %= aimed.size();
            const rater::Technique target = aimed[turn];
            puzzle = aimed_at(aim, target, random);
            const bool known =
                std::find(reached_once.begin(), reached_once.end(), target) != reached_once.end();
            if (puzzle && !known) reached_once.push_back(target);
            if (puzzle || known) {
                ++turn;
                break;
            }
            aimed.erase(aimed.begin() + static_cast<std::ptrdiff_t>(turn));
        }
        if (!puzzle) puzzle = next_meeting(aim, random);
        if (!take(*puzzle)) return;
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
