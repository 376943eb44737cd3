// tessarin-sample run as a process: its lines are grids with several completions and 8 to 24
// givens, the same for the same seed and others for another, and it follows the tools'
// conventions for usage errors, --help and output that cannot be written.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/run_program.h"
#include "engine/engine.h"
#include "solver/grid_factory.h"

namespace tessarin {
namespace {

using e2e::RunResult;

// Takes its own copy of the command, so a caller sets just the arguments and, where needed,
// output_path; program and directory are overwritten here. The folder is removed only after
// run_program has returned.
RunResult run(e2e::Command command) {
    e2e::TempDir folder;
    command.program = TESSARIN_SAMPLE_PATH;
    command.directory = folder.path;
    return e2e::run_program(command);
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A newline at the end of the text adds no empty last line, so 40 lines written give 40
    // entries.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(SampleTool, WritesGridsWithSeveralCompletionsTheSameForTheSameSeed) {
    const RunResult first = run({.arguments = {"40", "3"}});
    const RunResult again = run({.arguments = {"40", "3"}});
    const RunResult other = run({.arguments = {"40", "4"}});
    // The checks below read first.out line by line, so a failed run stops the test here and shows
    // its error output.
    ASSERT_EQ(first.exit_status, 0) << first.err;
    EXPECT_EQ(first.out, again.out);
    EXPECT_NE(first.out, other.out);
    const std::vector<std::string> lines = lines_of(first.out);
    ASSERT_EQ(lines.size(), 40U);
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        const Grid grid = testing::grid_of(line);
        int givens = 0;
        for (const auto& row : grid) {
            // A zero is an empty cell; anything else counts as a given.
            for (const int value : row) givens += value != 0 ? 1 : 0;
        }
        EXPECT_GE(givens, 8);
        EXPECT_LE(givens, 24);
        // The count stops at the limit of 2, so 2 means two or more completions and 1 would mean a
        // proper puzzle.
        EXPECT_EQ(count_solutions(grid, 2, nullptr), 2);
    }
    // A set drops repeats, so equal sizes mean that no grid was written twice.
    EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), lines.size());
}

TEST(SampleTool, FollowsTheToolsConventions) {
    struct Case {
        e2e::Command command;
        int status;
        std::string err;
    };
    const std::string try_help = "Try 'tessarin-sample --help'.\n";
    // Usage errors end with status 2 and the help hint. Writing to /dev/full always fails with
    // ENOSPC, which gives status 1 and no hint, for --help as for grids.
    const Case cases[] = {
        {{.arguments = {"x"}}, 2, "tessarin-sample: bad count: 'x'\n" + try_help},
        {{.arguments = {"5", "1x"}}, 2, "tessarin-sample: bad seed: '1x'\n" + try_help},
        {{.arguments = {"1", "2", "3"}},
         2,
         "tessarin-sample: unexpected argument '3'\n" + try_help},
        {{.arguments = {"--quiet"}}, 2, "tessarin-sample: unknown option '--quiet'\n" + try_help},
        {{.arguments = {"--help"}, .output_path = "/dev/full"},
         1,
         "tessarin-sample: write error: No space left on device\n"},
        {{.arguments = {"5"}, .output_path = "/dev/full"},
         1,
         "tessarin-sample: write error: No space left on device\n"},
    };
    for (const Case& c : cases) {
        const RunResult outcome = run(c.command);
        // The cases have no names, so the expected message tells which one failed.
        EXPECT_EQ(outcome.exit_status, c.status) << c.err;
        EXPECT_EQ(outcome.err, c.err);
        EXPECT_EQ(outcome.out, "") << c.err;
    }
    const RunResult help = run({.arguments = {"-h"}});
    EXPECT_EQ(help.exit_status, 0);
    EXPECT_NE(help.out.find("Usage: tessarin-sample"), std::string::npos) << help.out;
    EXPECT_EQ(help.err, "");
}

}  // namespace
}  // namespace tessarin
