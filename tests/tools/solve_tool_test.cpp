// tessarin-solve run as a process: input forms, --count, --help, usage errors and malformed
// lines, with its standard output, standard error and exit status checked.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "solver/grid_factory.h"

namespace tessarin {
namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the tool with the arguments (a shell word list) and the text on standard input, from a
// folder holding input.txt with that same text, so cases can name it as a file.
Outcome run(const std::string& arguments, const std::string& input) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("tessarin-solve-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "input.txt", std::ios::binary) << input;
    const std::string command = "cd '" + folder.string() + "' && '" TESSARIN_SOLVE_PATH "' " +
                                arguments + " < input.txt > out.txt 2> err.txt";
    const int raw = std::system(command.c_str());
    Outcome outcome{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_file(folder / "out.txt"),
                    read_file(folder / "err.txt")};
    std::filesystem::remove_all(folder);
    return outcome;
}

TEST(SolveTool, CompletesAndCountsInEveryLineForm) {
    std::mt19937 rng(31);
    const Grid full = testing::full_grid(rng);
    const std::string solved = digits_of(full);
    // The top-left box emptied: the full grid is the only completion.
    std::string zeros = solved;
    for (int r = 0; r < kBoxSide; ++r) {
        for (int c = 0; c < kBoxSide; ++c) zeros[static_cast<std::size_t>(r * kSide + c)] = '0';
    }
    std::string dots = zeros;
    for (char& c : dots) c = c == '0' ? '.' : c;
    std::string clash = solved;
    clash[1] = clash[0];
    const std::string empty(kCells, '.');

    struct Case {
        std::string arguments;
        std::string input;
        std::string out;
    };
    const Case cases[] = {
        {"", dots + "\n", solved + "\n"},
        {"", zeros + "\r\n" + dots + "\r\n", solved + "\n" + solved + "\n"},
        {"-", "# comment\n\n" + dots + "\n\r\n#" + empty + "\n", solved + "\n"},
        {"", dots, solved + "\n"},  // no newline after the last line
        {"", clash + "\n", "no solution\n"},
        {"input.txt input.txt", dots + "\n", solved + "\n" + solved + "\n"},
        {"--count", dots + "\n" + empty + "\n" + clash + "\n" + solved + "\n", "1\n2\n0\n1\n"},
        {"--count -", empty + "\n", "2\n"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = run(c.arguments, c.input);
        EXPECT_EQ(outcome.status, 0) << c.arguments << " / " << c.input;
        EXPECT_EQ(outcome.out, c.out) << c.arguments << " / " << c.input;
        EXPECT_EQ(outcome.err, "") << c.arguments;
    }
}

TEST(SolveTool, ReportsMalformedLinesAndUsage) {
    const std::string empty(kCells, '.');
    const std::string clash = "11" + empty.substr(2);
    struct Case {
        std::string arguments;
        std::string input;
        int status;
        std::string out;
        std::string err_part;  // must appear in standard error
    };
    const Case cases[] = {
        {"", "#\n" + empty.substr(1) + "\n", 2, "", "<stdin>:2: wrong length: 80 cells"},
        {"input.txt", clash + "\n" + empty + "x\n", 2, "no solution\n",
         "input.txt:2: bad character 'x'"},
        {"--count input.txt", empty + "\n" + empty + "x\n", 2, "2\n",
         "input.txt:2: bad character 'x'"},
        {"--help", "", 0, "usage: tessarin-solve", ""},
        {"--fast", "", 2, "", "unknown option --fast"},
        {"missing.txt", "", 1, "", "missing.txt"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = run(c.arguments, c.input);
        EXPECT_EQ(outcome.status, c.status) << c.arguments;
        // Lines before a malformed one are answered; --help's text starts with its usage line.
        EXPECT_EQ(outcome.out.substr(0, c.out.size()), c.out) << c.arguments;
        if (c.status != 0) {
            EXPECT_EQ(outcome.out.size(), c.out.size()) << c.arguments;
        }
        EXPECT_NE(outcome.err.find(c.err_part), std::string::npos)
            << c.arguments << ": " << outcome.err;
    }
}

TEST(SolveTool, StatsGoToStandardErrorOnly) {
    const std::string empty(kCells, '.');
    const Outcome outcome = run("--count --stats", empty + "\n" + empty + "\n");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "2\n2\n");
    // The last line is the summary: puzzles, seconds solving, puzzles a second.
    const std::size_t last = outcome.err.rfind('\n', outcome.err.size() - 2) + 1;
    EXPECT_EQ(outcome.err.compare(last, 11, "2 puzzles, "), 0) << outcome.err;
    EXPECT_TRUE(outcome.err.ends_with(" puzzles/s\n")) << outcome.err;
    EXPECT_TRUE(outcome.err.starts_with("slowest puzzle: <stdin>:")) << outcome.err;
}

}  // namespace
}  // namespace tessarin
