// Crash safety of the save: every step of a save made to fail, or the process made to die
// there, leaves the saved game's path holding either the old bytes or the new ones.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "console/console.h"
#include "console/game_files.h"
#include "console/save_faults.h"
#include "e2e/run_program.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;

const std::string kOldBytes(kSavedGameBytes, '7');

class SaveCrash : public ::testing::Test {
  protected:
    void SetUp() override {
        previous = fs::current_path();
        fs::current_path(directory.path);
        e2e::write_files(".", {{"Paused/game.txt", kOldBytes}});
        puzzle[4][4] = 5;
        current = puzzle;
        current[0][0] = 1;
        new_bytes = saved_game_bytes(current, puzzle);
    }
    void TearDown() override {
        save_faults::plan_faults(0, 0);
        fs::current_path(previous);
    }

    SaveOutcome save() {
        std::istringstream in("\ngame\n");
        std::ostringstream out;
        Console console{in, out};
        return pauseAndSave(console, current, puzzle);
    }

    static int files_in_paused() {
        return static_cast<int>(std::distance(fs::directory_iterator("Paused"), {}));
    }

    // The number of steps a save takes when nothing goes wrong.
    int steps_of_a_save() {
        int steps = 1;
        while (true) {
            e2e::write_files(".", {{"Paused/game.txt", kOldBytes}});
            save_faults::plan_faults(steps, 0);
            if (save() == SaveOutcome::kSaved) return steps - 1;
            ++steps;
        }
    }

    e2e::TempDir directory;
    fs::path previous;
    Grid puzzle{};
    Grid current{};
    std::string new_bytes;
};

TEST_F(SaveCrash, EveryFailedStepKeepsTheOldGameAndRemovesTheTemporaryFile) {
    const int steps = steps_of_a_save();
    ASSERT_GE(steps, 4);  // open, write, flush, rename
    for (int step = 1; step <= steps; ++step) {
        SCOPED_TRACE("failing step " + std::to_string(step));
        e2e::write_files(".", {{"Paused/game.txt", kOldBytes}});
        save_faults::plan_faults(step, 0);
        EXPECT_EQ(save(), SaveOutcome::kRefused);
        EXPECT_EQ(e2e::read_file("Paused/game.txt"), kOldBytes);
        EXPECT_EQ(files_in_paused(), 1);
    }
    save_faults::plan_faults(0, 0);
    EXPECT_EQ(save(), SaveOutcome::kSaved);
    EXPECT_EQ(e2e::read_file("Paused/game.txt"), new_bytes);
}

TEST_F(SaveCrash, DyingAtEveryStepLeavesTheOldGameOrTheNewOne) {
    const int steps = steps_of_a_save();
    for (int step = 1; step <= steps; ++step) {
        SCOPED_TRACE("dying at step " + std::to_string(step));
        e2e::write_files(".", {{"Paused/game.txt", kOldBytes}});
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            save_faults::plan_faults(0, step);
            save();
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), save_faults::kDiedExitStatus);
        const std::string content = e2e::read_file("Paused/game.txt");
        EXPECT_TRUE(content == kOldBytes || content == new_bytes) << content;
        // A crash may leave its temporary file; it never looks like a saved game.
        for (const auto& entry : fs::directory_iterator("Paused")) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "game.txt" || !name.ends_with(".txt")) << name;
            if (name != "game.txt") fs::remove(entry.path());
        }
    }
}

}  // namespace
}  // namespace tessarin
