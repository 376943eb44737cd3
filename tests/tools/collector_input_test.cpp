// What the two tools that answer puzzles share for collections: every puzzle form, candidates
// that narrow the answers, --keep-going and --format json (its lines parsed back), run as
// processes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/run_program.h"
#include "engine/engine.h"
#include "solver/grid_factory.h"
#include "support/collections.h"

namespace tessarin {
namespace {

using e2e::RunResult;
using nlohmann::json;

// Runs the solving and rating tools as child processes on text fed to standard input and compares
// their output, messages and exit status. The first helpers start a run and split its output into
// lines or JSON objects; the next ones rewrite one puzzle in the input forms the tools accept; the
// last ones rebuild the text notation of a solving step from its JSON. Much of what is expected
// comes from another run of the same tool, so a plain run serves as the measure for other input
// forms, thread counts and JSON. Malformed input and option errors are checked against literal
// messages instead.
RunResult run(const char* program, std::vector<std::string> arguments, const std::string& input,
              const std::string& file = "") {
    // Each run has a folder of its own, declared here so that it outlives the program working in
    // it.
    e2e::TempDir folder;
    if (!file.empty()) e2e::write_files(folder.path, {{"input.txt", file}});
    return e2e::run_program({.program = program,
                             .arguments = std::move(arguments),
                             .directory = folder.path,
                             .input = input});
}
RunResult solve(std::vector<std::string> arguments, const std::string& input) {
    return run(TESSARIN_SOLVE_PATH, std::move(arguments), input);
}
RunResult rate(std::vector<std::string> arguments, const std::string& input) {
    // The mode goes in front, so callers pass only what follows it; without it the tool would make
    // puzzles instead of rating them.
    arguments.insert(arguments.begin(), "--rate");
    return run(TESSARIN_GENERATE_TOOL, std::move(arguments), input);
}

// The newline that ends the text adds no empty last line, but empty lines inside it are kept.
// Empty text gives an empty vector, so a caller that takes front() needs a run that printed
// something.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in{text};
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A rating as the text has it: 7.6, 1.0.
std::string rating_text(const json& rating) {
    char text[16];
    // One decimal, as in the text output: a double near 7.6 comes out as 7.6 and a JSON number 1
    // as 1.0, so both formats can be compared as strings.
    std::snprintf(text, sizeof text, "%.1f", rating.get<double>());
    return text;
}

// Each line must be a complete JSON value by itself: parse throws on a broken or empty line, which
// fails the calling test.
std::vector<json> json_lines(const std::string& text) {
    std::vector<json> objects;
    for (const std::string& line : lines_of(text)) objects.push_back(json::parse(line));
    return objects;
}

// The candidates of each cell as a person writes them in: every digit no given peer holds.
Candidates pencil_marks(const Grid& grid) {
    Candidates marks{};
    for (int cell = 0; cell < kCells; ++cell) {
        const int row = cell / kSide;
        const int column = cell % kSide;
        const int given = at_cell(grid, cell);
        // A given keeps its own digit as its only candidate; an empty cell starts with all nine
        // and loses digits below.
        DigitSet open = given != 0 ? digit_bit(given) : kNineDigits;
        // The second condition skips the scan for givens. An empty cell also meets itself here,
        // but holds 0 and so removes nothing.
        for (int other = 0; other < kCells && given == 0; ++other) {
            const int r = other / kSide;
            const int c = other % kSide;
            if ((r == row || c == column || box_of(r, c) == box_of(row, column)) &&
                at_cell(grid, other) != 0)
                open &= static_cast<DigitSet>(~digit_bit(at_cell(grid, other)));
        }
        marks[static_cast<std::size_t>(cell)] = open;
    }
    return marks;
}

// Nine lines of nine groups of candidates with | between the stacks.
std::string candidate_grid(const Candidates& marks) {
    std::string text;
    for (int cell = 0; cell < kCells; ++cell) {
        for (int digit = 1; digit <= kSide; ++digit) {
            if ((marks[static_cast<std::size_t>(cell)] & digit_bit(digit)) != 0)
                text += static_cast<char>('0' + digit);
        }
        // The end of a row is tested first because its last column also leaves 2 when divided by
        // the box side: cell 8 gets a newline, cells 2 and 5 get the bar, cell 3 a space.
        text += cell % kSide == kSide - 1 ? "\n" : cell % kBoxSide == 2 ? " | " : " ";
    }
    return text;
}

// Nine characters a cell with no separators, 729 in all. Each digit stands at its own place and a
// dot marks a missing one, so the candidates 1 and 5 become "1...5....".
std::string candidate_line(const Candidates& marks) {
    std::string line;
    for (const DigitSet digits : marks) {
        for (int digit = 1; digit <= kSide; ++digit)
            line += (digits & digit_bit(digit)) != 0 ? static_cast<char>('0' + digit) : '.';
    }
    return line;
}

// Nine rows, a cell a character, with a frame of + - |.
std::string framed_grid(const std::string& line) {
    std::string text = "+---+---+---+\n";
    for (int row = 0; row < kSide; ++row) {
        // Index of the row's first cell: row 4 starts at 36. The line must hold all 81 cells,
        // since the three pieces of each row are cut from it by position.
        const auto first = static_cast<std::size_t>(row) * kSide;
        text += "|" + line.substr(first, 3) + "|" + line.substr(first + 3, 3) + "|" +
                line.substr(first + 6, 3) + "|\n";
        // A frame line follows rows 2, 5 and 8. With the one on top that makes 13 lines for a
        // grid, a number the line numbers in later error messages depend on.
        if (row % kBoxSide == 2) text += "+---+---+---+\n";
    }
    return text;
}

// One hard puzzle in every form, an empty line after each.
std::vector<std::string> every_form(const std::string& line) {
    const Grid givens = testing::grid_of(line);
    std::string spaced;
    for (std::size_t cell = 0; cell < static_cast<std::size_t>(kCells); ++cell) {
        // This form writes empty cells as 0 where the others built from the line keep the dot, so
        // both signs are tried.
        spaced += line[cell] == '.' ? '0' : line[cell];
        spaced += cell % kSide == kSide - 1 ? "\n" : " ";
    }
    // The first three differ only in what follows the cells: nothing, a comma and fields, or
    // blanks and free text. The last three already end in a newline, so none is added to them.
    return {line + "\n",
            line + ",11.9,ER\n",
            line + " \tfrom a list\n",
            candidate_line(pencil_marks(givens)) + "\n",
            framed_grid(line),
            spaced,
            candidate_grid(pencil_marks(givens))};
}

TEST(CollectorInput, EveryFormGetsTheSameAnswerFromEitherTool) {
    const std::string puzzle = testing::collection_lines("top1465.txt", 1).front();
    const std::vector<std::string> forms = every_form(puzzle);
    std::string input;
    // The extra newline leaves an empty line between one form and the next, including those that
    // span several lines.
    for (const std::string& form : forms) input += form + "\n";
    // The bare puzzle line gives the reference answer, which must then appear once for each form.
    const RunResult one = solve({}, puzzle + "\n");
    const RunResult all = solve({}, input);
    ASSERT_EQ(all.exit_status, 0) << all.err;
    EXPECT_EQ(all.err, "");
    EXPECT_EQ(lines_of(all.out), std::vector<std::string>(forms.size(), lines_of(one.out).front()));
    const RunResult rated_one = rate({}, puzzle + "\n");
    const RunResult rated_all = rate({}, input);
    ASSERT_EQ(rated_all.exit_status, 0) << rated_all.err;
    // Without this check the comparison below would also pass if the tool called the puzzle
    // invalid in every form.
    ASSERT_NE(rated_one.out, "invalid\n");
    EXPECT_EQ(lines_of(rated_all.out),
              std::vector<std::string>(forms.size(), lines_of(rated_one.out).front()));
}

// A field after a puzzle of a long collection, past the first batches, leaves every answer as
// it was.
TEST(CollectorInput, AFieldAfterAPuzzleDeepInACollectionStopsNothing) {
    const std::vector<std::string> lines = testing::collection_lines("hardest11plus.txt", 1005);
    std::string plain;
    std::string with_field;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        plain += lines[i] + "\n";
        // Only the line at index 1000 gets a field. Four puzzles come after it, so the test also
        // sees whether reading goes on past it.
        with_field += lines[i] + (i == 1000 ? ",11.9\n" : "\n");
    }
    for (const char* threads : {"1", "4"}) {
        const RunResult expected = solve({"-j", threads}, plain);
        const RunResult got = solve({"-j", threads}, with_field);
        EXPECT_EQ(got.exit_status, 0) << got.err;
        EXPECT_EQ(got.err, "");
        // One line for each puzzle; comparing the two outputs alone would not notice if both
        // stopped early.
        EXPECT_EQ(std::ranges::count(got.out, '\n'), 1005);
        EXPECT_EQ(e2e::first_difference(expected.out, got.out), "") << threads;
    }
}

// Two completions that differ in a rectangle of four cells: candidates in one corner that allow
// only the larger completion change what both tools answer.
TEST(CollectorInput, CandidatesThatExcludeAllowedDigitsChangeTheAnswers) {
    // A fixed seed, so that the generator yields the same sequence of numbers in every run.
    std::mt19937 rng(12);
    int checked = 0;
    // A round may find no puzzle, so up to 50 are tried for three. The check after the loop fails
    // if fewer turned up, since the expectations inside would then have been skipped.
    for (int round = 0; round < 50 && checked < 3; ++round) {
        const auto found = testing::rectangle_puzzle(rng);
        if (!found) continue;
        const auto& [puzzle, smaller, larger, corner] = *found;
        Candidates marks = pencil_marks(puzzle);
        // Two candidates, so that the corner is no given: the larger completion's digit and one
        // its peers rule out anyway.
        int ruled_out = 1;
        // Takes the lowest digit that neither completion has in the corner. At most two digits are
        // passed over, so it stops at 3 or earlier: 1 and 2 in the corner give 3, 4 and 7 give 1.
        while (ruled_out == at_cell(smaller, corner) || ruled_out == at_cell(larger, corner))
            ++ruled_out;
        // The smaller completion's digit is left out, and this alone makes the larger completion
        // the only one.
        marks[static_cast<std::size_t>(corner)] =
            static_cast<DigitSet>(digit_bit(at_cell(larger, corner)) | digit_bit(ruled_out));
        // The same narrowed puzzle twice, as a grid and as a single line, so each run below must
        // give two equal answers.
        const std::string narrowed = candidate_grid(marks) + candidate_line(marks) + "\n";
        const std::string plain = digits_of(puzzle) + "\n";

        // With both completions open the solver prints the smaller one, so the larger one in the
        // next check can only come from the candidates.
        EXPECT_EQ(solve({}, plain).out, digits_of(smaller) + "\n");
        EXPECT_EQ(solve({}, narrowed).out, digits_of(larger) + "\n" + digits_of(larger) + "\n");
        EXPECT_EQ(solve({"--first"}, narrowed).out,
                  digits_of(larger) + "\n" + digits_of(larger) + "\n");
        EXPECT_EQ(solve({"--count"}, plain).out, "2\n");
        EXPECT_EQ(solve({"--count"}, narrowed).out, "1\n1\n");
        // Two completions make a puzzle invalid for rating; the narrowed one has a single
        // completion and gets a level.
        EXPECT_EQ(rate({}, plain).out, "invalid\n");
        const std::vector<std::string> ratings = lines_of(rate({}, narrowed).out);
        ASSERT_EQ(ratings.size(), 2U);
        EXPECT_TRUE(ratings[0].starts_with("easy ")) << ratings[0];
        EXPECT_EQ(ratings[1], ratings[0]);
        ++checked;
    }
    EXPECT_EQ(checked, 3);
}

// Malformed lines among the puzzles: with --keep-going each has an error line in its place, on
// any number of threads, the run goes on and ends with status 1; without, it ends at the first.
TEST(CollectorInput, KeepGoingWritesOneLinePerPuzzleAndExitsOne) {
    const std::string puzzle = testing::collection_lines("top1465.txt", 1).front();
    const std::string framed = framed_grid(puzzle);
    std::size_t fourth = 0;  // the frame and three rows, then an empty line
    // Each step moves past one newline. Every line of the frame form is 14 characters with its
    // newline, so four steps end at 56, the start of the frame line below the third row.
    for (int line = 0; line < 4; ++line) fourth = framed.find('\n', fourth) + 1;
    // The added newline makes an empty line, which ends this grid early; the later cut grid is
    // ended by a puzzle line instead.
    const std::string cut_grid = framed.substr(0, fourth) + "\n";
    // The last grid is cut short by a puzzle line, which is then read as a puzzle of its own;
    // its field is not UTF-8.
    const std::string input = puzzle + "\n" + puzzle + "x\n" + cut_grid + framed +
                              puzzle.substr(1) + "\n" + "\n" + puzzle + ",field\n" +
                              framed.substr(0, fourth) + puzzle + ",\xff\xfe\n";
    const std::string answer = lines_of(solve({}, puzzle + "\n").out).front();
    // One entry for each puzzle in input order. The input's lines are: 1 a puzzle, 2 the bad
    // character, 3 to 6 the cut grid, 7 empty, 8 to 20 the whole grid, 21 the short line, 22
    // empty, 23 a puzzle with a field, 24 to 27 the second cut grid, 28 the last puzzle. A cut
    // grid is reported at the line where it starts.
    const std::vector<std::string> expected = {
        answer,
        "error: <stdin>:2: bad character 'x' at column 82",
        "error: <stdin>:3: grid cut short: 3 of 9 rows",
        answer,
        "error: <stdin>:21: wrong length: 80 cells, 81 expected",
        answer,
        "error: <stdin>:24: grid cut short: 3 of 9 rows",
        answer,
    };
    // Standard error has the same four messages, with the program's name in place of "error:".
    const std::string messages =
        "tessarin-solve: <stdin>:2: bad character 'x' at column 82\n"
        "tessarin-solve: <stdin>:3: grid cut short: 3 of 9 rows\n"
        "tessarin-solve: <stdin>:21: wrong length: 80 cells, 81 expected\n"
        "tessarin-solve: <stdin>:24: grid cut short: 3 of 9 rows\n";
    for (const char* threads : {"1", "3"}) {
        const RunResult kept = solve({"--keep-going", "-j", threads}, input);
        EXPECT_EQ(kept.exit_status, 1) << threads;
        EXPECT_EQ(lines_of(kept.out), expected) << threads;
        EXPECT_EQ(kept.err, messages) << threads;
    }
    // Without the option the bad second line ends the run with status 2, and the answer found
    // before it is still written.
    const RunResult ended = solve({}, input);
    EXPECT_EQ(ended.exit_status, 2);
    EXPECT_EQ(ended.out, answer + "\n");

    const std::vector<json> objects =
        json_lines(solve({"--keep-going", "--format=json"}, input).out);
    ASSERT_EQ(objects.size(), expected.size());
    // Comparing the whole object also proves that an error line has no other key.
    EXPECT_EQ(objects[1], json({{"error", "<stdin>:2: bad character 'x' at column 82"}}));
    EXPECT_EQ(objects[3]["solution"], answer);
    EXPECT_EQ(objects[5]["fields"], "field");
    EXPECT_EQ(objects[7]["fields"], "\xEF\xBF\xBD\xEF\xBF\xBD");  // each bad byte replaced

    const RunResult rated = rate({"--keep-going"}, input);
    EXPECT_EQ(rated.exit_status, 1);
    const std::vector<std::string> ratings = lines_of(rated.out);
    ASSERT_EQ(ratings.size(), expected.size());
    // The rater words its error lines like the solver, so entries of the same list serve for both.
    EXPECT_EQ(ratings[2], expected[2]);
    EXPECT_EQ(ratings[5], ratings[0]);
    EXPECT_EQ(ratings[6], expected[6]);
    EXPECT_EQ(ratings[7], ratings[0]);
}

// Four puzzles go through the solver as text and as JSON: a bare line, one with a field, one
// without a solution and one as a candidate grid. The text answers and counts are the expected
// values for the JSON ones, matched by index, and optional keys must be absent where nothing calls
// for them.
TEST(CollectorInput, SolveWritesJsonLinesThatParseBack) {
    const std::vector<std::string> puzzles = testing::collection_lines("top1465.txt", 3);
    // Two 1s in the first row contradict each other, so this puzzle has no completion.
    const std::string clash = "11" + std::string(kCells - 2, '.');
    const Candidates marks = pencil_marks(testing::grid_of(puzzles[2]));
    const std::string input =
        puzzles[0] + "\n" + puzzles[1] + ",11.9\n" + clash + "\n" + candidate_grid(marks);
    const std::vector<std::string> text = lines_of(solve({}, input).out);
    const std::vector<std::string> counts = lines_of(solve({"--count"}, input).out);
    const RunResult plain = solve({"--format", "json"}, input);
    ASSERT_EQ(plain.exit_status, 0) << plain.err;
    const std::vector<json> objects = json_lines(plain.out);
    ASSERT_EQ(objects.size(), 4U);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // The puzzle is given back as its 81 cells, whatever form it came in: the field is gone
        // from the second, and the candidate grid shrinks to its givens.
        EXPECT_EQ(objects[i]["puzzle"], digits_of(testing::grid_of(i < 2    ? puzzles[i]
                                                                   : i == 2 ? clash
                                                                            : puzzles[2])));
        // What the text output says in words is a null in JSON, so the key is there either way.
        if (text[i] == "no solution") {
            EXPECT_TRUE(objects[i]["solution"].is_null());
        } else {
            EXPECT_EQ(objects[i]["solution"], text[i]);
        }
        EXPECT_FALSE(objects[i].contains("nodes"));
        EXPECT_FALSE(objects[i].contains("count"));
    }
    // The fields and candidates keys appear only for puzzles that came with them. Candidates come
    // back as the 729-character line even though they were entered as a grid.
    EXPECT_FALSE(objects[0].contains("fields"));
    EXPECT_EQ(objects[1]["fields"], "11.9");
    EXPECT_FALSE(objects[0].contains("candidates"));
    EXPECT_EQ(objects[3]["candidates"], candidate_line(marks));

    const std::vector<json> counted =
        json_lines(solve({"--format=json", "--count", "--stats"}, input).out);
    ASSERT_EQ(counted.size(), 4U);
    for (std::size_t i = 0; i < counted.size(); ++i) {
        EXPECT_EQ(counted[i]["count"], std::stoi(counts[i]));
        // Counting replaces the solution, and the node number comes only with --stats.
        EXPECT_FALSE(counted[i].contains("solution"));
        // The parser stores a whole number without a minus sign as unsigned, so a negative or
        // fractional value would fail here.
        EXPECT_TRUE(counted[i]["nodes"].is_number_unsigned());
    }
    EXPECT_GT(counted[0]["nodes"].get<unsigned>(), 0U);  // a hard puzzle needs a search
    const std::vector<json> first = json_lines(solve({"--format=json", "--first"}, input).out);
    EXPECT_EQ(first[0]["solution"], text[0]);  // the only completion
}

// "box 2" as a branch path's link names it: "b2".
std::string short_unit(const std::string& unit) {
    // The first letter and whatever follows the space, so the name must contain one: "row 3"
    // becomes "r3".
    return unit.substr(0, 1) + unit.substr(unit.find(' ') + 1);
}

// A forcing chain's branch from its JSON, in the notation of the step's text.
std::string branch_text(const json& branch, const std::string& removals) {
    // The text starts with the assumption, as in "r1c1=5", then gives each link after " > " and
    // the outcome after " => ".
    std::string text = branch["assume"]["cell"].get<std::string>() + "=" +
                       std::to_string(branch["assume"]["digit"].get<int>());
    for (const json& link : branch["links"]) {
        text += " > " + link["cell"].get<std::string>() + (link["placed"].get<bool>() ? "=" : "-") +
                std::to_string(link["digit"].get<int>());
        // Only placements carry a reason in brackets: the short unit name for a hidden single, "n"
        // otherwise. An eliminated digit is written with "-" and no bracket, so "r2c3=4[b1]"
        // stands next to "r1c2-5".
        if (link["placed"].get<bool>()) {
            text += "[" +
                    (link["single"] == "hidden" ? short_unit(link["unit"].get<std::string>())
                                                : std::string("n")) +
                    "]";
        }
        // A link may rest on a branch of its own, written in braces by the same function. The
        // recursion ends at links without an inner branch.
        if (link.contains("inner")) text += "{" + branch_text(link["inner"], removals) + "}";
    }
    const json& end = branch["end"];
    text += " => ";
    // A branch ends in a cell without candidates, in a unit without a place for a digit, or else
    // in the removals of the step, which the caller has to pass in because the branch does not
    // hold them.
    if (end["kind"] == "empty-cell") return text + end["cell"].get<std::string>() + " empty";
    if (end["kind"] == "no-place") {
        return text + "no " + std::to_string(end["digit"].get<int>()) + " in " +
               short_unit(end["unit"].get<std::string>());
    }
    return text + removals;
}

// Rates the same puzzles as text and as JSON, then rebuilds each text line from the JSON and
// compares the two. This shows that the JSON holds everything the text says, and in the same
// order.
TEST(CollectorInput, RateWritesJsonLinesThatParseBack) {
    const std::vector<std::string> puzzles = testing::collection_lines("top1465.txt", 2);
    const std::string clash = "11" + std::string(kCells - 2, '.');
    const std::string input = puzzles[0] + "\n" + puzzles[1] + "\n" + clash + "\n";
    const RunResult text = rate({"--steps"}, input);
    const RunResult lines = rate({"--steps", "--format=json"}, input);
    ASSERT_EQ(lines.exit_status, 0) << lines.err;
    const std::vector<json> objects = json_lines(lines.out);
    ASSERT_EQ(objects.size(), 3U);
    // The text: a rating line, then its steps indented.
    std::vector<std::vector<std::string>> printed;
    for (const std::string& line : lines_of(text.out)) {
        // A line without the indent opens a new group and an indented one joins the latest, so the
        // output has to begin with a rating line.
        if (!line.starts_with("  ")) {
            printed.push_back({line});
        } else {
            printed.back().push_back(line.substr(2));
        }
    }
    ASSERT_EQ(printed.size(), 3U);
    int branched = 0;
    // Only the two real puzzles have steps; the contradictory third one is compared as a whole at
    // the end.
    for (std::size_t i = 0; i < 2; ++i) {
        const json& object = objects[i];
        EXPECT_EQ(object["puzzle"], digits_of(testing::grid_of(puzzles[i])));
        std::ostringstream rating;
        rating << object["level"].get<std::string>() << ' ' << rating_text(object["rating"]) << ' '
               << object["technique"].get<std::string>();
        EXPECT_EQ(rating.str(), printed[i][0]);
        // The first entry of a group is the rating line itself, hence one less. This also keeps
        // the index s + 1 below within the group.
        ASSERT_EQ(object["steps"].size(), printed[i].size() - 1);
        for (std::size_t s = 0; s < object["steps"].size(); ++s) {
            const json& step = object["steps"][s];
            const std::string& line = printed[i][s + 1];
            std::ostringstream shown;
            shown << rating_text(step["rating"]) << ' ' << step["technique"].get<std::string>();
            if (step.contains("placement")) {
                shown << ' ' << step["placement"]["cell"].get<std::string>() << '='
                      << step["placement"]["digit"].get<int>();
                // Some placements name no unit, and their text then ends at the digit.
                if (step["placement"].contains("unit")) {
                    shown << " in " << step["placement"]["unit"].get<std::string>();
                }
            }
            EXPECT_FALSE(step["explanation"].get<std::string>().empty());
            std::string removals;
            // Removals come before uses, as in the text. A removal is written like "r3c4-57", a
            // used cell like "r1c2:57", and the word "using" stands once before the used cells.
            for (const char* part : {"removals", "uses"}) {
                if (!step.contains(part)) continue;
                if (std::string(part) == "uses") shown << " using";
                for (const json& cell : step[part]) {
                    std::ostringstream one;
                    one << cell["cell"].get<std::string>()
                        << (std::string(part) == "uses" ? ':' : '-');
                    for (const json& digit : cell["digits"]) one << digit.get<int>();
                    shown << ' ' << one.str();
                    if (std::string(part) == "removals") {
                        // Collected separately because a branch that ends in no contradiction
                        // repeats the removals. The branches must therefore be written after this
                        // loop.
                        removals += (removals.empty() ? "" : " ") + one.str();
                    }
                }
            }
            // A forcing chain's branches, each to its end.
            if (step.contains("branches")) {
                ++branched;
                for (const json& branch : step["branches"]) {
                    shown << " ; " << branch_text(branch, removals);
                }
            }
            EXPECT_EQ(shown.str(), line);
        }
    }
    EXPECT_GT(branched, 0);  // top1465's first two need forcing chains, the second nested ones
    // Even with --steps an invalid puzzle has just these two keys, without a rating or a list of
    // steps.
    EXPECT_EQ(objects[2],
              json({{"puzzle", digits_of(testing::grid_of(clash))}, {"level", "invalid"}}));
}

// A bad value or a misplaced option ends the run with status 2 and two lines on standard error:
// the problem, then where to find help.
TEST(CollectorInput, SharedOptionsAreCheckedLikeAnyOther) {
    const RunResult xml = solve({"--format", "xml"}, "");
    EXPECT_EQ(xml.exit_status, 2);
    EXPECT_EQ(xml.err,
              "tessarin-solve: --format needs text or json, not 'xml'\n"
              "Try 'tessarin-solve --help'.\n");
    // Called through run because rate would add --rate, and with it these options would be
    // allowed.
    const RunResult generate = run(TESSARIN_GENERATE_TOOL, {"--level", "easy", "--keep-going"}, "");
    EXPECT_EQ(generate.exit_status, 2);
    EXPECT_EQ(generate.err,
              "tessarin-generate: --keep-going and --format go with --rate\n"
              "Try 'tessarin-generate --help'.\n");
}

}  // namespace
}  // namespace tessarin
