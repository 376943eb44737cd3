// Puzzles and games the game model's tests share.
#pragma once

#include <string>
#include <string_view>

#include "game/game.h"
#include "grid/grid.h"

namespace tessarin::game::testing {

// The first stored Easy puzzle and its solution; its first steps are hidden singles at r2c9
// (1) and r2c2 (7), then a full house at r2c8 (2).
inline const std::string kEasyPuzzle =
    "030060000806943500400002000910000370000000000063000015000300006005186907000090050";
inline const std::string kEasySolution =
    "132568794876943521459712638918654372547231869263879415794325186325186947681497253";

Grid grid_of_line(std::string_view line);

// A game of the puzzle, with its solution from the engine.
Game new_game_of(const Grid& puzzle);
Game new_game(std::string_view line);

// "r3c5" (rows and columns from 1) to a cell.
int cell_named(std::string_view name);

}  // namespace tessarin::game::testing
