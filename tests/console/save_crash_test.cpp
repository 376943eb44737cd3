// Crash safety of the save: every step of a save made to fail, the process made to die there or
// hit there by an interrupt (any signal from outside whose default ends the program), leaves
// the saved game's path holding either the old bytes or the new ones; a failure (a file-size
// limit among them) or an interrupt leaves no temporary file. Each runs twice: through the
// unnamed temporary file, and through the named one used where unnamed files are refused.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/game_files.h"
#include "console/save_faults.h"
#include "e2e/run_program.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;
using save_faults::Fault;
using save_faults::Plan;

const std::string kOldBytes(kSavedGameBytes, '7');

class SaveCrash : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        previous = fs::current_path();
        fs::current_path(directory.path);
        puzzle[4][4] = 5;
        current = puzzle;
        current[0][0] = 1;
        new_bytes = saved_game_bytes(current, puzzle);
    }
    void TearDown() override {
        save_faults::plan_faults(Plan{});
        fs::current_path(previous);
    }

    bool unnamed_refused() const { return GetParam(); }

    // A fresh Paused/ holding the old game and a file of another program, then the plan.
    void prepare(int step, Fault fault, int signal = 0) {
        fs::remove_all("Paused");
        e2e::write_files(".", {{"Paused/game.txt", kOldBytes}, {"Paused/.other", "theirs"}});
        save_faults::plan_faults(Plan{step, fault, signal, unnamed_refused()});
    }

    SaveOutcome save() {
        std::istringstream in("\ngame\n");
        std::ostringstream out;
        Console console{in, out};
        return pauseAndSave(console, current, puzzle);
    }

    // The names in Paused/ other than the saved game and the other program's file.
    static std::vector<std::string> leftovers() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator("Paused")) {
            const std::string name = entry.path().filename().string();
            if (name != "game.txt" && name != ".other") names.push_back(name);
        }
        return names;
    }

    void expect_old_or_new_game() {
        const std::string content = e2e::read_file("Paused/game.txt");
        EXPECT_TRUE(content == kOldBytes || content == new_bytes) << content;
        EXPECT_EQ(e2e::read_file("Paused/.other"), "theirs");
    }

    // The number of steps a save takes when nothing goes wrong.
    int steps_of_a_save() {
        int steps = 1;
        while (true) {
            prepare(steps, Fault::kFail);
            if (save() == SaveOutcome::kSaved) return steps - 1;
            ++steps;
        }
    }

    // Runs a save in a child process under the plan; its wait status.
    int save_in_child(int step, Fault fault, int signal = 0) {
        prepare(step, fault, signal);
        const pid_t child = fork();
        if (child == 0) {
            // SIGQUIT dumps core by default: none is wanted from a test.
            const rlimit no_core{0, 0};
            setrlimit(RLIMIT_CORE, &no_core);
            save();
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }

    e2e::TempDir directory;
    fs::path previous;
    Grid puzzle{};
    Grid current{};
    std::string new_bytes;
};

TEST_P(SaveCrash, EveryFailedStepKeepsTheOldGameAndRemovesTheTemporaryFile) {
    const int steps = steps_of_a_save();
    // Open, write, flush and rename; linking the unnamed file under a name is one more.
    ASSERT_EQ(steps, unnamed_refused() ? 4 : 5);
    for (int step = 1; step <= steps; ++step) {
        SCOPED_TRACE("failing step " + std::to_string(step));
        prepare(step, Fault::kFail);
        EXPECT_EQ(save(), SaveOutcome::kRefused);
        EXPECT_EQ(e2e::read_file("Paused/game.txt"), kOldBytes);
        EXPECT_EQ(leftovers(), std::vector<std::string>{});
    }
    prepare(0, Fault::kNone);
    EXPECT_EQ(save(), SaveOutcome::kSaved);
    EXPECT_EQ(e2e::read_file("Paused/game.txt"), new_bytes);
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

TEST_P(SaveCrash, DyingAtEveryStepLeavesTheOldGameOrTheNewOne) {
    const int steps = steps_of_a_save();
    for (int step = 1; step <= steps; ++step) {
        SCOPED_TRACE("dying at step " + std::to_string(step));
        const int status = save_in_child(step, Fault::kDie);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), save_faults::kDiedExitStatus);
        expect_old_or_new_game();
        // A crash may leave a temporary file; it never looks like a saved game.
        for (const std::string& name : leftovers()) {
            EXPECT_TRUE(name.starts_with(".tessarin-save-") && !name.ends_with(".txt")) << name;
        }
    }
}

TEST_P(SaveCrash, AnInterruptAtEveryStepEndsByTheSignalAndLeavesNoTemporaryFile) {
    const int steps = steps_of_a_save();
    // Any signal from outside whose default ends the program, not only the three a terminal
    // sends.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM,
                             SIGRTMIN, SIGRTMAX}) {
        for (int step = 1; step <= steps; ++step) {
            SCOPED_TRACE("signal " + std::to_string(signal) + " at step " + std::to_string(step));
            const int status = save_in_child(step, Fault::kSignal, signal);
            ASSERT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(WTERMSIG(status), signal);
            expect_old_or_new_game();
            EXPECT_EQ(leftovers(), std::vector<std::string>{});
        }
    }
}

TEST_P(SaveCrash, AnIgnoredInterruptStaysIgnored) {
    // A player who started the game with the interrupt ignored (nohup, a background job) keeps
    // it ignored: the save goes through.
    const int steps = steps_of_a_save();
    prepare(steps, Fault::kSignal, SIGHUP);
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGHUP, SIG_IGN);
        _exit(save() == SaveOutcome::kSaved ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(e2e::read_file("Paused/game.txt"), new_bytes);
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

TEST_P(SaveCrash, AFileSizeLimitFailsTheSaveAndLeavesNoTemporaryFile) {
    // SIGXFSZ ignored as the games ignore it: past the limit a write fails with EFBIG.
    prepare(0, Fault::kNone);
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{kSavedGameBytes / 2, kSavedGameBytes / 2};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(save() == SaveOutcome::kRefused ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(e2e::read_file("Paused/game.txt"), kOldBytes);
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Temporaries, SaveCrash, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param_info) {
                             return param_info.param ? "Named" : "Unnamed";
                         });

}  // namespace
}  // namespace tessarin
