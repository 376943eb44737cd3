// tessarin-solve run as a process: input forms, --count, the options, usage errors, malformed
// lines, unreadable inputs and unwritable output, with its standard output, standard error and
// exit status checked; and the progress line, on a terminal only.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/run_program.h"
#include "e2e/terminal.h"
#include "solver/grid_factory.h"
#include "support/collections.h"

namespace tessarin {
namespace {

using e2e::RunResult;

struct Invocation {
    std::vector<std::string> arguments{};
    std::string input{};                         // standard input, also written as input.txt
    std::map<std::string, std::string> files{};  // more files in the working directory
    std::string input_path{};                    // standard input from this path instead
    std::string output_path{};                   // standard output to this path instead of a pipe
};

// Runs the tool in a temporary folder of its own holding input.txt and the files.
RunResult run(const Invocation& r) {
    e2e::TempDir folder;
    std::map<std::string, std::string> files = r.files;
    files["input.txt"] = r.input;
    e2e::write_files(folder.path, files);
    return e2e::run_program({.program = TESSARIN_SOLVE_PATH,
                             .arguments = r.arguments,
                             .directory = folder.path,
                             .input = r.input,
                             .input_path = r.input_path,
                             .output_path = r.output_path});
}

const std::string kEmpty(kCells, '.');

TEST(SolveTool, CompletesAndCountsInEveryLineForm) {
    std::mt19937 rng(31);
    const Grid full = testing::full_grid(rng);
    const std::string solved = digits_of(full);
    // The top-left box emptied: the full grid is the only completion.
    std::string zeros = solved;
    for (int r = 0; r < kBoxSide; ++r) {
        for (int c = 0; c < kBoxSide; ++c) zeros[(static_cast<std::size_t>(r) * kSide) + c] = '0';
    }
    std::string dots = zeros;
    for (char& c : dots) c = c == '0' ? '.' : c;
    std::string clash = solved;
    clash[1] = clash[0];

    struct Case {
        Invocation run;
        std::string out;
    };
    const Case cases[] = {
        {{.input = dots + "\n"}, solved + "\n"},
        {{.input = zeros + "\r\n" + dots + "\r\n"}, solved + "\n" + solved + "\n"},
        {{.arguments = {"-"}, .input = "# comment\n\n" + dots + "\n\r\n#" + kEmpty + "\n"},
         solved + "\n"},
        {{.input = dots}, solved + "\n"},  // no newline after the last line
        {{.input = clash + "\n"}, "no solution\n"},
        {{.arguments = {"input.txt", "input.txt"}, .input = dots + "\n"},
         solved + "\n" + solved + "\n"},
        {{.arguments = {"--count"},
          .input = dots + "\n" + kEmpty + "\n" + clash + "\n" + solved + "\n"},
         "1\n2\n0\n1\n"},
        {{.arguments = {"--count", "-"}, .input = kEmpty + "\n"}, "2\n"},
        // Options anywhere among the files; after -- a word starting with - is a file.
        {{.arguments = {"input.txt", "--count"}, .input = kEmpty + "\n"}, "2\n"},
        {{.arguments = {"--", "--count"}, .files = {{"--count", dots + "\n"}}}, solved + "\n"},
        // A comment longer than any puzzle line is still skipped.
        {{.input = "#" + std::string(100'000, 'x') + "\n" + dots + "\n"}, solved + "\n"},
    };
    for (const Case& c : cases) {
        const RunResult outcome = run(c.run);
        const std::string shown = ::testing::PrintToString(c.run.arguments);
        EXPECT_EQ(outcome.exit_status, 0) << shown << outcome.err;
        EXPECT_EQ(outcome.out, c.out) << shown;
        EXPECT_EQ(outcome.err, "") << shown;
    }
}

TEST(SolveTool, ReportsUsageErrorsMalformedLinesAndFilesThatCannotBeUsed) {
    const std::string clash = "11" + kEmpty.substr(2);
    const std::string try_help = "Try 'tessarin-solve --help'.\n";
    struct Case {
        Invocation run;
        int status;
        std::string out;  // the whole standard output
        std::string err;  // the whole standard error
    };
    const Case cases[] = {
        {{.input = "#\n" + kEmpty.substr(1) + "\n"},
         2,
         "",
         "tessarin-solve: <stdin>:2: wrong length: 80 cells, 81 expected\n"},
        // Answers before a malformed line are written, and the run ends there.
        {{.arguments = {"input.txt", "input.txt"}, .input = clash + "\n" + kEmpty + "x\n"},
         2,
         "no solution\n",
         "tessarin-solve: input.txt:2: bad character 'x' at column 82\n"},
        {{.arguments = {"--count", "input.txt"}, .input = kEmpty + "\n" + kEmpty + "x\n"},
         2,
         "2\n",
         "tessarin-solve: input.txt:2: bad character 'x' at column 82\n"},
        // A line too long for a puzzle is reported without waiting for its end.
        {{.input = std::string(100'000, '1') + "\n" + kEmpty + "\n"},
         2,
         "",
         "tessarin-solve: <stdin>:1: wrong length: more than 4096 cells, 81 expected\n"},
        {{.input = std::string(5000, '1') + "x\n"},
         2,
         "",
         "tessarin-solve: <stdin>:1: wrong length: more than 4096 cells, 81 expected\n"},
        {{.input = std::string(80, '1') + "x" + std::string(5000, '1') + "\n"},
         2,
         "",
         "tessarin-solve: <stdin>:1: bad character 'x' at column 81\n"},
        {{.arguments = {"--fast"}}, 2, "", "tessarin-solve: unknown option '--fast'\n" + try_help},
        {{.arguments = {"-x"}}, 2, "", "tessarin-solve: unknown option '-x'\n" + try_help},
        {{.arguments = {"--count="}},
         2,
         "",
         "tessarin-solve: option '--count' needs a value after '='\n" + try_help},
        {{.arguments = {"--count=0"}},
         2,
         "",
         "tessarin-solve: --count needs a whole number from 1 to 1000000000, not '0'\n" + try_help},
        {{.arguments = {"--count=2x"}},
         2,
         "",
         "tessarin-solve: --count needs a whole number from 1 to 1000000000, not '2x'\n" +
             try_help},
        {{.arguments = {"--minimal", "--first"}},
         2,
         "",
         "tessarin-solve: --count, --first and --minimal do not go together\n" + try_help},
        {{.arguments = {"-j", "0"}},
         2,
         "",
         "tessarin-solve: --jobs needs a whole number from 1 to 1024, not '0'\n" + try_help},
        {{.arguments = {"--jobs=many"}},
         2,
         "",
         "tessarin-solve: --jobs needs a whole number from 1 to 1024, not 'many'\n" + try_help},
        {{.arguments = {"--count", "--first"}},
         2,
         "",
         "tessarin-solve: --count, --first and --minimal do not go together\n" + try_help},
        {{.arguments = {"--version"}}, 0, "tessarin-solve (Tessarin) " TESSARIN_VERSION "\n", ""},
        // A missing file and a directory are reported, the other files still answered.
        {{.arguments = {"--count", "input.txt", "missing.txt", ".", "input.txt"},
          .input = kEmpty + "\n"},
         1,
         "2\n2\n",
         "tessarin-solve: missing.txt: No such file or directory\n"
         "tessarin-solve: .: Is a directory\n"},
        {{.arguments = {"--count", "-"}, .input_path = "."},
         1,
         "",
         "tessarin-solve: <stdin>: Is a directory\n"},
        // Output that cannot be written is an error, --help's included.
        {{.arguments = {"--count"}, .input = kEmpty + "\n", .output_path = "/dev/full"},
         1,
         "",
         "tessarin-solve: write error: No space left on device\n"},
        {{.arguments = {"--help"}, .output_path = "/dev/full"},
         1,
         "",
         "tessarin-solve: write error: No space left on device\n"},
    };
    for (const Case& c : cases) {
        const RunResult outcome = run(c.run);
        const std::string shown = ::testing::PrintToString(c.run.arguments);
        EXPECT_EQ(outcome.exit_status, c.status) << shown;
        EXPECT_EQ(outcome.out, c.out) << shown;
        EXPECT_EQ(outcome.err, c.err) << shown;
    }
}

std::vector<std::string> with(std::vector<std::string> arguments,
                              const std::vector<std::string>& more) {
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// Any number of threads writes what one thread writes, byte for byte, in every mode: a sample
// spread over several batches (read from a file, which never makes the tool wait, so that many
// batches are in flight at once), with comments, grids with no completion and with many among the
// puzzles; more threads than lines; and a malformed line that ends the run after many batches.
TEST(SolveTool, AnyNumberOfThreadsWritesWhatOneWrites) {
    const std::string clash = "11" + kEmpty.substr(2);
    std::string input;
    int puzzles = 0;
    for (const std::string& line :
         tessarin::testing::collection_lines("hardest11plus.txt", 0, 20)) {
        input += line + "\n";
        if (++puzzles % 500 == 0) {
            input.append("# a comment\n\n").append(clash).append("\n").append(kEmpty).append("\n");
            puzzles += 2;
        }
    }
    ASSERT_GT(puzzles, 2 * 1024);  // three batches at least
    const std::string few = kEmpty + "\n" + clash + "\n" + input.substr(0, kCells + 1);
    const std::string malformed = input + kEmpty.substr(1) + "\n";
    for (const std::vector<std::string>& mode :
         {std::vector<std::string>{}, {"--count"}, {"--first"}, {"--count=7"}}) {
        const std::string shown = ::testing::PrintToString(mode);
        const RunResult one =
            run({.arguments = with(mode, {"-j", "1", "input.txt"}), .input = input});
        ASSERT_EQ(one.exit_status, 0) << shown << one.err;
        ASSERT_EQ(std::ranges::count(one.out, '\n'), puzzles) << shown;
        for (const char* threads : {"2", "7"}) {
            const RunResult many =
                run({.arguments = with(mode, {"-j", threads, "input.txt"}), .input = input});
            EXPECT_EQ(many.exit_status, 0) << shown << threads;
            EXPECT_EQ(e2e::first_difference(one.out, many.out), "") << shown << threads;
            EXPECT_EQ(many.err, "") << shown << threads;
        }
        const RunResult few_one = run({.arguments = with(mode, {"-j", "1"}), .input = few});
        const RunResult few_many = run({.arguments = with(mode, {"-j", "16"}), .input = few});
        EXPECT_EQ(std::ranges::count(few_one.out, '\n'), 3) << shown;
        EXPECT_EQ(few_many.out, few_one.out) << shown;
        const RunResult ended =
            run({.arguments = with(mode, {"-j", "7", "input.txt"}), .input = malformed});
        EXPECT_EQ(ended.exit_status, 2) << shown;
        EXPECT_EQ(e2e::first_difference(one.out, ended.out), "") << shown;
        const long long malformed_line = std::ranges::count(input, '\n') + 1;
        EXPECT_EQ(ended.err, "tessarin-solve: input.txt:" + std::to_string(malformed_line) +
                                 ": wrong length: 80 cells, 81 expected\n")
            << shown;
    }
}

// Each answer goes out while the input is still open, whatever the number of threads.
TEST(SolveTool, AnswersEachLineBeforeTheInputEnds) {
    for (const char* threads : {"1", "4"}) {
        e2e::TempDir folder;
        e2e::RunningProgram program{{.program = TESSARIN_SOLVE_PATH,
                                     .arguments = {"--count", "-j", threads},
                                     .directory = folder.path}};
        program.write_input(kEmpty + "\n");
        EXPECT_TRUE(program.wait_for_output("2\n", 5000)) << threads;
        program.write_input("# no puzzle\n" + kEmpty.substr(0, 80) + "1\n");
        EXPECT_TRUE(program.wait_for_output("2\n2\n", 5000)) << threads;
        EXPECT_TRUE(program.running()) << threads;
        program.close_input();
        const RunResult outcome = program.finish();
        EXPECT_EQ(outcome.exit_status, 0) << threads;
        EXPECT_EQ(outcome.out, "2\n2\n") << threads;
    }
}

// --first writes a completion of each puzzle: the only one of a puzzle that has one, and on
// grids with many some completion that keeps the givens.
TEST(SolveTool, FirstWritesACompletion) {
    std::mt19937 rng(33);
    const Grid full = testing::full_grid(rng);
    std::vector<Grid> puzzles = {testing::grid_of(kEmpty), testing::keep_cells(full, 30, rng),
                                 testing::keep_cells(full, 8, rng),
                                 testing::keep_cells(testing::full_grid(rng), 20, rng)};
    std::string input;
    for (const Grid& puzzle : puzzles) input += digits_of(puzzle) + "\n";
    const std::string unique = tessarin::testing::collection_lines("top1465.txt", 1).front();
    input += unique + "\n" + "11" + kEmpty.substr(2) + "\n";

    const RunResult first = run({.arguments = {"--first"}, .input = input});
    const RunResult smallest = run({.input = input});
    ASSERT_EQ(first.exit_status, 0) << first.err;
    std::istringstream lines{first.out};
    std::string line;
    for (const Grid& puzzle : puzzles) {
        ASSERT_TRUE(std::getline(lines, line));
        const Grid completion = testing::grid_of(line);
        EXPECT_TRUE(testing::is_valid_full_grid(completion)) << line;
        EXPECT_TRUE(testing::keeps_givens(puzzle, completion)) << line;
    }
    ASSERT_TRUE(std::getline(lines, line));
    const std::size_t unique_answer = puzzles.size() * (kCells + 1);
    EXPECT_EQ(line, smallest.out.substr(unique_answer, kCells));  // the only completion
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, "no solution");
    EXPECT_FALSE(std::getline(lines, line));
    // Grids with many completions are where --first may part from the smallest completion.
    EXPECT_NE(first.out, smallest.out);
}

TEST(SolveTool, HelpGoesToStandardOutput) {
    for (const char* option : {"--help", "-h"}) {
        const RunResult outcome = run({.arguments = {option, "--count"}});
        EXPECT_EQ(outcome.exit_status, 0);
        EXPECT_TRUE(
            outcome.out.starts_with("Usage: tessarin-solve [--count[=N] | --first | --minimal]"))
            << outcome.out;
        EXPECT_NE(outcome.out.find("Exit status:"), std::string::npos);
        EXPECT_EQ(outcome.err, "");
    }
}

TEST(SolveTool, StatsGoToStandardErrorOnly) {
    const RunResult outcome =
        run({.arguments = {"--count", "--stats"}, .input = kEmpty + "\n" + kEmpty + "\n"});
    EXPECT_EQ(outcome.exit_status, 0);
    EXPECT_EQ(outcome.out, "2\n2\n");
    // The last line is the summary: puzzles, seconds solving, puzzles a second.
    const std::size_t last = outcome.err.rfind('\n', outcome.err.size() - 2) + 1;
    EXPECT_EQ(outcome.err.compare(last, 11, "2 puzzles, "), 0) << outcome.err;
    EXPECT_TRUE(outcome.err.ends_with(" puzzles/s\n")) << outcome.err;
    EXPECT_TRUE(outcome.err.starts_with("slowest puzzle: <stdin>:")) << outcome.err;
}

// The empty grid needs guesses: the line names it, with the nodes its count took, the same on
// every run; of puzzles that took as many, the first.
TEST(SolveTool, StatsNameThePuzzleWithTheMostSearchNodes) {
    const RunResult first = run({.arguments = {"--count", "--stats"}, .input = kEmpty + "\n"});
    const std::string nodes_line = "most search nodes: <stdin>:1, ";
    const std::size_t at = first.err.find(nodes_line);
    ASSERT_NE(at, std::string::npos) << first.err;
    const std::string nodes =
        first.err.substr(at + nodes_line.size(), first.err.find('\n', at) - at - nodes_line.size());
    EXPECT_GT(std::stoull(nodes), 0U) << first.err;
    // The same grid in the second line (after a comment) and again in the third: the second
    // is named, with the same count.
    const RunResult later = run({.arguments = {"--count", "--stats"},
                                 .input = "# a comment\n" + kEmpty + "\n" + kEmpty + "\n"});
    EXPECT_NE(later.err.find("most search nodes: <stdin>:2, " + nodes + "\n"), std::string::npos)
        << later.err;
}

// The progress line waits for a run of about a second: one puzzle, a pause, another.
constexpr auto kPastTheQuietSecond = std::chrono::milliseconds(1300);

TEST(SolveTool, ShowsProgressOnATerminalAndClearsItAtTheEnd) {
    e2e::TempDir folder;
    e2e::Terminal terminal = e2e::start_on_terminal(
        {.program = TESSARIN_SOLVE_PATH, .arguments = {"--count"}, .directory = folder.path});
    e2e::type(terminal, kEmpty + "\n");
    ASSERT_TRUE(e2e::wait_for(terminal, 0, "2\n")) << terminal.screen;  // answered as typed
    std::this_thread::sleep_for(kPastTheQuietSecond);
    e2e::type(terminal, kEmpty + "\n");
    ASSERT_TRUE(e2e::wait_for(terminal, 0, "tessarin-solve: 2 puzzles, ")) << terminal.screen;
    e2e::type(terminal, "\x04");  // the end of input, typed at the start of a line
    EXPECT_EQ(e2e::finish(terminal), 0);
    // Erased before the answer is written, which then stands alone on the screen.
    EXPECT_TRUE(terminal.screen.ends_with("/s\r\x1b[K2\n")) << terminal.screen;
}

TEST(SolveTool, ShowsNoProgressThroughAPipe) {
    e2e::TempDir folder;
    e2e::RunningProgram program{
        {.program = TESSARIN_SOLVE_PATH, .arguments = {"--count"}, .directory = folder.path}};
    program.write_input(kEmpty + "\n");
    program.keep_running_for(static_cast<int>(kPastTheQuietSecond.count()));
    program.write_input(kEmpty + "\n");
    program.close_input();
    const RunResult outcome = program.finish();
    EXPECT_EQ(outcome.exit_status, 0);
    EXPECT_EQ(outcome.out, "2\n2\n");
    EXPECT_EQ(outcome.err, "");
}

}  // namespace
}  // namespace tessarin
