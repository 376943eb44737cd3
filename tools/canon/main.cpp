// tessarin-canon: reads puzzles one a line from the files named (standard input when none or
// for "-") and writes for each its canonical form as 81 digits; with --dedup, each puzzle whose
// form was not met before, as given. The forms are found on several threads (--jobs) and
// written in input order; --dedup keeps the hash of every form met on the run's own thread,
// where the answers come in order.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "canon/canonical_form.h"
#include "canon/form_set.h"
#include "cli/messages.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/puzzle_run.h"
#include "cli/version.h"
#include "cli/workers.h"
#include "text/canon_tool.h"

namespace {

using tessarin::Grid;
namespace cli = tessarin::cli;
namespace canon = tessarin::canon;
using tessarin::text::kCanonProgram;

constexpr cli::OptionRule kOptionRules[] = {
    {"dedup"},
    {"jobs", 'j', true},
    {"help", 'h'},
    {"version"},
};

// More threads than this is a typing error, not a machine.
constexpr int kMostJobs = 1024;

// With --dedup, each puzzle's answer is a marked line: the mark, the hash of its form in hex,
// then the puzzle; the run's own thread keeps the puzzles of forms not met before and drops
// the rest. Any other line among the answers (a message written in a puzzle's place) passes
// as it is.
constexpr char kHashMark = '\x01';
constexpr std::size_t kHashDigits = 16;

struct Options {
    bool dedup = false;
    bool help = false;
    bool version = false;
    int jobs = 0;  // 0: one for each processor this process may run on
    std::vector<std::string> files;
};

std::optional<std::string> parse_jobs(std::string_view text, int& jobs) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, jobs);
    if (error != std::errc{} || stop != end || jobs < 1 || jobs > kMostJobs) {
        return "--jobs needs a whole number from 1 to " + std::to_string(kMostJobs) + ", not '" +
               std::string(text) + "'";
    }
    return std::nullopt;
}

std::optional<std::string> parse_options(int argc, char** argv, Options& options) {
    cli::Arguments arguments;
    const std::span<const char* const> words(argv + 1, static_cast<std::size_t>(argc - 1));
    if (auto problem = cli::parse_arguments(kOptionRules, words, arguments)) return problem;
    for (const cli::GivenOption& given : arguments.options) {
        if (given.name == "dedup") options.dedup = true;
        if (given.name == "help") options.help = true;
        if (given.name == "version") options.version = true;
        if (given.name == "jobs") {
            if (auto problem = parse_jobs(given.value, options.jobs)) return problem;
        }
    }
    options.files = std::move(arguments.operands);
    if (options.files.empty()) options.files.emplace_back("-");
    return std::nullopt;
}

// "givens clash: two 5s in row 1" for the first clash in reading order, so that the line can
// be mended.
std::optional<std::string> clash_problem(const Grid& puzzle) {
    if (!canon::givens_clash(puzzle)) return std::nullopt;
    using tessarin::kSide;
    const auto cell = [&puzzle](int at) {
        return puzzle[static_cast<std::size_t>(at / kSide)][static_cast<std::size_t>(at % kSide)];
    };
    for (int a = 0; a < tessarin::kCells; ++a) {
        for (int b = a + 1; b < tessarin::kCells; ++b) {
            const int digit = cell(a);
            if (digit == 0 || cell(b) != digit) continue;
            const int ra = a / kSide, ca = a % kSide, rb = b / kSide, cb = b % kSide;
            std::string unit;
            if (ra == rb) {
                unit = "row " + std::to_string(ra + 1);
            } else if (ca == cb) {
                unit = "column " + std::to_string(ca + 1);
            } else if (tessarin::box_of(ra, ca) == tessarin::box_of(rb, cb)) {
                unit = "box " + std::to_string(tessarin::box_of(ra, ca) + 1);
            } else {
                continue;
            }
            return "givens clash: two " + std::to_string(digit) + "s in " + unit;
        }
    }
    return "givens clash";
}

void answer(const Options& options, const Grid& puzzle, std::string& output) {
    const canon::Form form = canon::canonical_form(puzzle);
    if (options.dedup) {
        const std::uint64_t hash = canon::form_hash(form);
        output += kHashMark;
        for (std::size_t digit = kHashDigits; digit-- > 0;) {
            output += "0123456789abcdef"[(hash >> (4 * digit)) & 0xFU];
        }
        tessarin::append_digits(puzzle, output);
    } else {
        canon::append_form(form, output);
    }
    output += '\n';
}

// Keeps the puzzles of the forms not met before, in order, without their marks and hashes.
void keep_first_copies(canon::FormSet& seen, std::string& answers) {
    std::size_t kept = 0;
    for (std::size_t at = 0; at < answers.size();) {
        const std::size_t end = std::min(answers.find('\n', at), answers.size() - 1) + 1;
        std::size_t from = at;
        bool keep = true;
        if (answers[at] == kHashMark && end - at > kHashDigits + 1) {
            std::uint64_t hash = 0;
            std::from_chars(answers.data() + at + 1, answers.data() + at + 1 + kHashDigits, hash,
                            16);
            keep = seen.insert(hash);
            from = at + 1 + kHashDigits;
        }
        if (keep) {
            std::memmove(answers.data() + kept, answers.data() + from, end - from);
            kept += end - from;
        }
        at = end;
    }
    answers.resize(kept);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const auto problem = parse_options(argc, argv, options))
        return cli::usage_error(kCanonProgram, *problem);
    if (options.help) return cli::print_text(kCanonProgram, tessarin::text::kCanonHelp);
    if (options.version) return cli::print_text(kCanonProgram, cli::version_line(kCanonProgram));

    canon::FormSet seen;
    cli::RunSettings settings{
        .program = kCanonProgram,
        .threads = options.jobs > 0 ? options.jobs : cli::available_processors(),
        .check = clash_problem,
    };
    if (options.dedup) {
        settings.in_order = [&seen](std::string& answers) { keep_first_copies(seen, answers); };
    }
    const cli::RunTotals totals = cli::answer_inputs(
        options.files,
        [&options](const Grid& puzzle, std::string& output) -> std::uint64_t {
            answer(options, puzzle, output);
            return 0;
        },
        settings);
    return totals.status;
}
