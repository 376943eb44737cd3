// The rated puzzles of data/calibration/rated.txt: each puzzle with the rating it has on the
// community's scale, in tenths.
#pragma once

#include <cstddef>
#include <vector>

#include "grid/grid.h"

namespace tessarin::rater {

struct RatedPuzzle {
    Grid puzzle{};
    int tenths = 0;
};

// Every `every`-th line from line `first`. Throws std::runtime_error naming the file when it
// cannot be read or a line is damaged.
std::vector<RatedPuzzle> rated_puzzles(std::size_t first = 0, std::size_t every = 1);

}  // namespace tessarin::rater
