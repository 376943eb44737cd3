// tessarin-solve: reads puzzles one a line from the files named (standard input when none or
// for "-") and writes one line for each: its smallest completion as 81 digits, the same the
// solver gives, or "no solution"; with --count, the number of completions (2 meaning two or
// more). --stats adds on standard error a line naming the slowest puzzle and its time, one
// naming the puzzle that took the most search nodes and their number, then a last line with
// puzzles, seconds solving and puzzles a second.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/line_reader.h"
#include "cli/messages.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/progress.h"
#include "cli/puzzle_input.h"
#include "cli/version.h"
#include "engine/engine.h"
#include "text/solve_tool.h"

namespace {

using tessarin::Grid;
namespace cli = tessarin::cli;
using tessarin::text::kSolveProgram;

constexpr cli::OptionSpec kOptionSpecs[] = {
    {"count"},
    {"stats"},
    {"help", 'h'},
    {"version"},
};

struct Options {
    bool count = false;
    bool stats = false;
    bool help = false;
    bool version = false;
    std::vector<std::string> files;
};

struct Run {
    explicit Run(const Options& chosen) : options(chosen) { output.clear_before_writes(&progress); }

    const Options& options;
    cli::Output output{kSolveProgram};
    cli::Progress progress{kSolveProgram, "puzzles", 0};
    long long puzzles = 0;
    std::chrono::steady_clock::duration solving{};
    std::chrono::steady_clock::duration slowest{};
    std::string slowest_at;  // "file:line" of the slowest puzzle
    std::uint64_t most_nodes = 0;
    std::string most_nodes_at;  // "file:line" of the puzzle that took the most search nodes

    void solve(Grid& grid, const cli::LineReader& reader) {
        std::string& text = output.pending();
        // The search nodes are gathered only for --stats.
        tessarin::SearchEffort effort;
        tessarin::SearchEffort* const measured = options.stats ? &effort : nullptr;
        const auto start = std::chrono::steady_clock::now();
        if (options.count) {
            text += static_cast<char>('0' + tessarin::count_solutions(grid, 2, nullptr, measured));
        } else if (const auto completion =
                       tessarin::smallest_completion(grid, tessarin::kWalkNodes, measured)) {
            tessarin::append_digits(*completion, text);
        } else {
            text += "no solution";
        }
        text += '\n';
        const auto took = std::chrono::steady_clock::now() - start;
        solving += took;
        if (options.stats && took > slowest) {
            slowest = took;
            slowest_at = reader.shown() + ":" + std::to_string(reader.number());
        }
        if (options.stats && (most_nodes_at.empty() || effort.nodes > most_nodes)) {
            most_nodes = effort.nodes;
            most_nodes_at = reader.shown() + ":" + std::to_string(reader.number());
        }
        ++puzzles;
        output.flush_if_full();
        progress.update(puzzles);
    }

    // Answers every puzzle of the input; returns the exit status it calls for.
    int input(const std::string& name) {
        cli::LineReader reader{name};
        Grid grid{};
        std::string problem;
        for (;;) {
            switch (cli::next_puzzle(reader, grid, problem)) {
                case cli::Next::kPuzzle:
                    solve(grid, reader);
                    if (output.failed()) return cli::kExitFileError;
                    break;
                case cli::Next::kMalformed:
                    // The answers before the line go out first, so the two streams read in order.
                    output.flush();
                    progress.clear();
                    cli::report_malformed(kSolveProgram, reader, problem);
                    return cli::kExitUsage;
                case cli::Next::kEnd:
                    if (reader.error() == 0) return cli::kExitOk;
                    output.flush();
                    progress.clear();
                    cli::report_read_error(kSolveProgram, reader);
                    return cli::kExitFileError;
            }
        }
    }
};

std::optional<std::string> parse_options(int argc, char** argv, Options& options) {
    cli::Arguments arguments;
    const std::span<const char* const> words(argv + 1, static_cast<std::size_t>(argc - 1));
    if (auto problem = cli::parse_arguments(kOptionSpecs, words, arguments)) return problem;
    for (const cli::GivenOption& given : arguments.options) {
        if (given.name == "count") options.count = true;
        if (given.name == "stats") options.stats = true;
        if (given.name == "help") options.help = true;
        if (given.name == "version") options.version = true;
    }
    options.files = std::move(arguments.operands);
    if (options.files.empty()) options.files.emplace_back("-");
    return std::nullopt;
}

void print_stats(const Run& run) {
    // The summary stays the last line, so scripts can take it with tail -n 1.
    if (run.puzzles > 0) {
        std::fprintf(stderr, "slowest puzzle: %s, %.3f ms\n", run.slowest_at.c_str(),
                     std::chrono::duration<double, std::milli>(run.slowest).count());
        // The clock-free measure: the same on every machine and every run.
        std::fprintf(stderr, "most search nodes: %s, %llu\n", run.most_nodes_at.c_str(),
                     static_cast<unsigned long long>(run.most_nodes));
    }
    const double seconds = std::chrono::duration<double>(run.solving).count();
    std::fprintf(stderr, "%lld puzzles, %.6f s solving, %.0f puzzles/s\n", run.puzzles, seconds,
                 seconds > 0 ? static_cast<double>(run.puzzles) / seconds : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const auto problem = parse_options(argc, argv, options))
        return cli::usage_error(kSolveProgram, *problem);
    if (options.help) return cli::print_text(kSolveProgram, tessarin::text::kSolveHelp);
    if (options.version) return cli::print_text(kSolveProgram, cli::version_line(kSolveProgram));

    Run run{options};
    int status = cli::kExitOk;
    for (const std::string& name : options.files) {
        const int input_status = run.input(name);
        if (input_status > status) status = input_status;
        // A malformed line ends the run; so does output that can no longer be written.
        if (input_status == cli::kExitUsage || run.output.failed()) break;
    }
    run.progress.clear();
    run.output.close();
    if (run.output.failed()) status = cli::kExitFileError;
    if (options.stats) print_stats(run);
    return status;
}
