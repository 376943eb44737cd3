// The shared puzzles made into games.
#include "game_fixtures.h"

#include <stdexcept>

#include "engine/engine.h"
#include "grid/puzzle_line.h"

namespace tessarin::game::testing {

Grid grid_of_line(std::string_view line) {
    Grid grid{};
    if (parse_puzzle_line(line, grid).kind != LineKind::kPuzzle)
        throw std::invalid_argument("not a puzzle line");
    return grid;
}

Game new_game_of(const Grid& puzzle) {
    Grid solution{};
    // Stopping at 2 is enough to tell no solution, one and several apart; the flag passed to the
    // game says which of the last two holds.
    const int solutions = count_solutions(puzzle, 2, &solution);
    if (solutions == 0) throw std::invalid_argument("no solution");
    return Game(puzzle, solution, solutions == 1);
}

Game new_game(std::string_view line) {
    return new_game_of(grid_of_line(line));
}

int cell_named(std::string_view name) {
    // "r3c5" gives 2 * 9 + 4 = 22; the name must have exactly this form.
    return (name[1] - '1') * kSide + (name[3] - '1');
}

}  // namespace tessarin::game::testing
