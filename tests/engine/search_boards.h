// Boards such as the engine's searches meet, for tests that hold a fast check of the engine
// against a plain one: the boards of random row-major walks from the regression grids, each
// propagated, and copies of some with a few candidates taken from a few cells and left
// unpropagated, so that the checks also see boards propagation would not leave.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/board.h"

namespace tessarin::testing {

// The boards of `walks` walks from each regression grid, from the seed; throws
// std::runtime_error naming the file when the grids cannot be read.
std::vector<engine::BandBoard> search_boards(std::uint32_t seed, int walks);

}  // namespace tessarin::testing
