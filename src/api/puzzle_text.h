// The one place where the library reads a puzzle string, so that every form the tools read
// reaches every function alike.
#pragma once

#include <string_view>

#include "grid/formats.h"

namespace tessarin::api {

// The puzzle of a string in any form the tools read (a line, a grid of nine lines, their
// candidate forms); throws tessarin::Error with the tools' problem for a malformed puzzle, or
// the library's for a string that holds no puzzle or more than one.
ReadPuzzle read_puzzle(std::string_view puzzle);

}  // namespace tessarin::api
