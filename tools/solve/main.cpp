// tessarin-solve: reads puzzles one a line from the files named (standard input when none or
// for "-") and writes one line for each: its smallest completion as 81 digits, the same the
// solver gives, or "no solution"; with --first, the first completion the engine finds; with
// --count, the number of completions (2 meaning two or more; --count=N counts up to N); with
// --minimal, whether every given is needed, naming those that are not. The puzzles are answered on
// several threads (--jobs) and written in input order. --stats adds on standard error a line
// naming the slowest puzzle and its time, one naming the puzzle that took the most search
// nodes and their number, then a last line with puzzles, wall time, the puzzles' own time
// added up, and puzzles a second.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/json_line.h"
#include "cli/messages.h"
#include "cli/numbers.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/puzzle_run.h"
#include "cli/run_options.h"
#include "cli/version.h"
#include "cli/workers.h"
#include "engine/engine.h"
#include "text/solve_tool.h"

namespace {

using tessarin::Grid;
namespace cli = tessarin::cli;
using tessarin::text::kSolveProgram;

constexpr cli::OptionRule kOptionRules[] = {
    {.name = "count", .value_after_equals = true},
    {"minimal"},
    {"first"},
    {"stats"},
    {"jobs", 'j', true},
    {"help", 'h'},
    {"version"},
    cli::kKeepGoingRule,
    cli::kFormatRule,
};

// What a bare --count counts up to: 2 tells one completion from several.
constexpr int kPlainCountLimit = 2;
// The largest --count=N: the count of completions fits an int.
constexpr int kMostCount = 1'000'000'000;

struct Options {
    bool count = false;
    int count_limit = kPlainCountLimit;
    bool minimal = false;
    bool first = false;
    bool stats = false;
    bool help = false;
    bool version = false;
    int jobs = 0;  // 0: one for each processor this process may run on
    std::vector<std::string> files;
    cli::RunSettings settings{.program = kSolveProgram};  // --keep-going, --format
};

// The value of --count=N; a bare --count counts to 2.
std::optional<std::string> read_count(std::string_view text, int& limit) {
    if (text.empty()) {
        limit = kPlainCountLimit;
        return std::nullopt;
    }
    const auto number = cli::whole_number(text, 1, kMostCount);
    if (!number) {
        return "--count needs a whole number from 1 to " + std::to_string(kMostCount) + ", not '" +
               std::string(text) + "'";
    }
    limit = static_cast<int>(*number);
    return std::nullopt;
}

std::optional<std::string> parse_options(int argc, char** argv, Options& options) {
    cli::Arguments arguments;
    const std::span<const char* const> words(argv + 1, static_cast<std::size_t>(argc - 1));
    if (auto problem = cli::parse_arguments(kOptionRules, words, arguments)) return problem;
    for (const cli::GivenOption& given : arguments.options) {
        if (given.name == "count") {
            options.count = true;
            if (auto problem = read_count(given.value, options.count_limit)) return problem;
        }
        if (given.name == "minimal") options.minimal = true;
        if (given.name == "first") options.first = true;
        if (given.name == "stats") options.stats = true;
        if (given.name == "help") options.help = true;
        if (given.name == "version") options.version = true;
        if (given.name == "jobs") {
            if (auto problem = cli::read_jobs(given.value, options.jobs)) return problem;
        }
        if (auto problem = cli::take_run_option(given, options.settings)) return problem;
    }
    if (static_cast<int>(options.count) + static_cast<int>(options.first) +
            static_cast<int>(options.minimal) >
        1) {
        return "--count, --first and --minimal do not go together";
    }
    options.files = std::move(arguments.operands);
    if (options.files.empty()) options.files.emplace_back("-");
    return std::nullopt;
}

// A count to the limit, with the candidates when the puzzle came with them.
int count(const cli::InputPuzzle& puzzle, int limit, Grid* solution,
          tessarin::SearchEffort* effort) {
    if (puzzle.candidates != nullptr) {
        return tessarin::count_solutions(puzzle.givens, *puzzle.candidates, limit, solution,
                                         effort);
    }
    return tessarin::count_solutions(puzzle.givens, limit, solution, effort);
}

std::optional<Grid> smallest(const cli::InputPuzzle& puzzle, tessarin::SearchEffort* effort) {
    if (puzzle.candidates != nullptr) {
        return tessarin::smallest_completion(puzzle.givens, *puzzle.candidates,
                                             tessarin::kWalkNodes, effort);
    }
    return tessarin::smallest_completion(puzzle.givens, tessarin::kWalkNodes, effort);
}

// A completion by the quickest route; a puzzle with candidates is counted to its first.
std::optional<Grid> first(const cli::InputPuzzle& puzzle, tessarin::SearchEffort* effort) {
    if (puzzle.candidates != nullptr) {
        Grid found{};
        if (count(puzzle, 1, &found, effort) == 1) return found;
        return std::nullopt;
    }
    return tessarin::find_completion(puzzle.givens, effort);
}

// Whether every given is needed for the one completion: the count of completions (up to 2) and,
// with one, each given that could go alone, the others kept, as rRcC in reading order.
struct Minimality {
    int completions = 0;
    std::vector<std::string> removable;
};

Minimality minimality(const Grid& puzzle, tessarin::SearchEffort* effort) {
    Minimality found{.completions = tessarin::count_solutions(puzzle, 2, nullptr, effort),
                     .removable = {}};
    if (found.completions != 1) return found;
    Grid fewer = puzzle;
    for (std::size_t row = 0; row < tessarin::kSide; ++row) {
        for (std::size_t column = 0; column < tessarin::kSide; ++column) {
            if (puzzle[row][column] == 0) continue;
            fewer[row][column] = 0;
            if (tessarin::count_solutions(fewer, 2, nullptr, effort) == 1) {
                found.removable.push_back("r" + std::to_string(row + 1) + "c" +
                                          std::to_string(column + 1));
            }
            fewer[row][column] = puzzle[row][column];
        }
    }
    return found;
}

// "minimal", "not minimal r1c3 r5c7", "no solution" or "several solutions"; in JSON,
// "minimal" true or false with the "removable" givens, or the "count" (0 or 2) of a puzzle
// without exactly one completion.
std::uint64_t answer_minimality(const Options& options, const cli::InputPuzzle& puzzle,
                                std::string& output) {
    tessarin::SearchEffort effort;
    const Minimality found = minimality(puzzle.givens, options.stats ? &effort : nullptr);
    if (options.settings.format == cli::Format::kJson) {
        cli::JsonObject object = cli::puzzle_object(puzzle);
        if (found.completions == 1) {
            object["minimal"] = found.removable.empty();
            object["removable"] = found.removable;
        } else {
            object["count"] = found.completions;
        }
        if (options.stats) object["nodes"] = effort.nodes;
        cli::append_json_line(object, output);
        return effort.nodes;
    }
    if (found.completions != 1) {
        output += found.completions == 0 ? tessarin::text::kNoSolution
                                         : tessarin::text::kSeveralSolutions;
    } else if (found.removable.empty()) {
        output += tessarin::text::kMinimal;
    } else {
        output += tessarin::text::kNotMinimal;
        for (const std::string& given : found.removable) {
            output += ' ';
            output += given;
        }
    }
    output += '\n';
    return effort.nodes;
}

// The answer to one puzzle, as the options ask for it; runs on many threads at once. Returns
// the search nodes it took when --stats asks for them, else 0.
std::uint64_t answer(const Options& options, const cli::InputPuzzle& puzzle, std::string& output) {
    tessarin::SearchEffort effort;
    tessarin::SearchEffort* const measured = options.stats ? &effort : nullptr;
    int completions = 0;
    std::optional<Grid> completion;
    if (options.minimal) return answer_minimality(options, puzzle, output);
    if (options.count) {
        completions = count(puzzle, options.count_limit, nullptr, measured);
    } else if (options.first) {
        completion = first(puzzle, measured);
    } else {
        completion = smallest(puzzle, measured);
    }
    if (options.settings.format == cli::Format::kJson) {
        cli::JsonObject object = cli::puzzle_object(puzzle);
        if (options.count) {
            object["count"] = completions;
        } else if (completion) {
            object["solution"] = tessarin::digits_of(*completion);
        } else {
            object["solution"] = nullptr;
        }
        if (options.stats) object["nodes"] = effort.nodes;
        cli::append_json_line(object, output);
        return effort.nodes;
    }
    if (options.count) {
        output += std::to_string(completions);
    } else if (completion) {
        tessarin::append_digits(*completion, output);
    } else {
        output += tessarin::text::kNoSolution;
    }
    output += '\n';
    return effort.nodes;
}

void print_stats(const cli::RunTotals& totals) {
    // The summary stays the last line, so scripts can take it with tail -n 1.
    if (totals.puzzles > 0) {
        std::fprintf(stderr, "slowest puzzle: %s, %.3f ms\n", totals.slowest_at.c_str(),
                     std::chrono::duration<double, std::milli>(totals.slowest).count());
        // The clock-free measure: the same on every machine and every run.
        std::fprintf(stderr, "most search nodes: %s, %llu\n", totals.most_effort_at.c_str(),
                     static_cast<unsigned long long>(totals.most_effort));
    }
    const double wall = std::chrono::duration<double>(totals.wall).count();
    const double solving = std::chrono::duration<double>(totals.solving).count();
    std::fprintf(stderr, "%lld puzzles, %.6f s wall, %.6f s solving, %.0f puzzles/s\n",
                 totals.puzzles, wall, solving,
                 wall > 0 ? static_cast<double>(totals.puzzles) / wall : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const auto problem = parse_options(argc, argv, options))
        return cli::usage_error(kSolveProgram, *problem);
    if (options.help) return cli::print_text(kSolveProgram, tessarin::text::kSolveHelp);
    if (options.version) return cli::print_text(kSolveProgram, cli::version_line(kSolveProgram));

    cli::RunSettings settings = options.settings;
    settings.threads = options.jobs > 0 ? options.jobs : cli::available_processors();
    settings.timed = options.stats;
    if (options.minimal) {
        settings.check = [](const tessarin::ReadPuzzle& puzzle) -> std::optional<std::string> {
            if (!puzzle.restricted) return std::nullopt;
            return std::string(tessarin::text::kMinimalReadsNoCandidates);
        };
    }
    const cli::RunTotals totals = cli::answer_inputs(
        options.files,
        cli::PuzzleAnswer([&options](const cli::InputPuzzle& puzzle, std::string& output) {
            return answer(options, puzzle, output);
        }),
        settings);
    if (options.stats) print_stats(totals);
    return totals.status;
}
