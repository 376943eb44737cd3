// What the book says about each puzzle: the engine's count of its solutions, the rater's level
// and rating, and the captions made of them, worked out on several threads.
#pragma once

#include <vector>

#include "grid/grid.h"
#include "print/book.h"

namespace tessarin::print_tool {

// The puzzles with their solutions and captions, numbered from 1 in the order given; with
// rating false the captions leave out the level and rating (the notes on no solution or
// several stay).
std::vector<print::PrintedPuzzle> caption_puzzles(const std::vector<Grid>& puzzles, bool rating,
                                                  int threads);

}  // namespace tessarin::print_tool
