// On a real terminal every prompt is on screen before the program waits for its answer.
#include <gtest/gtest.h>

#include <string>

#include "e2e/run_program.h"
#include "e2e/terminal.h"
#include "e2e/transcript.h"

namespace tessarin::e2e {
namespace {

// Holds conversations with a program on a pseudo-terminal by alternating wait_for and type. The
// screen only grows while wait_for or finish reads the terminal, so its size just before typing
// marks where the reply will begin. Each test ends by choosing 3 and checking for exit status 0.
TEST(Terminal, SolverModePromptsAppearBeforeEachAnswer) {
    TempDir directory;
    Terminal terminal = start_on_terminal({.program = CORVALA_PATH, .directory = directory.path});
    ASSERT_TRUE(wait_for(terminal, 0, "Exit-->3\nChoice:")) << terminal.screen;
    std::size_t shown = terminal.screen.size();
    type(terminal, "1\n");
    ASSERT_TRUE(wait_for(terminal, shown, "Enter the grid row-by-row\n\n")) << terminal.screen;
    shown = terminal.screen.size();
    // One typed row and eight empty ones make up the grid.
    type(terminal, "12345678.\n\n\n\n\n\n\n\n\n");
    ASSERT_TRUE(
        wait_for(terminal, shown,
                 " 9--   9 7 8 | 5 3 1 | 6 4 2 \n\nSolver-->1\nGenerator-->2\nExit-->3\nChoice:"))
        << terminal.screen;
    shown = terminal.screen.size();
    type(terminal, "3\n");
    ASSERT_TRUE(wait_for(terminal, shown, "\nThank You for Using Tessarin\n\n")) << terminal.screen;
    EXPECT_EQ(finish(terminal), 0);
}

TEST(Terminal, GamePromptsAppearBeforeEachAnswer) {
    TempDir directory;
    // Only the first and last of the 81 cells are left empty, so two turns finish the game.
    const std::string puzzle = "0" + kEmptyCompletion.substr(1, 79) + "0";
    for (int number = 1; number <= 20; ++number) {
        // All twenty files hold the same puzzle, so the answers fit whichever is opened.
        write_files(directory.path, {{"Easy/" + std::to_string(number) + ".txt", puzzle + "\n"}});
    }
    Terminal terminal = start_on_terminal({.program = CORVALA_PATH, .directory = directory.path});
    // Each answer is typed only once its prompt is on screen.
    const std::pair<std::string, std::string> dialogue[] = {
        {kMenu, "2\n"},   {kDifficultyMenu, "1\n"}, {kTurn + kRow, "1\n"},
        {kColumn, "1\n"}, {kNumber, "1\n"},         {kTurn + kRow, "9\n"},
        {kColumn, "9\n"}, {kNumber, "2\n"},         {kCorrect + kMenu, "3\n"},
    };
    for (const auto& [prompt, answer] : dialogue) {
        // Prompts recur, so the search starts after what was already shown; otherwise the first
        // turn's prompt would satisfy the second wait.
        const std::size_t shown = terminal.screen.size();
        ASSERT_TRUE(wait_for(terminal, shown, prompt)) << "waiting for: " << prompt << "\nscreen:\n"
                                                       << terminal.screen;
        ASSERT_TRUE(terminal.screen.ends_with(prompt)) << "the program went on before the answer";
        type(terminal, answer);
    }
    ASSERT_TRUE(wait_for(terminal, 0, kFarewell)) << terminal.screen;
    EXPECT_EQ(finish(terminal), 0);
}

}  // namespace
}  // namespace tessarin::e2e
