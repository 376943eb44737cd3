// The public puzzle collections in data/collections/, for tests that need real puzzles. A
// collection that is missing or holds fewer puzzles than asked for is an error naming the file,
// never a test that passes on nothing.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "grid/grid.h"

namespace tessarin::testing {

// The path of a collection, such as "top1465.txt".
std::string collection_path(const std::string& file);

// The puzzle lines of the collection, every `every`-th one from the first, at most count of
// them (all when count is 0). Throws std::runtime_error naming the file when it cannot be read
// or yields fewer than count lines.
std::vector<std::string> collection_lines(const std::string& file, std::size_t count = 0,
                                          std::size_t every = 1);

// The same lines read into grids by the puzzle-line parser.
std::vector<Grid> collection_puzzles(const std::string& file, std::size_t count = 0,
                                     std::size_t every = 1);

}  // namespace tessarin::testing
