// A save that fails at any of its steps (a full disk, a refused rename) leaves each of the two
// files whole, old or new, and a resume then finds a game that agrees with itself: the side
// file's marks only with the grid they were saved with.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "console/game_files.h"
#include "console/save_faults.h"
#include "e2e/run_program.h"
#include "game/saved_game.h"
#include "game_fixtures.h"

namespace tessarin::game {
namespace {

namespace fs = std::filesystem;
using e2e::read_file;
using e2e::TempDir;
using testing::cell_named;
using testing::new_game;

TEST(SaveCrash, EveryFailedStepLeavesWholeFiles) {
    Game old_game = new_game(testing::kEasyPuzzle);
    ASSERT_EQ(old_game.toggle_mark(cell_named("r1c1"), 5), Move::kDone);
    Game new_game_ = new_game(testing::kEasyPuzzle);
    ASSERT_EQ(new_game_.place(cell_named("r2c9"), 1), Move::kDone);
    ASSERT_EQ(new_game_.toggle_mark(cell_named("r1c1"), 1), Move::kDone);
    int failures = 0;
    for (const bool unnamed_refused : {false, true}) {
        for (int step = 1; step <= 24; ++step) {
            SCOPED_TRACE("step " + std::to_string(step) +
                         (unnamed_refused ? ", unnamed files refused" : ""));
            TempDir directory;
            const std::string play = directory.path + "/";
            save_faults::plan_faults({});
            ASSERT_EQ(save_game(play, "g", old_game, {}), SaveResult::kSaved);
            const std::string old_bytes = read_file(play + "Paused/g.txt");
            const std::string old_side = read_file(play + "Paused/g.tessarin");
            save_faults::plan_faults({step, save_faults::Fault::kFail, 0, unnamed_refused});
            const SaveResult result = save_game(play, "g", new_game_, {});
            save_faults::plan_faults({});
            if (result != SaveResult::kSaved) ++failures;

            const std::string bytes = read_file(play + "Paused/g.txt");
            const std::string side = read_file(play + "Paused/g.tessarin");
            const std::string new_bytes =
                saved_game_bytes(new_game_.position().grid, new_game_.puzzle());
            EXPECT_TRUE(bytes == old_bytes || bytes == new_bytes);
            EXPECT_TRUE(side == old_side || side == side_file_bytes(new_game_, {}));
            if (result == SaveResult::kSaved) {
                EXPECT_EQ(bytes, new_bytes);
            }
            const Resumed resumed = resume_game(play, "g");
            ASSERT_TRUE(resumed.game);
            const Game& expected = bytes == old_bytes ? old_game : new_game_;
            EXPECT_EQ(resumed.game->position().grid, expected.position().grid);
            if (resumed.notes_restored) {
                EXPECT_EQ(resumed.game->position(), expected.position());
            }
            std::size_t files = 0;
            for (const auto& entry : fs::directory_iterator(play + "Paused")) {
                (void)entry;
                ++files;
            }
            EXPECT_EQ(files, 2U);
        }
    }
    // The plan reached steps of both files' replacements.
    EXPECT_GT(failures, 4);
}

}  // namespace
}  // namespace tessarin::game
