// tessarin-generate: prints puzzles of a level from a seed, or rates puzzles read from files or
// standard input, with the rater's steps on request.
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/json_line.h"
#include "cli/messages.h"
#include "cli/numbers.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/progress.h"
#include "cli/puzzle_run.h"
#include "cli/run_options.h"
#include "cli/version.h"
#include "cli/workers.h"
#include "generator/generator.h"
#include "generator/vicinity.h"
#include "rater/explain.h"
#include "rater/ladder.h"
#include "rater/ladder_help.h"
#include "text/generate_tool.h"

namespace {

using tessarin::Grid;
using tessarin::rater::Level;
namespace cli = tessarin::cli;
using tessarin::text::kGenerateProgram;

// The entries marked true are those whose value take_option reads; the rest are plain switches.
// The two shared rules at the end are read by cli::take_run_option, not by the code here.
constexpr cli::OptionRule kOptionRules[] = {
    {"level", 0, true},  {"count", 0, true},    {"seed", 0, true}, {"rate"},
    {"steps"},           {"jobs", 'j', true},   {"help", 'h'},     {"version"},
    {"explain"},         {"symmetry", 0, true}, {"minimal"},       {"rating", 0, true},
    cli::kKeepGoingRule, cli::kFormatRule,
};

// Filled by parse_options and only read afterwards. To make puzzles, at least one of level and
// band must be set; with --rate both stay empty.
struct Options {
    bool help = false;
    bool version = false;
    bool rate = false;
    bool steps = false;
    bool explain = false;
    std::optional<Level> level;
    tessarin::generator::Symmetry symmetry = tessarin::generator::Symmetry::kRot180;
    // The symmetry has a default, so its value cannot tell whether the option was given. This flag
    // lets --rate refuse it even when the value given equals the default.
    bool symmetry_given = false;
    bool minimal = false;
    // The rating band asked for, in tenths.
    std::optional<std::pair<int, int>> band;
    int count = 1;
    // Empty until --seed is given; run_generate then draws a seed and prints it.
    std::optional<std::uint64_t> seed;
    int jobs = 0;  // 0: one for each processor this process may run on
    std::vector<std::string> files;
    cli::RunSettings settings{.program = kGenerateProgram};  // --keep-going, --format
    // The settings have defaults too, so this records that --keep-going or --format was given,
    // which parse_options refuses without --rate.
    bool run_option_given = false;
};

constexpr std::size_t kHelpWidth = 90;

// The help, with the techniques of each level as the rater's ladder lists them.
std::string help_text() {
    return std::string(tessarin::text::kGenerateHelpStart) +
           tessarin::rater::levels_help(kHelpWidth) + std::string(tessarin::text::kGenerateHelpEnd);
}

// "7.5" or "7" as tenths, from 1.0 to 12.0; empty for anything else.
std::optional<int> rating_tenths_of(std::string_view text) {
    constexpr int kTenths = 10;
    constexpr int kLowest = 10;
    const std::size_t point = text.find('.');
    // With no point, the position is npos and substr takes the whole text, so "7" and "7.5" both
    // read 7 here.
    const auto whole =
        cli::whole_number(text.substr(0, point), 0, tessarin::generator::kHighestTenths / kTenths);
    if (!whole) return std::nullopt;
    long long tenth = 0;
    if (point != std::string_view::npos) {
        const std::string_view fraction = text.substr(point + 1);
        const auto digit = cli::whole_number(fraction, 0, kTenths - 1);
        // Exactly one digit must follow the point. "7." and "7.25" are both refused, and so is
        // "7.05", whose fraction would otherwise count as 5 tenths.
        if (fraction.size() != 1 || !digit) return std::nullopt;
        tenth = *digit;
    }
    // "7.5" gives 7 * 10 + 5 = 75 and "7" gives 70. The range is checked on this sum because the
    // limit on the whole part is too coarse: with a top of 12.0, "12.5" passes it and is stopped
    // only as 125, and "0.9" is stopped as 9.
    const auto tenths = static_cast<int>(*whole * kTenths + tenth);
    if (tenths < kLowest || tenths > tessarin::generator::kHighestTenths) return std::nullopt;
    return tenths;
}

// "7.5-9.0" as a band of tenths, its low end no higher than its high end.
std::optional<std::pair<int, int>> rating_band(std::string_view text) {
    const std::size_t dash = text.find('-');
    // The longest band in plain form, such as "10.5-12.0", has 2 * 4 + 1 = 9 characters; longer
    // text is refused before its numbers are read.
    if (dash == std::string_view::npos || text.size() > 2 * std::string_view{"12.0"}.size() + 1)
        return std::nullopt;
    const auto low = rating_tenths_of(text.substr(0, dash));
    const auto high = rating_tenths_of(text.substr(dash + 1));
    // Equal ends are allowed: "7.5-7.5" becomes the band 75 to 75.
    if (!low || !high || *low > *high) return std::nullopt;
    return std::pair{*low, *high};
}

// Takes one option's value into options; on a bad value returns the problem.
std::optional<std::string> take_option(const cli::GivenOption& given, Options& options) {
    // The tests below are not chained with else: a name matches its own block, and unless that
    // block returns a problem, control reaches take_run_option at the end. An option given twice
    // is taken twice, so the later value replaces the earlier one.
    const std::string& value = given.value;
    if (given.name == "help") options.help = true;
    if (given.name == "version") options.version = true;
    if (given.name == "rate") options.rate = true;
    if (given.name == "steps") options.steps = true;
    if (given.name == "explain") options.explain = true;
    if (given.name == "minimal") options.minimal = true;
    if (given.name == "symmetry") {
        const auto symmetry = tessarin::generator::symmetry_named(value);
        if (!symmetry) {
            return "unknown symmetry '" + value + std::string(tessarin::text::kUnknownSymmetryEnd);
        }
        options.symmetry = *symmetry;
        options.symmetry_given = true;
    }
    if (given.name == "rating") {
        // An empty band stands for "not given" elsewhere, so a bad value has to end the parsing
        // here rather than leave the option looking absent.
        options.band = rating_band(value);
        if (!options.band) return std::string(tessarin::text::kRatingBandNeeded) + value + "'";
    }
    if (given.name == "level") {
        options.level = tessarin::rater::level_named(value);
        if (!options.level) {
            return std::string(tessarin::text::kUnknownLevelStart) + value +
                   std::string(tessarin::text::kUnknownLevelEnd);
        }
    }
    if (given.name == "count") {
        // The upper limit is the largest int, which keeps the cast below from changing the number.
        // A count of 0 is accepted.
        const auto count = cli::whole_number(value, 0, std::numeric_limits<int>::max());
        if (!count) return "--count needs a whole number of 0 or more, not '" + value + "'";
        options.count = static_cast<int>(*count);
    }
    if (given.name == "jobs") {
        if (auto problem = cli::read_jobs(value, options.jobs)) return problem;
    }
    if (given.name == "seed") {
        options.seed = cli::whole_number(value);
        if (!options.seed) {
            return "--seed needs a whole number from 0 to 2^64-1, not '" + value + "'";
        }
    }
    // Only noted here, since --rate may still follow on the command line; whether the option fits
    // is decided once all of them are read.
    if (given.name == cli::kKeepGoingRule.name || given.name == cli::kFormatRule.name)
        options.run_option_given = true;
    return cli::take_run_option(given, options.settings);
}

// Fills options from the arguments; on a bad one returns the problem for stderr.
std::optional<std::string> parse_options(int argc, char** argv, Options& options) {
    cli::Arguments arguments;
    const std::span<const char* const> words(argv + 1, static_cast<std::size_t>(argc - 1));
    if (auto problem = cli::parse_arguments(kOptionRules, words, arguments)) return problem;
    // count and jobs hold plain defaults, so their presence is tracked apart. level, seed and band
    // are optionals and show it themselves.
    bool count_given = false;
    bool jobs_given = false;
    for (const cli::GivenOption& given : arguments.options) {
        if (auto problem = take_option(given, options)) return problem;
        count_given = count_given || given.name == "count";
        jobs_given = jobs_given || given.name == "jobs";
    }
    options.files = std::move(arguments.operands);
    // Help and version skip the checks of which options go together, so "--help --steps" prints
    // the help. A bad option value has already returned its problem in the loop above.
    if (options.help || options.version) return std::nullopt;
    // This branch returns in every case, so all the checks after it concern the making of puzzles
    // only.
    if (options.rate) {
        if (options.level || count_given || options.seed)
            return "--rate takes no --level, --count or --seed";
        if (options.symmetry_given || options.minimal || options.band)
            return std::string(tessarin::text::kMakingOnly);
        // With no file named, the list gets "-", which stands for standard input, so run_rate has
        // at least one input.
        if (options.files.empty()) options.files.emplace_back("-");
        return std::nullopt;
    }
    if (options.steps) return "--steps goes with --rate";
    if (options.run_option_given) return "--keep-going and --format go with --rate";
    if (options.explain) return "--explain goes with --rate";
    // Generation stays on one thread: each puzzle's search starts where the last one's ended,
    // which is what makes a seed give the same puzzles every time.
    if (jobs_given) return "--jobs goes with --rate";
    if (!options.files.empty()) return "files are read only with --rate";
    // Either one is enough. When both are given, the can_meet check further down decides whether
    // they fit together.
    if (!options.level && !options.band) return std::string(tessarin::text::kLevelNeeded);
    const tessarin::generator::Aim high{.symmetry = options.symmetry,
                                        .lowest_tenths = tessarin::generator::kHighestTenths};
    // Refused before any search starts. Only the low end of the band counts here: a band that
    // begins at or below forcing_chains_top() passes, even if its high end lies above it.
    if (options.band && options.band->first > tessarin::generator::forcing_chains_top() &&
        tessarin::generator::vicinity_use(high, std::nullopt) ==
            tessarin::generator::VicinityUse::kNone)
        return std::string(tessarin::text::kNoNestedSeeds);
    // The level and the band may each be fine alone and still have no rating in common. The
    // message then gives the level's own range, so the user can pick a band inside it.
    if (options.level && options.band &&
        !tessarin::generator::can_meet(
            tessarin::generator::Aim{.level = options.level,
                                     .lowest_tenths = options.band->first,
                                     .highest_tenths = options.band->second})) {
        const tessarin::generator::RatingRange range =
            tessarin::generator::ratings_of(*options.level);
        return std::string(tessarin::text::kBandOutsideLevelStart) +
               std::string(tessarin::rater::level_name(*options.level)) +
               std::string(tessarin::text::kBandOutsideLevelMiddle) +
               tessarin::rater::rating_text(range.lowest_tenths) + " to " +
               tessarin::rater::rating_text(range.highest_tenths);
    }
    return std::nullopt;
}

tessarin::rater::Rating rate(const cli::InputPuzzle& puzzle,
                             std::vector<tessarin::rater::Step>* trace) {
    // Candidates that came with the puzzle are passed on, so that the rating starts from them; a
    // null pointer means that only the givens are known. A null trace asks for no steps.
    if (puzzle.candidates != nullptr)
        return tessarin::rater::rate(puzzle.givens, *puzzle.candidates, trace);
    return tessarin::rater::rate(puzzle.givens, trace);
}

// What --rate prints of each step besides the rating line.
struct StepPrinting {
    bool steps = false;
    bool explain = false;
};

void print_rating(const cli::InputPuzzle& puzzle, StepPrinting printing, std::ostream& out) {
    std::vector<tessarin::rater::Step> trace;
    // Either option needs the steps, so --explain alone also fills the trace.
    const bool traced = printing.steps || printing.explain;
    const tessarin::rater::Rating rating = rate(puzzle, traced ? &trace : nullptr);
    // A puzzle without exactly one solution gets this single line, whatever the trace holds.
    if (!rating.one_solution) {
        out << "invalid\n";
        return;
    }
    out << tessarin::rater::level_name(rating.level);
    // An unrated puzzle shows its level name alone. A rated one without a hardest technique shows
    // "none" in that place, so its line still has three parts.
    if (rating.level != Level::kUnrated) {
        out << ' ' << tessarin::rater::rating_text(rating.tenths) << ' '
            << (rating.hardest ? tessarin::rater::technique_name(*rating.hardest) : "none");
    }
    out << '\n';
    for (const tessarin::rater::Step& step : trace) {
        const std::string rating_of_step =
            tessarin::rater::rating_text(tessarin::rater::rating_tenths(step));
        if (printing.steps) {
            out << "  " << rating_of_step << ' ' << tessarin::rater::describe_step(step) << '\n';
        }
        if (printing.explain) {
            // Below a step's own line the explanation is indented further and leaves out the
            // rating, which that line already shows. With --explain alone it stands in the place
            // of that line and carries the rating itself.
            out << (printing.steps ? "    " : "  ") << (printing.steps ? "" : rating_of_step + " ")
                << tessarin::rater::explain_step(step) << '\n';
        }
    }
}

// A rating of tenths as a JSON number: 2.3.
double rating_number(int tenths) {
    // The divisor is a double so that 23 gives 2.3; a whole-number division would give 2.
    constexpr double kTenths = 10.0;
    return tenths / kTenths;
}

// "r3c5": rows and columns count from 1, as in the steps' text.
std::string cell_name(int cell) {
    // Cells are numbered from 0, row by row. With a side of 9, cell 22 has row 22 / 9 = 2 and
    // column 22 % 9 = 4, which gives "r3c5". Each number is a single character, which holds for
    // sides up to 9.
    return {'r', static_cast<char>('1' + cell / tessarin::kSide), 'c',
            static_cast<char>('1' + cell % tessarin::kSide)};
}

cli::JsonObject digits_json(tessarin::rater::Mask digits) {
    cli::JsonObject list = cli::JsonObject::array();
    // Digits come out in rising order: a mask with the bits of 2 and 7 gives [2, 7], and an empty
    // mask gives an empty array.
    for (int digit = 1; digit <= tessarin::kMaxDigit; ++digit) {
        if ((digits & tessarin::rater::digit_bit(digit)) != 0) list.push_back(digit);
    }
    return list;
}

cli::JsonObject cells_json(const std::vector<tessarin::rater::Removal>& cells) {
    cli::JsonObject list = cli::JsonObject::array();
    for (const tessarin::rater::Removal& each : cells)
        list.push_back({{"cell", cell_name(each.cell)}, {"digits", digits_json(each.digits)}});
    return list;
}

// A forcing chain's branch: its assumption, its links in order (each a single's placement with
// the unit of a hidden single, or a removal with the inner chain that shows it) and its end.
cli::JsonObject branch_json(const tessarin::rater::BranchPath& path) {
    using tessarin::rater::PathEnd;
    cli::JsonObject links = cli::JsonObject::array();
    for (const tessarin::rater::ChainLink& link : path.links) {
        cli::JsonObject each = {{"cell", cell_name(link.cell)}, {"digit", link.digit}};
        if (link.placed) {
            each["placed"] = true;
            // A unit of 0 or more marks a hidden single; a negative one means a naked single, and
            // then no "unit" key is written.
            each["single"] = link.unit >= 0 ? "hidden" : "naked";
            if (link.unit >= 0) each["unit"] = tessarin::rater::unit_name(link.unit);
        } else {
            each["placed"] = false;
            // The inner chain is written by the same function, so chains may nest; the recursion
            // ends at links that have no inner chain. Only the first entry of inner is used.
            if (!link.inner.empty()) each["inner"] = branch_json(link.inner.front());
        }
        links.push_back(std::move(each));
    }
    cli::JsonObject end;
    switch (path.end) {
        case PathEnd::kEmptyCell:
            end = {{"kind", "empty-cell"}, {"cell", cell_name(path.end_cell)}};
            break;
        case PathEnd::kNoPlace:
            end = {{"kind", "no-place"},
                   {"digit", path.end_digit},
                   {"unit", tessarin::rater::unit_name(path.end_unit)}};
            break;
        case PathEnd::kRemovals:
            // This end has no cell, digit or unit of its own, unlike the two above.
            end = {{"kind", "removals"}};
            break;
    }
    return {{"assume", {{"cell", cell_name(path.cell)}, {"digit", path.digit}}},
            {"links", std::move(links)},
            {"end", std::move(end)}};
}

// One step: its technique and rating, the placement or the removals, and the candidates its
// pattern uses.
cli::JsonObject step_json(const tessarin::rater::Step& step) {
    cli::JsonObject object;
    object["technique"] = tessarin::rater::technique_name(step.technique);
    object["rating"] = rating_number(tessarin::rater::rating_tenths(step));
    // The sign of the cell tells the two sorts of step apart: 0 or more is a placement, negative
    // means the step only removes candidates. An object therefore has either "placement" or
    // "removals", not both.
    if (step.cell >= 0) {
        object["placement"] = {{"cell", cell_name(step.cell)}, {"digit", step.digit}};
        if (step.unit >= 0) object["placement"]["unit"] = tessarin::rater::unit_name(step.unit);
    } else {
        object["removals"] = cells_json(step.removals);
    }
    // "uses" and, below, "branches" are left out when empty, so a reader of the JSON must not
    // count on finding them.
    if (!step.uses.empty()) object["uses"] = cells_json(step.uses);
    if (!step.branch_paths.empty()) {
        cli::JsonObject branches = cli::JsonObject::array();
        for (const tessarin::rater::BranchPath& path : step.branch_paths)
            branches.push_back(branch_json(path));
        object["branches"] = std::move(branches);
    }
    // Written for each step whether or not --explain was given.
    object["explanation"] = tessarin::rater::explain_step(step);
    return object;
}

// The rating as a JSON line: "level" (or "invalid"), "rating" and "technique", and "steps"
// when asked for.
void rating_json(const cli::InputPuzzle& puzzle, bool steps, std::string& output) {
    std::vector<tessarin::rater::Step> trace;
    const tessarin::rater::Rating rating = rate(puzzle, steps ? &trace : nullptr);
    cli::JsonObject object = cli::puzzle_object(puzzle);
    // An invalid puzzle keeps the fields from puzzle_object and gets only "level" beside them: no
    // rating, and no "steps" even when they were asked for.
    if (!rating.one_solution) {
        object["level"] = "invalid";
    } else {
        object["level"] = tessarin::rater::level_name(rating.level);
        if (rating.level != Level::kUnrated) {
            object["rating"] = rating_number(rating.tenths);
            if (rating.hardest) {
                object["technique"] = tessarin::rater::technique_name(*rating.hardest);
            } else {
                // The key stays, as null, where the text output says "none". For an unrated puzzle
                // both "rating" and "technique" are missing instead.
                object["technique"] = nullptr;
            }
        }
        if (steps) {
            cli::JsonObject list = cli::JsonObject::array();
            for (const tessarin::rater::Step& step : trace) list.push_back(step_json(step));
            object["steps"] = std::move(list);
        }
    }
    cli::append_json_line(object, output);
}

int run_rate(const Options& options) {
    cli::RunSettings settings = options.settings;
    settings.threads = options.jobs > 0 ? options.jobs : cli::available_processors();
    // Each puzzle is rated on its own, on whichever thread has its batch.
    const StepPrinting printing{.steps = options.steps, .explain = options.explain};
    // The lambda holds copies of the two settings it needs and keeps everything else in locals, so
    // calls on different threads share no state of this function.
    const cli::PuzzleAnswer rate_one = [printing, format = settings.format](
                                           const cli::InputPuzzle& puzzle, std::string& output) {
        if (format == cli::Format::kJson) {
            // Only the steps switch is passed on, because the step objects already carry their
            // explanations; --explain alone adds nothing to the JSON.
            rating_json(puzzle, printing.steps, output);
            return std::uint64_t{0};
        }
        std::ostringstream rating;
        print_rating(puzzle, printing, rating);
        output += rating.view();
        return std::uint64_t{0};
    };
    return cli::answer_inputs(options.files, rate_one, settings).status;
}

// A seed no earlier run is likely to have used, from the system's entropy source.
std::uint64_t fresh_seed() {
    std::random_device entropy;
    // The first draw fills the upper 32 bits and the second the lower 32. The shift leaves the
    // lower half zero, so the exclusive or simply joins the two.
    return (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy();
}

int run_generate(const Options& options) {
    std::uint64_t seed = 0;
    if (options.seed) {
        seed = *options.seed;
    } else {
        seed = fresh_seed();
        // Printed so that the run can be repeated with --seed, and on standard error so that
        // standard output holds nothing but puzzles.
        std::fprintf(stderr, "seed: %llu\n", static_cast<unsigned long long>(seed));
    }
    cli::Output output{kGenerateProgram};
    cli::Progress progress{kGenerateProgram, "puzzles", options.count};
    output.clear_before_writes(&progress);
    long long made = 0;
    // Each puzzle goes out as soon as it is made: a run stopped half way keeps what it printed.
    tessarin::generator::Aim aim{
        .level = options.level, .symmetry = options.symmetry, .minimal = options.minimal};
    // Without a band the aim keeps its default rating limits, and the level alone says what is
    // wanted.
    if (options.band) {
        aim.lowest_tenths = options.band->first;
        aim.highest_tenths = options.band->second;
    }
    tessarin::generator::generate_each(aim, options.count, seed, [&](const Grid& puzzle) {
        tessarin::append_digits(puzzle, output.pending());
        output.pending() += '\n';
        output.flush();
        progress.update(++made);
        // Asked after the flush, so the answer covers the puzzle just written and a failed write
        // is reported to the generator at once.
        return !output.failed();
    });
    progress.clear();
    output.close();
    // Checked only after close, so that a failure while closing also reaches the exit status.
    return output.failed() ? cli::kExitFileError : cli::kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const auto problem = parse_options(argc, argv, options))
        return cli::usage_error(kGenerateProgram, *problem);
    // Help comes before version when both are given. Both come before the two runs because
    // parse_options skips its later checks for them, so the options may not be fit for a run.
    if (options.help) return cli::print_text(kGenerateProgram, help_text());
    if (options.version)
        return cli::print_text(kGenerateProgram, cli::version_line(kGenerateProgram));
    if (options.rate) return run_rate(options);
    return run_generate(options);
}
