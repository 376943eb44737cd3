// tessarin-adversary run as a process: a run of a fixed number of climbs finds the same grids
// with the same nodes on one thread and on several, --fail-above fails naming the grids over
// the bound, --progress reports each new worst as it goes, and --measure scores the grids of a
// file, with remedies switched off by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/run_program.h"

namespace tessarin {
namespace {

using e2e::RunResult;

RunResult run(const std::vector<std::string>& arguments, const std::string& file = "") {
    e2e::TempDir folder;
    e2e::write_files(folder.path, {{"grids.txt", file}});
    return e2e::run_program(
        {.program = TESSARIN_ADVERSARY_PATH, .arguments = arguments, .directory = folder.path});
}

// The report's grid lines without their times, which vary: nodes, target, completions, grid
// and climb.
std::vector<std::string> found(const std::string& report) {
    std::vector<std::string> lines;
    std::istringstream in(report);
    std::string line;
    std::getline(in, line);  // the heading, with the run's time
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string nodes, unit, ms, ms_unit, target, completions, grid, climb, number;
        if (!(words >> nodes >> unit >> ms >> ms_unit >> target >> completions >> grid >> climb >>
              number)) {
            lines.push_back(line);  // not a grid line: kept whole
            continue;
        }
        std::string kept = nodes;
        for (const std::string* part : {&target, &completions, &grid, &number}) {
            kept += ' ';
            kept += *part;
        }
        lines.push_back(kept);
    }
    return lines;
}

TEST(AdversaryTool, ClimbsAreTheSameOnAnyNumberOfThreads) {
    const std::vector<std::string> climbs = {"--restarts", "6", "--steps", "60",
                                             "--seed",     "9", "--top",   "6"};
    std::vector<std::string> on_three = climbs;
    on_three.insert(on_three.end(), {"--threads", "3"});
    const RunResult one = run(climbs);
    const RunResult three = run(on_three);
    ASSERT_EQ(one.exit_status, 0) << one.err;
    ASSERT_EQ(three.exit_status, 0) << three.err;
    EXPECT_EQ(found(one.out).size(), 6U) << one.out;
    EXPECT_EQ(found(one.out), found(three.out)) << one.out << three.out;
    // Another seed climbs elsewhere.
    std::vector<std::string> other = climbs;
    other[5] = "10";
    EXPECT_NE(found(run(other).out), found(one.out));
}

// With --progress: standard error names, in climb order, each climb that beat the worst of
// its target so far; the same lines on one thread and on three, ending in the report's worst.
TEST(AdversaryTool, ReportsEachNewWorstAsTheClimbsFinish) {
    const std::vector<std::string> climbs = {"--restarts", "12", "--steps",   "60", "--seed", "9",
                                             "--top",      "12", "--progress"};
    std::vector<std::string> on_three = climbs;
    on_three.insert(on_three.end(), {"--threads", "3"});
    const RunResult one = run(climbs);
    const RunResult three = run(on_three);
    ASSERT_EQ(one.exit_status, 0) << one.err;
    EXPECT_EQ(one.err, three.err);
    // The report's worst grid of each target, from its sorted lines.
    std::string worst_line[2];
    for (const std::string& line : found(one.out)) {
        std::istringstream words(line);
        std::string nodes, target, completions, grid;
        words >> nodes >> target >> completions >> grid;
        std::string& worst = worst_line[target == "count" ? 0 : 1];
        if (worst.empty()) {
            worst = nodes;
            worst += " nodes, ";
            worst += completions;
            worst += " completions: ";
            worst += grid;
        }
    }
    std::istringstream in(one.err);
    std::string line;
    long long last_climb = -1;
    unsigned long long last_nodes[2] = {0, 0};
    std::string last_line[2];
    int lines = 0;
    while (std::getline(in, line)) {
        ++lines;
        // "climb N: worst TARGET so far, NODES nodes, ..."
        std::istringstream words(line);
        std::string climb_word, number, worst, target, so, far, nodes_word;
        words >> climb_word >> number >> worst >> target >> so >> far >> nodes_word;
        ASSERT_TRUE(climb_word == "climb" && number.ends_with(':') && worst == "worst") << line;
        const long long climb = std::stoll(number);
        const unsigned long long nodes = std::stoull(nodes_word);
        EXPECT_GT(climb, last_climb) << line;
        last_climb = climb;
        const int which = std::string(target) == "count" ? 0 : 1;
        EXPECT_GT(nodes, last_nodes[which]) << line;
        last_nodes[which] = nodes;
        last_line[which] = line.substr(line.find(" so far, ") + 9);
    }
    EXPECT_GE(lines, 2);
    for (int which = 0; which < 2; ++which) EXPECT_EQ(last_line[which], worst_line[which]);
    // Without the option, standard error stays empty.
    std::vector<std::string> quiet = climbs;
    quiet.pop_back();
    EXPECT_EQ(run(quiet).err, "");
}

TEST(AdversaryTool, FailsAboveTheBoundNamingTheGrids) {
    const RunResult over =
        run({"--restarts", "2", "--steps", "20", "--top", "0", "--fail-above", "0"});
    EXPECT_EQ(over.exit_status, 1) << over.err;
    EXPECT_NE(over.out.find("over the bound of 0 nodes:\n"), std::string::npos) << over.out;
    const RunResult within =
        run({"--restarts", "2", "--steps", "20", "--top", "0", "--fail-above", "1000000"});
    EXPECT_EQ(within.exit_status, 0) << within.err;
    EXPECT_EQ(within.out.find("over the bound"), std::string::npos) << within.out;
    const RunResult bad = run({"--threads", "0"});
    EXPECT_EQ(bad.exit_status, 2);
    EXPECT_EQ(bad.err,
              "tessarin-adversary: bad value for --threads: '0'\n"
              "Try 'tessarin-adversary --help'.\n");
}

TEST(AdversaryTool, MeasuresTheGridsOfAFile) {
    // W1 of the regression collection: no completion; a full grid less one cell: no guess.
    const std::string w1 =
        "000000000038000000000000000000000608000000000000000000109050000004000030500091000";
    const std::string nearly_full =
        "034678912672195348198342567859761423426853791713924856961537284287419635345286179";
    const RunResult measured =
        run({"--measure", "grids.txt"}, "# two grids\n" + w1 + "\n" + nearly_full + "\n");
    ASSERT_EQ(measured.exit_status, 0) << measured.err;
    std::istringstream in(measured.out);
    std::string heading, first, second;
    std::getline(in, heading);
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_TRUE(first.ends_with("  0  " + w1)) << first;
    EXPECT_TRUE(second.ends_with("  1  " + nearly_full)) << second;
    std::istringstream words(second);
    std::string count_nodes, count_ms, smallest_nodes;
    words >> count_nodes >> count_ms >> smallest_nodes;
    EXPECT_EQ(count_nodes, "0");
    EXPECT_EQ(smallest_nodes, "0");
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

// Only the grids it reports are kept: a run of many climbs holds no more memory than a short
// one, and with --fail-above the grids over the bound past the first hundred are counted.
TEST(AdversaryTool, KeepsOnlyWhatItReports) {
    const std::string climbs = kSanitized ? "3000" : "30000";
    e2e::TempDir folder;
    const RunResult many =
        e2e::run_program({.program = TESSARIN_ADVERSARY_PATH,
                          .arguments = {"--restarts", climbs, "--steps", "0", "--top", "3",
                                        "--threads", "2", "--progress"},
                          .directory = folder.path});
    ASSERT_EQ(many.exit_status, 0) << many.err;
    EXPECT_TRUE(many.out.starts_with(climbs + " climbs in ")) << many.out;
    EXPECT_EQ(found(many.out).size(), 3U);
    if (!kSanitized) {
        EXPECT_LT(many.max_resident_kb, 10L * 1024);
    }
    // 250 climbs, every one listed; then only the hundred worst over the bound named.
    const std::vector<std::string> all =
        found(run({"--restarts", "250", "--steps", "0", "--top", "250"}).out);
    ASSERT_EQ(all.size(), 250U);
    const auto over = static_cast<std::size_t>(std::ranges::count_if(
        all, [](const std::string& line) { return !line.starts_with("0 "); }));
    ASSERT_GT(over, 100U);
    const RunResult bounded =
        run({"--restarts", "250", "--steps", "0", "--top", "0", "--fail-above", "0"});
    EXPECT_EQ(bounded.exit_status, 1);
    std::vector<std::string> expected = {"over the bound of 0 nodes:"};
    expected.insert(expected.end(), all.begin(), all.begin() + 100);
    expected.push_back("and " + std::to_string(over - 100) + " more over the bound");
    EXPECT_EQ(found(bounded.out), expected);
}

// What it promises or refuses: output that cannot be written is an error, an empty --measure
// names no file, and the givens asked for are the givens of every grid, however many.
TEST(AdversaryTool, KeepsItsPromisesOrSaysWhyNot) {
    const std::string no_room = "tessarin-adversary: write error: No space left on device\n";
    const struct {
        std::vector<std::string> arguments;
        std::string output_path;
        int status;
        std::string err;
    } cases[] = {
        {{"--restarts", "2", "--steps", "5"}, "/dev/full", 1, no_room},
        {{"--measure", "grids.txt"}, "/dev/full", 1, no_room},
        {{"--measure="},
         "",
         2,
         "tessarin-adversary: bad value for --measure: ''\nTry 'tessarin-adversary --help'.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        e2e::TempDir folder;
        e2e::write_files(folder.path, {{"grids.txt", std::string(81, '0') + "\n"}});
        const RunResult outcome = e2e::run_program({.program = TESSARIN_ADVERSARY_PATH,
                                                    .arguments = c.arguments,
                                                    .directory = folder.path,
                                                    .output_path = c.output_path});
        EXPECT_EQ(outcome.exit_status, c.status);
        EXPECT_EQ(outcome.err, c.err);
        EXPECT_EQ(outcome.out, "");
    }
    for (const int givens : {30, 70, 81}) {
        SCOPED_TRACE(givens);
        const std::string range = std::to_string(givens) + "-" + std::to_string(givens);
        const RunResult outcome =
            run({"--restarts", "6", "--steps", "20", "--top", "6", "--givens", range});
        ASSERT_EQ(outcome.exit_status, 0) << outcome.err;
        const std::vector<std::string> lines = found(outcome.out);
        EXPECT_EQ(lines.size(), 6U);
        for (const std::string& line : lines) {
            std::istringstream words(line);
            std::string nodes, target, completions, grid;
            words >> nodes >> target >> completions >> grid;
            ASSERT_EQ(grid.size(), 81U) << line;
            EXPECT_EQ(std::ranges::count_if(grid, [](char c) { return c != '0'; }), givens) << line;
        }
    }
}

// The count nodes of the one grid of a --measure run.
std::string count_nodes_of(const RunResult& measured) {
    std::istringstream in(measured.out);
    std::string heading, row, nodes;
    std::getline(in, heading);
    std::getline(in, row);
    std::istringstream(row) >> nodes;
    return nodes;
}

TEST(AdversaryTool, ListsTheRemediesAndMeasuresWithoutThem) {
    const RunResult listed = run({"--remedies"});
    ASSERT_EQ(listed.exit_status, 0) << listed.err;
    std::istringstream names(listed.out);
    std::vector<std::string> remedies;
    for (std::string name; std::getline(names, name);) remedies.push_back(name);
    ASSERT_GE(remedies.size(), 2U) << listed.out;
    EXPECT_NE(std::find(remedies.begin(), remedies.end(), "band-filling"), remedies.end());

    // A grid whose count asks whether its bands can be filled, once its first attempt runs to
    // its budget.
    const std::string grid =
        "020000600400020000100000000000000000008000000000000000000000094013060000009000002\n";
    const RunResult with = run(
        {"--measure", "grids.txt", "--without", "early-restart", "--without", "open-grids"}, grid);
    const RunResult without =
        run({"--measure", "grids.txt", "--without", "early-restart", "--without", "open-grids",
             "--without", "band-filling", "--without", "crowded-units"},
            grid);
    ASSERT_EQ(with.exit_status, 0) << with.err;
    ASSERT_EQ(without.exit_status, 0) << without.err;
    EXPECT_LT(std::stoll(count_nodes_of(with)), std::stoll(count_nodes_of(without)));

    const RunResult unknown = run({"--measure", "grids.txt", "--without", "luck"}, grid);
    EXPECT_EQ(unknown.exit_status, 2);
    EXPECT_NE(unknown.err.find("'luck'"), std::string::npos) << unknown.err;
}

}  // namespace
}  // namespace tessarin
