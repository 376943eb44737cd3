// The puzzle generator: a random full grid, givens removed orbit by orbit of a symmetry (by
// default in pairs symmetric about the centre) while the solution stays unique, and the rater
// to keep only puzzles of the level and rating band asked for.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "generator/random.h"
#include "generator/symmetry.h"
#include "grid/grid.h"
#include "rater/ladder.h"
#include "rater/step.h"

namespace tessarin::generator {

// A completely filled valid grid, drawn from random.
Grid random_full_grid(Random& random);

// The cell that a 180-degree turn about the centre puts in the place of cell (cells row-major).
constexpr int mirror_cell(int cell) {
    return kCells - 1 - cell;
}

// Empties cell pairs {c, mirror_cell(c)} of the unique-solution puzzle in random order, keeping
// each removal that leaves the solution unique, so that afterwards no pair can go.
Grid remove_symmetric_pairs(const Grid& puzzle, Random& random);

// Empties the orbits of the symmetry in random order, keeping each removal that leaves the
// solution unique, so that afterwards no orbit can go. For the half turn it is
// remove_symmetric_pairs, draw for draw.
Grid remove_orbits(const Grid& puzzle, Symmetry symmetry, Random& random);

// Whether no single given of the unique-solution puzzle can go without a second solution.
bool is_minimal(const Grid& puzzle);

inline constexpr int kHighestTenths = 120;  // the top of the rating scale

// What the generator is asked for.
struct Aim {
    std::optional<rater::Level> level{};  // any level when empty
    Symmetry symmetry = Symmetry::kRot180;
    bool minimal = false;  // only puzzles from which no single given can go
    // The rating band, in tenths, both ends included.
    int lowest_tenths = 0;
    int highest_tenths = kHighestTenths;
    // After the first puzzle (any the aim allows, so that it comes at once), aim puzzle by
    // puzzle at each of aimed_techniques in turn as the hardest step; see generate_each.
    bool spread = true;
};

// The techniques a spread aims at, in ladder order: those of the level (of every level when
// none is asked for) whose steps can rate inside the band; none without a spread.
std::vector<rater::Technique> aimed_techniques(const Aim& aim);

// The ratings a puzzle of the level can have, in tenths: from the cheapest technique of the level
// or a later one (a step the earlier levels lack is on its path) to the dearest step of the
// level's techniques and the earlier ones'.
struct RatingRange {
    int lowest_tenths;
    int highest_tenths;
};
RatingRange ratings_of(rater::Level level);

// Whether a puzzle of the aim's level (of any level when none) can rate inside its band: a run
// for an aim that cannot would never end.
bool can_meet(const Aim& aim);

// Whether a puzzle rated so is one the aim asks for (the band, the level, minimality).
bool meets(const Aim& aim, const Grid& puzzle, const rater::Rating& rating);

// The first count puzzles of the level that the seed yields.
std::vector<Grid> generate_puzzles(rater::Level level, int count, std::uint64_t seed);
std::vector<Grid> generate_puzzles(const Aim& aim, int count, std::uint64_t seed);

// The same puzzles handed to take one by one as each is made, so a caller can pass them on at
// once; stops early when take returns false. Every puzzle drawn that meets the aim but not the
// technique of its turn is kept for a later turn, so that the draws made for a rare technique
// also serve the common ones; a turn whose draws miss its technique takes the kept puzzle of
// the technique given least often so far, and a technique a turn misses before the run ever
// gave it is drawn for no more in the run (it is still given when a kept puzzle has it). Puzzle
// k depends only on the seed and the puzzles before it, so a shorter run is the start of a
// longer one.
void generate_each(rater::Level level, int count, std::uint64_t seed,
                   const std::function<bool(const Grid&)>& take);
void generate_each(const Aim& aim, int count, std::uint64_t seed,
                   const std::function<bool(const Grid&)>& take);

}  // namespace tessarin::generator
