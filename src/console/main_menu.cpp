// The main menu loop and the Solver mode composed from manual entry, the solver and the display.
#include "console/main_menu.h"

#include <string>

#include "console/game.h"
#include "console/manual_entry.h"
#include "grid/display.h"
#include "solver/solver.h"
#include "text/dialogue.h"

namespace tessarin {

namespace {

void solver_mode(Console& console, Grid& grid) {
    // When the input ends early, the rows typed so far stay in the grid and control returns to the
    // menu loop.
    if (!user_input(console, grid)) return;
    line_end(console);
    say(console, text::kSolving);
    line_end(console);
    line_end(console);
    // Only kRejected skips the heading and the grid; any other result prints both.
    if (solver(grid, console.out) == kRejected) return;
    line_end(console);
    say(console, text::kSolution);
    line_end(console);
    line_end(console);
    output(grid, console.out);
}

}  // namespace

int main_menu(Console& console, Edition edition) {
    // Lives outside the loop, so both modes share it and its cells carry over between choices.
    Grid working_grid{};
    std::string choice;
    while (true) {
        say(console, text::kMainMenu);
        // End of input leaves like Exit, with the farewell and status 0; an unknown choice matches
        // no branch and shows the menu again.
        if (!read_token(console, choice) || choice == text::kChoiceExit) break;
        if (choice == text::kChoiceSolver) {
            solver_mode(console, working_grid);
        } else if (choice == text::kChoiceGame) {
            USER_FILL(console, working_grid, edition);
        }
    }
    say(console, text::kFarewell);
    return 0;
}

}  // namespace tessarin
