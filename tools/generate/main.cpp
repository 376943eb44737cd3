// tessarin-generate: prints puzzles of a level from a seed, or rates puzzles read from files or
// standard input, with the rater's steps on request.
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generator/generator.h"
#include "grid/puzzle_line.h"
#include "rater/ladder.h"
#include "rater/ladder_help.h"

namespace {

using tessarin::Grid;
using tessarin::rater::Level;

constexpr int kExitOk = 0;
constexpr int kExitUsage = 2;
constexpr std::string_view kProgram = "tessarin-generate";

// The usage around the level names, which the rater lists: before them, then after them.
constexpr std::string_view kUsageStart = "Usage: tessarin-generate --level ";
constexpr std::string_view kUsageRest =
    " [--count N] [--seed S]\n"
    "       tessarin-generate --rate [--steps] [FILE...]   (- or no FILE: standard input)\n"
    "\n"
    "Generate: prints N puzzles of the level (default 1), one a line, 81 digits row by row with\n"
    "0 for an empty cell. The same seed (default 1) gives the same puzzles on every machine.\n"
    "\n"
    "Rate: reads puzzles from the files, or standard input when none is named: one a line, 81\n"
    "cells, 1-9 for a given, 0 or . for an empty cell; empty lines and lines starting with #\n"
    "are skipped. Prints for each puzzle its level, its rating and the technique of its hardest\n"
    "step (\"medium 2.3 hidden-pair\", or \"easy 0.0 none\" when no cell is empty), \"unrated\"\n"
    "when the techniques cannot finish it, or \"invalid\" when it does not have exactly one\n"
    "solution. --steps also prints every step, indented: its rating, the technique, then\n"
    "r<row>c<column>=<digit> for a placement or r<row>c<column>-<digits> for removed\n"
    "candidates, and for the later techniques \"using\" and r<row>c<column>:<digits> for the\n"
    "candidates the pattern rests on; rows and columns count from 1.\n"
    "\n"
    "Ratings: each technique has one, from 1.0 for a full house upwards along the levels below;\n"
    "a chain rates a tenth higher for every few links it takes. A puzzle rates as its hardest\n"
    "step, and its level is that step's.\n"
    "\n";
constexpr std::size_t kHelpWidth = 90;

std::string levels_named() {
    return tessarin::rater::level_choices("|");
}

// The usage ends with the techniques of each level, as the rater's ladder lists them.
std::string usage() {
    return std::string(kUsageStart) + levels_named() + std::string(kUsageRest) +
           tessarin::rater::levels_help(kHelpWidth);
}

struct Options {
    bool help = false;
    bool rate = false;
    bool steps = false;
    std::optional<Level> level;
    int count = 1;
    std::uint64_t seed = 1;
    std::vector<std::string> files;
};

template <typename Number>
bool parse_number(std::string_view text, Number& number) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    return error == std::errc{} && stop == end;
}

// Fills options from the arguments; on a bad one returns the message for stderr.
std::optional<std::string> parse_options(int argc, char** argv, Options& options) {
    bool count_given = false;
    bool seed_given = false;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        const bool takes_value =
            argument == "--level" || argument == "--count" || argument == "--seed";
        if (takes_value && index + 1 == argc) return std::string(argument) + " needs a value";
        const std::string_view value = takes_value ? argv[++index] : "";
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--rate") {
            options.rate = true;
        } else if (argument == "--steps") {
            options.steps = true;
        } else if (argument == "--level") {
            options.level = tessarin::rater::level_named(value);
            if (!options.level) {
                return "unknown level '" + std::string(value) + "' (" +
                       tessarin::rater::level_choices(", ") + ")";
            }
        } else if (argument == "--count") {
            count_given = true;
            if (!parse_number(value, options.count) || options.count < 0) {
                return "--count needs a whole number of 0 or more, not '" + std::string(value) +
                       "'";
            }
        } else if (argument == "--seed") {
            seed_given = true;
            if (!parse_number(value, options.seed)) {
                return "--seed needs a whole number from 0 to 2^64-1, not '" + std::string(value) +
                       "'";
            }
        } else if (argument.starts_with("-") && argument != "-") {
            return "unknown option '" + std::string(argument) + "'";
        } else {
            options.files.emplace_back(argument);
        }
    }
    if (options.help) return std::nullopt;
    if (options.rate) {
        if (options.level || count_given || seed_given)
            return "--rate takes no --level, --count or --seed";
        return std::nullopt;
    }
    if (options.steps) return "--steps goes with --rate";
    if (!options.files.empty()) return "files are read only with --rate";
    if (!options.level) return "--level " + levels_named() + " or --rate is needed";
    return std::nullopt;
}

void print_rating(const Grid& puzzle, bool steps, std::ostream& out) {
    std::vector<tessarin::rater::Step> trace;
    const tessarin::rater::Rating rating = tessarin::rater::rate(puzzle, steps ? &trace : nullptr);
    if (!rating.one_solution) {
        out << "invalid\n";
        return;
    }
    out << tessarin::rater::level_name(rating.level);
    if (rating.level != Level::kUnrated) {
        out << ' ' << tessarin::rater::rating_text(rating.tenths) << ' '
            << (rating.hardest ? tessarin::rater::technique_name(*rating.hardest) : "none");
    }
    out << '\n';
    for (const tessarin::rater::Step& step : trace) {
        out << "  " << tessarin::rater::rating_text(tessarin::rater::rating_tenths(step)) << ' '
            << tessarin::rater::describe_step(step) << '\n';
    }
}

// Rates every puzzle of the stream; false after reporting a malformed line.
bool rate_stream(std::istream& in, std::string_view name, bool steps) {
    std::string line;
    Grid puzzle{};
    for (long number = 1; std::getline(in, line); ++number) {
        const tessarin::ParsedLine parsed = tessarin::parse_puzzle_line(line, puzzle);
        switch (parsed.kind) {
            case tessarin::LineKind::kSkipped:
                break;
            case tessarin::LineKind::kPuzzle:
                print_rating(puzzle, steps, std::cout);
                break;
            case tessarin::LineKind::kMalformed:
                std::cout.flush();
                std::cerr << kProgram << ": " << name << ":" << number << ": " << parsed.problem
                          << '\n';
                return false;
        }
    }
    return true;
}

int run_rate(const Options& options) {
    if (options.files.empty())
        return rate_stream(std::cin, "<stdin>", options.steps) ? kExitOk : kExitUsage;
    for (const std::string& file : options.files) {
        if (file == "-") {
            if (!rate_stream(std::cin, "<stdin>", options.steps)) return kExitUsage;
            continue;
        }
        std::ifstream in{file};
        if (!in) {
            std::cerr << kProgram << ": cannot open " << file << '\n';
            return kExitUsage;
        }
        if (!rate_stream(in, file, options.steps)) return kExitUsage;
    }
    return kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const auto problem = parse_options(argc, argv, options)) {
        std::cerr << kProgram << ": " << *problem << "\n" << usage();
        return kExitUsage;
    }
    if (options.help) {
        std::cout << usage();
        return kExitOk;
    }
    if (options.rate) return run_rate(options);
    for (const Grid& puzzle :
         tessarin::generator::generate_puzzles(*options.level, options.count, options.seed)) {
        std::cout << tessarin::digits_of(puzzle) << '\n';
    }
    return kExitOk;
}
