// tessarin-canon run as a process: forms of copies, --dedup over clue17 with a random copy of
// every puzzle, the output of any number of threads, usage errors, clashing givens, malformed
// lines, unreadable inputs and unwritable output.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "canon/equivalence.h"
#include "e2e/run_program.h"
#include "solver/grid_factory.h"
#include "support/collections.h"

namespace tessarin {
namespace {

using e2e::RunResult;

// Runs the canon program as a child process and compares its exit status, standard output and
// standard error with what is expected. A test describes one run as an aggregate, naming just the
// parts it needs, and the helper below turns that into a fresh folder, input files and a finished
// result. Most inputs are built from the public collections plus rearranged copies drawn from
// fixed seeds, so a failure repeats. The last test instead keeps the process open, to watch output
// arrive while input is still being written.
struct Invocation {
    std::vector<std::string> arguments{};
    std::string input{};                         // standard input, also written as input.txt
    std::map<std::string, std::string> files{};  // more files in the working directory
    std::string input_path{};
    std::string output_path{};
};

RunResult run(const Invocation& r) {
    e2e::TempDir folder;
    std::map<std::string, std::string> files = r.files;
    // Written last, so an entry of the same name in files is replaced. The text is offered both
    // ways, and the arguments decide whether the program is pointed at input.txt or left with
    // standard input.
    files["input.txt"] = r.input;
    e2e::write_files(folder.path, files);
    return e2e::run_program({.program = TESSARIN_CANON_PATH,
                             .arguments = r.arguments,
                             .directory = folder.path,
                             .input = r.input,
                             .input_path = r.input_path,
                             .output_path = r.output_path},
                            120);
}

// A final newline adds no empty line at the end, so the size is the number of lines written. A
// carriage return would stay in its line.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in{text};
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A puzzle with no givens. The tests below also use it as expected output, because its form is the
// same 81 zeros.
const std::string kEmpty(kCells, '0');

TEST(CanonTool, CopiesOfAPuzzleShareOneFormLineByLine) {
    std::mt19937 rng(12);
    const std::vector<Grid> puzzles = testing::collection_puzzles("top1465.txt", 5, 100);
    const Grid full = testing::full_grid(rng);
    // Neither the comment line nor the blank line may produce output, or the count of forms below
    // would be off by them.
    std::string input = "# copies follow\n\n";
    std::vector<std::size_t> original;  // for each line, which grid it is a copy of
    std::vector<Grid> grids = puzzles;
    grids.push_back(full);
    // The three rounds also vary the writing: 0 for empty cells, then dots, then 0 with CRLF line
    // ends. With six grids this makes 18 lines.
    for (int round = 0; round < 3; ++round) {
        for (std::size_t g = 0; g < grids.size(); ++g) {
            std::string line = digits_of(testing::random_copy(grids[g], rng));
            if (round == 1) std::replace(line.begin(), line.end(), '0', '.');
            input += line + (round == 2 ? "\r\n" : "\n");
            original.push_back(g);
        }
    }
    const RunResult outcome = run({.input = input});
    ASSERT_EQ(outcome.exit_status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    const std::vector<std::string> forms = lines_of(outcome.out);
    ASSERT_EQ(forms.size(), original.size());
    for (std::size_t i = 0; i < forms.size(); ++i) {
        EXPECT_EQ(forms[i], forms[original[i]]) << i;
        // Also catches a carriage return carried over from the CRLF round, which would make 82
        // characters.
        EXPECT_EQ(forms[i].size(), static_cast<std::size_t>(kCells));
    }
    // Different puzzles, different forms; a full grid's form starts 123456789.
    for (std::size_t g = 1; g < grids.size(); ++g) EXPECT_NE(forms[g], forms[0]);
    // The full grid was pushed last, so its first copy is the last line of the first round.
    EXPECT_TRUE(forms[grids.size() - 1].starts_with("123456789")) << forms[grids.size() - 1];
    // The forms, read again, are their own forms.
    EXPECT_EQ(run({.input = outcome.out}).out, outcome.out);
}

// The whole of clue17 in Release builds; under the sanitizers of a Debug build, one in 10.
#ifdef NDEBUG
constexpr std::size_t kEveryClue17 = 1;
#else
constexpr std::size_t kEveryClue17 = 10;
#endif

TEST(CanonTool, DedupOfClue17WithACopyOfEveryPuzzleKeepsEachOnceAsGiven) {
    // The puzzles of clue17 are pairwise inequivalent: each copy is dropped, each puzzle kept
    // in its first arrangement, written with 0 for an empty cell.
    std::mt19937 rng(1717);
    const std::vector<Grid> puzzles = testing::collection_puzzles("clue17.txt", 0, kEveryClue17);
    std::string firsts;
    std::string input;
    std::vector<std::string> copies;
    for (const Grid& puzzle : puzzles) {
        // Decides which arrangement comes first. Without it, a program that favoured the
        // collection's own arrangement over the first one met could still pass.
        const bool copy_first = (rng() & 1U) != 0;
        const std::string copy = digits_of(testing::random_copy(puzzle, rng));
        const std::string given = digits_of(puzzle);
        firsts += (copy_first ? copy : given) + "\n";
        copies.push_back(copy_first ? given : copy);
    }
    // Taken before the copies are added: firsts is both the opening part of the input and the
    // whole expected output.
    input = firsts;
    // The copies come after all the puzzles, and in another order.
    std::shuffle(copies.begin(), copies.end(), rng);
    for (const std::string& copy : copies) input += copy + "\n";
    const RunResult outcome = run({.arguments = {"--dedup", "input.txt"}, .input = input});
    ASSERT_EQ(outcome.exit_status, 0) << outcome.err;
    EXPECT_EQ(std::ranges::count(outcome.out, '\n'), static_cast<long>(puzzles.size()));
    EXPECT_EQ(e2e::first_difference(firsts, outcome.out), "");
}

TEST(CanonTool, AnyNumberOfThreadsWritesWhatOneWrites) {
    std::mt19937 rng(3);
    std::string input;
    for (const std::string& line : testing::collection_lines("hardest11plus.txt", 0, 15)) {
        input += line + "\n";
        // Some copies, so that --dedup drops lines in many batches.
        if ((rng() & 3U) == 0)
            input += digits_of(testing::random_copy(testing::grid_of(line), rng)) + "\n";
    }
    // Guards the premise of the test: with 2048 lines or fewer, the comparison of thread counts
    // could pass without much work to share out.
    ASSERT_GT(std::ranges::count(input, '\n'), 2 * 1024);
    for (const std::vector<std::string>& mode : {std::vector<std::string>{}, {"--dedup"}}) {
        const std::string shown = ::testing::PrintToString(mode);
        std::vector<std::string> arguments = mode;
        arguments.insert(arguments.end(), {"-j", "1", "input.txt"});
        const RunResult one = run({.arguments = arguments, .input = input});
        ASSERT_EQ(one.exit_status, 0) << shown << one.err;
        // The arguments end in -j, 1, input.txt, so the second from the end is the thread count in
        // both modes: index 1 without --dedup, index 2 with it.
        arguments[arguments.size() - 2] = "6";
        const RunResult many = run({.arguments = arguments, .input = input});
        EXPECT_EQ(many.exit_status, 0) << shown;
        EXPECT_EQ(e2e::first_difference(one.out, many.out), "") << shown;
    }
}

TEST(CanonTool, ReportsUsageErrorsMalformedLinesAndFilesThatCannotBeUsed) {
    const std::string try_help = "Try 'tessarin-canon --help'.\n";
    std::string clash_in_box = kEmpty;
    clash_in_box[0] = '4';
    clash_in_box[20] = '4';  // row 3, column 3: the same box
    // 1 + 71 + 1 + 8 characters make 81, with the second 7 at index 72, which is row 9, column 1.
    const std::string clash_in_column = "7" + kEmpty.substr(1, 71) + "7" + kEmpty.substr(73);
    struct Case {
        Invocation run;
        int status;
        std::string out;
        std::string err;
    };
    const Case cases[] = {
        {{.input = kEmpty + "\n" + clash_in_box + "\n" + kEmpty + "\n"},
         2,
         kEmpty + "\n",
         "tessarin-canon: <stdin>:2: givens clash: two 4s in box 1\n"},
        {{.arguments = {"--dedup"}, .input = clash_in_column + "\n"},
         2,
         "",
         "tessarin-canon: <stdin>:1: givens clash: two 7s in column 1\n"},
        {{.input = "#\n" + kEmpty.substr(1) + "\n"},
         2,
         "",
         "tessarin-canon: <stdin>:2: wrong length: 80 cells, 81 expected\n"},
        {{.input = std::string(100'000, '1') + "\n"},
         2,
         "",
         "tessarin-canon: <stdin>:1: wrong length: more than 4096 cells, 81 expected\n"},
        {{.arguments = {"--canon"}},
         2,
         "",
         "tessarin-canon: unknown option '--canon'\n" + try_help},
        {{.arguments = {"--dedup=yes"}},
         2,
         "",
         "tessarin-canon: option '--dedup' takes no value\n" + try_help},
        {{.arguments = {"-j", "0"}},
         2,
         "",
         "tessarin-canon: --jobs needs a whole number from 1 to 1024, not '0'\n" + try_help},
        {{.arguments = {"--version"}}, 0, "tessarin-canon (Tessarin) " TESSARIN_VERSION "\n", ""},
        {{.arguments = {"input.txt", "missing.txt", ".", "input.txt"}, .input = kEmpty + "\n"},
         1,
         kEmpty + "\n" + kEmpty + "\n",
         "tessarin-canon: missing.txt: No such file or directory\n"
         "tessarin-canon: .: Is a directory\n"},
        {{.arguments = {"--dedup", "input.txt", "input.txt"}, .input = kEmpty + "\n"},
         0,
         kEmpty + "\n",
         ""},
        {{.input = kEmpty + "\n", .output_path = "/dev/full"},
         1,
         "",
         "tessarin-canon: write error: No space left on device\n"},
        {{.arguments = {"--help"}, .output_path = "/dev/full"},
         1,
         "",
         "tessarin-canon: write error: No space left on device\n"},
    };
    for (const Case& c : cases) {
        const RunResult outcome = run(c.run);
        const std::string shown = ::testing::PrintToString(c.run.arguments);
        EXPECT_EQ(outcome.exit_status, c.status) << shown;
        EXPECT_EQ(outcome.out, c.out) << shown;
        EXPECT_EQ(outcome.err, c.err) << shown;
    }
}

// The forms of the other ways of writing a puzzle, --dedup repeating each puzzle as it was
// written, --keep-going past clashing givens, and JSON lines read back.
TEST(CanonTool, ReadsEveryPuzzleFormAndRepeatsWhatWasGiven) {
    const std::string dots = testing::collection_lines("top1465.txt", 1).front();
    // The same puzzle with 0 for empty cells, the writing that the JSON output uses for its puzzle
    // member.
    const std::string line = digits_of(testing::grid_of(dots));
    std::string grid;
    for (std::size_t row = 0; row < kSide; ++row) {
        // Draws a row as three groups of three: row 1 takes the characters from 9, 12 and 15. The
        // result is the same puzzle spread over nine lines.
        grid += line.substr(row * kSide, 3) + " | " + line.substr(row * kSide + 3, 3) + " | " +
                line.substr(row * kSide + 6, 3) + "\n";
    }
    const std::string form = run({.input = line + "\n"}).out;
    // 81 cells and the newline. This output is the yardstick for the checks below, so the test
    // stops here if it is not one whole form.
    ASSERT_EQ(form.size(), static_cast<std::size_t>(kCells + 1));
    std::string clash = kEmpty;
    clash[0] = clash[1] = '3';

    const RunResult forms = run({.input = dots + ",rated 9.1\n" + grid + "\n" + line + "\n"});
    EXPECT_EQ(forms.exit_status, 0) << forms.err;
    EXPECT_EQ(forms.out, form + form + form);

    // The first writing comes back whole, with its trailing field, while the drawn grid and the
    // digit line are dropped as repeats of it. The clash leaves an error line in its place on
    // standard output as well as a message on standard error, and the status becomes 1 instead of
    // 2.
    const RunResult kept = run({.arguments = {"--dedup", "--keep-going"},
                                .input = dots + ",rated 9.1\n" + clash + "\n" + grid + "\n" +
                                         kEmpty + "\n" + line + "\n"});
    EXPECT_EQ(kept.exit_status, 1);
    EXPECT_EQ(kept.out, dots + ",rated 9.1\nerror: <stdin>:2: givens clash: two 3s in row 1\n" +
                            kEmpty + "\n");
    EXPECT_EQ(kept.err, "tessarin-canon: <stdin>:2: givens clash: two 3s in row 1\n");

    // Without --keep-going the clash ends the run with status 2, but the object for the line
    // before it has already been written.
    const RunResult json =
        run({.arguments = {"--format", "json"}, .input = dots + " x\n" + clash + "\n"});
    EXPECT_EQ(json.exit_status, 2);
    const std::vector<std::string> objects = lines_of(json.out);
    ASSERT_EQ(objects.size(), 1U);
    const nlohmann::json object = nlohmann::json::parse(objects[0]);
    EXPECT_EQ(object.at("puzzle"), line);
    EXPECT_EQ(object.at("fields"), "x");
    // The newline is added because form was captured as a whole output line.
    EXPECT_EQ(object.at("form").get<std::string>() + "\n", form);

    const RunResult json_dedup = run({.arguments = {"--format=json", "--dedup"},
                                      .input = line + "\n" + grid + "\n" + dots + "\n"});
    EXPECT_EQ(json_dedup.exit_status, 0) << json_dedup.err;
    // Three writings of one puzzle must leave one object. The check comes first because the next
    // line parses the entire output as a single JSON value.
    ASSERT_EQ(lines_of(json_dedup.out).size(), 1U);
    EXPECT_EQ(nlohmann::json::parse(json_dedup.out).at("puzzle"), line);

    // Candidates would be ignored by the form, so a puzzle that restricts them is refused.
    std::string candidates;
    // Nine characters per cell, 729 in all. Only the first cell is restricted, to 1 and 2; the
    // others allow every digit, so a single narrowed cell is enough for the refusal.
    for (int cell = 0; cell < kCells; ++cell) candidates += cell == 0 ? "12......." : "123456789";
    const RunResult restricted = run({.input = candidates + "\n"});
    EXPECT_EQ(restricted.exit_status, 2);
    EXPECT_EQ(restricted.err,
              "tessarin-canon: <stdin>:1: candidates given, which tessarin-canon does not read\n");
}

TEST(CanonTool, HelpGoesToStandardOutput) {
    const RunResult outcome = run({.arguments = {"-h"}});
    EXPECT_EQ(outcome.exit_status, 0);
    EXPECT_TRUE(outcome.out.starts_with("Usage: tessarin-canon [--dedup]")) << outcome.out;
    EXPECT_NE(outcome.out.find("Exit status:"), std::string::npos);
    EXPECT_EQ(outcome.err, "");
}

// Each form goes out while the input is still open.
TEST(CanonTool, AnswersEachLineBeforeTheInputEnds) {
    e2e::TempDir folder;
    e2e::RunningProgram program{{.program = TESSARIN_CANON_PATH,
                                 .arguments = {"--dedup", "-j", "2"},
                                 .directory = folder.path}};
    program.write_input(kEmpty + "\n");
    EXPECT_TRUE(program.wait_for_output(kEmpty + "\n", 5000));
    // The repeat must add nothing, so the next output has to be the line starting with 5. It keeps
    // that 5 because --dedup writes the puzzle as given, not its form.
    program.write_input(kEmpty + "\n" + "5" + kEmpty.substr(1) + "\n");
    EXPECT_TRUE(program.wait_for_output(kEmpty + "\n5", 5000));
    // Shows that both answers came from a live process, not from one that had flushed its output
    // on exit.
    EXPECT_TRUE(program.running());
    // Ends the input, so that the program can finish and its status and complete output can be
    // checked.
    program.close_input();
    const RunResult outcome = program.finish();
    EXPECT_EQ(outcome.exit_status, 0);
    EXPECT_EQ(outcome.out, kEmpty + "\n5" + kEmpty.substr(1) + "\n");
}

}  // namespace
}  // namespace tessarin
