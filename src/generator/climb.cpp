// The climb's distance and moves. A move swaps one orbit of givens for another from the solution
// and thins the puzzle again, so it changes a few givens and leaves a puzzle from which no orbit
// can go; the solution stays the full grid the puzzle was drawn from.
#include "generator/climb.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>
#include <vector>

#include "engine/engine.h"
#include "generator/generator.h"
#include "generator/orbits.h"
#include "rater/ladder_table.h"

namespace tessarin::generator {

namespace {

// The weights of the distance: a level away outweighs any rating, a rating tenth outside the
// band outweighs being off the technique, which outweighs the tenths between the hardest step
// and the technique's.
constexpr int kPerLevel = 1000;
constexpr int kPerTenthOutside = 10;
constexpr int kOffTechnique = 100;
constexpr int kTechniqueUnused = 200;
constexpr int kNotMinimal = 50;
// Tries for a move that keeps the solution unique.
constexpr int kTriesPerMove = 20;

int rank_of(rater::Level level) {
    return static_cast<int>(level);
}

// cppcheck-suppress constParameter ; the cell is written through the reference returned
int& at(Grid& grid, int cell) {
    return grid[static_cast<std::size_t>(cell / kSide)][static_cast<std::size_t>(cell % kSide)];
}

// A move: one orbit of givens goes and an empty orbit gets its digits from the solution, when
// the solution stays unique (a few tries), then the puzzle is thinned again in a random order so
// that no orbit can go. Unchanged when no try keeps the solution unique.
Grid moved(const Grid& puzzle, const Grid& solution, Symmetry symmetry,
           const std::vector<int>& orbits, Random& random) {
    std::vector<int> empty;
    std::vector<int> given;
    for (const int cell : orbits) (orbit_given(puzzle, cell) ? given : empty).push_back(cell);
    if (empty.empty() || given.empty()) return puzzle;
    std::array<int, 4> cells{};
    for (int attempt = 0; attempt < kTriesPerMove; ++attempt) {
        Grid result = puzzle;
        const int gone = given[random.below(given.size())];
        const auto gone_size = static_cast<std::size_t>(orbit_of(symmetry, gone, cells));
        for (std::size_t index = 0; index < gone_size; ++index) at(result, cells[index]) = 0;
        give_orbit(result, solution, symmetry, empty[random.below(empty.size())]);
        if (count_solutions(result, 2, nullptr) != 1) continue;
        std::vector<int> order = orbits;
        random.shuffle(std::span<int>{order});
        thin(result, symmetry, order);
        return result;
    }
    return puzzle;
}

}  // namespace

int distance_from(const Aim& aim, std::optional<rater::Technique> target, const Grid& puzzle) {
    std::vector<rater::Step> trace;
    const rater::Rating rating = rater::rate(puzzle, target ? &trace : nullptr);
    int distance = 0;
    if (rating.level == rater::Level::kUnrated) {
        distance += kPerLevel;
    } else if (aim.level) {
        distance += kPerLevel * std::abs(rank_of(rating.level) - rank_of(*aim.level));
    }
    distance += kPerTenthOutside * std::max({0, aim.lowest_tenths - rating.tenths,
                                             rating.tenths - aim.highest_tenths});
    if (target && rating.hardest != target) {
        const bool used = std::any_of(trace.begin(), trace.end(), [&](const rater::Step& step) {
            return step.technique == *target;
        });
        distance += kOffTechnique + (used ? 0 : kTechniqueUnused) +
                    std::abs(rating.tenths - rater::rung_of(*target).rating_tenths);
    }
    if (aim.minimal && !is_minimal(puzzle)) distance += kNotMinimal;
    return distance;
}

Climbed climb(const Grid& puzzle, const Grid& solution, const Aim& aim,
              std::optional<rater::Technique> target, int moves, Random& random) {
    const std::vector<int> orbits = orbit_representatives(aim.symmetry);
    Climbed reached{.puzzle = puzzle, .distance = distance_from(aim, target, puzzle)};
    for (int move = 0; move < moves && reached.distance > 0; ++move) {
        const Grid mutant = moved(reached.puzzle, solution, aim.symmetry, orbits, random);
        if (mutant == reached.puzzle) continue;
        const int distance = distance_from(aim, target, mutant);
        // Sideways moves are kept too, so the climb can cross a plateau.
        if (distance <= reached.distance) reached = {.puzzle = mutant, .distance = distance};
    }
    return reached;
}

}  // namespace tessarin::generator
