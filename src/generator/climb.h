// The climb: a local search that moves a generated puzzle toward what the generator aims at
// (a level, a rating band, a hardest technique) when the puzzles drawn at random rarely land
// there. Each move adds an orbit of givens from the solution and thins the puzzle again, so
// every puzzle on the way keeps the symmetry, a unique solution and no orbit that can go.
#pragma once

#include <optional>

#include "generator/random.h"
#include "generator/symmetry.h"
#include "grid/grid.h"
#include "rater/ladder.h"
#include "rater/step.h"

namespace tessarin::generator {

struct Aim;

// How far a puzzle rated so is from the aim and the technique aimed at (none when empty):
// 0 when it meets the aim with that technique as its hardest step, larger the farther its
// level, its rating and its steps are from them.
int distance_from(const Aim& aim, std::optional<rater::Technique> target, const Grid& puzzle);

// What a climb reached: the nearest puzzle it met and how far that is.
struct Climbed {
    Grid puzzle{};
    int distance = 0;
};

// Climbs from the puzzle, thinned from the full grid solution by the aim's symmetry, for at
// most moves moves, keeping each mutant no farther from the aim than the puzzle it came from;
// stops at distance 0.
Climbed climb(const Grid& puzzle, const Grid& solution, const Aim& aim,
              std::optional<rater::Technique> target, int moves, Random& random);

}  // namespace tessarin::generator
