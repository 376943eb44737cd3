// The game: a stored puzzle of a chosen difficulty, or a resumed saved game, filled in one cell
// at a time and checked against the solver's solution after every turn.
#pragma once

#include "console/console.h"
#include "console/edition.h"
#include "grid/grid.h"

namespace tessarin {

// Runs one game on the working grid and returns to the caller (the main menu) however it ends:
// won, saved, solution shown, a file that cannot be used, or the end of input.
void USER_FILL(Console& console, Grid& grid, Edition edition);

}  // namespace tessarin
