// tessarin-solve: reads puzzles one a line from the files named (standard input when none or
// for "-") and writes one line for each: its smallest completion as 81 digits, the same the
// solver gives, or "no solution"; with --first, the first completion the engine finds; with
// --count, the number of completions (2 meaning two or more). The puzzles are answered on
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
    {"count"},     {"first"},   {"stats"},           {"jobs", 'j', true},
    {"help", 'h'}, {"version"}, cli::kKeepGoingRule, cli::kFormatRule,
};

struct Options {
    bool count = false;
    bool first = false;
    bool stats = false;
    bool help = false;
    bool version = false;
    int jobs = 0;  // 0: one for each processor this process may run on
    std::vector<std::string> files;
    cli::RunSettings settings{.program = kSolveProgram};  // --keep-going, --format
};

std::optional<std::string> parse_options(int argc, char** argv, Options& options) {
    cli::Arguments arguments;
    const std::span<const char* const> words(argv + 1, static_cast<std::size_t>(argc - 1));
    if (auto problem = cli::parse_arguments(kOptionRules, words, arguments)) return problem;
    for (const cli::GivenOption& given : arguments.options) {
        if (given.name == "count") options.count = true;
        if (given.name == "first") options.first = true;
        if (given.name == "stats") options.stats = true;
        if (given.name == "help") options.help = true;
        if (given.name == "version") options.version = true;
        if (given.name == "jobs") {
            if (auto problem = cli::read_jobs(given.value, options.jobs)) return problem;
        }
        if (auto problem = cli::take_run_option(given, options.settings)) return problem;
    }
    if (options.count && options.first) return "--count and --first do not go together";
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

// The answer to one puzzle, as the options ask for it; runs on many threads at once. Returns
// the search nodes it took when --stats asks for them, else 0.
std::uint64_t answer(const Options& options, const cli::InputPuzzle& puzzle, std::string& output) {
    tessarin::SearchEffort effort;
    tessarin::SearchEffort* const measured = options.stats ? &effort : nullptr;
    int completions = 0;
    std::optional<Grid> completion;
    if (options.count) {
        completions = count(puzzle, 2, nullptr, measured);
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
        output += static_cast<char>('0' + completions);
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
    const cli::RunTotals totals = cli::answer_inputs(
        options.files,
        cli::PuzzleAnswer([&options](const cli::InputPuzzle& puzzle, std::string& output) {
            return answer(options, puzzle, output);
        }),
        settings);
    if (options.stats) print_stats(totals);
    return totals.status;
}
