// The one place where the library reads a puzzle string, so that every form the tools read
// reaches every function alike.
#pragma once

#include <string_view>

#include "grid/grid.h"

namespace tessarin::api {

// The grid of a puzzle string; throws tessarin::Error with the tools' problem for a malformed
// line, or the library's for a string that holds no puzzle.
Grid puzzle_grid(std::string_view puzzle);

}  // namespace tessarin::api
