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
#include "canon/refusal.h"
#include "cli/json_line.h"
#include "cli/messages.h"
#include "cli/numbers.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/puzzle_run.h"
#include "cli/run_options.h"
#include "cli/version.h"
#include "cli/workers.h"
#include "text/canon_tool.h"

namespace {

using tessarin::Grid;
namespace cli = tessarin::cli;
namespace canon = tessarin::canon;
using tessarin::text::kCanonProgram;

constexpr cli::OptionRule kOptionRules[] = {
    {"dedup"},   {"jobs", 'j', true}, {"help", 'h'},
    {"version"}, cli::kKeepGoingRule, cli::kFormatRule,
};

// With --dedup, each puzzle's answer is a marked record: the mark, the hash of its form and the
// length of what follows, both in hex, then the answer itself (which may span lines, as a grid
// does) and a newline; the run's own thread keeps the answers of forms not met before and
// drops the rest. Anything else among the answers (an error written in a puzzle's place)
// passes as it is.
constexpr char kHashMark = '\x01';
constexpr std::size_t kHashDigits = 16;
constexpr std::size_t kLengthDigits = 8;
constexpr std::size_t kRecordHead = 1 + kHashDigits + kLengthDigits;

void append_hex(std::uint64_t value, std::size_t digits, std::string& output) {
    while (digits-- > 0) output += "0123456789abcdef"[(value >> (4 * digits)) & 0xFU];
}

std::uint64_t read_hex(const char* text, std::size_t digits) {
    std::uint64_t value = 0;
    std::from_chars(text, text + digits, value, 16);
    return value;
}

struct Options {
    bool dedup = false;
    bool help = false;
    bool version = false;
    int jobs = 0;  // 0: one for each processor this process may run on
    std::vector<std::string> files;
    cli::RunSettings settings{.program = kCanonProgram};  // --keep-going, --format
};

std::optional<std::string> parse_options(int argc, char** argv, Options& options) {
    cli::Arguments arguments;
    const std::span<const char* const> words(argv + 1, static_cast<std::size_t>(argc - 1));
    if (auto problem = cli::parse_arguments(kOptionRules, words, arguments)) return problem;
    for (const cli::GivenOption& given : arguments.options) {
        if (given.name == "dedup") options.dedup = true;
        if (given.name == "help") options.help = true;
        if (given.name == "version") options.version = true;
        if (given.name == "jobs") {
            if (auto problem = cli::read_jobs(given.value, options.jobs)) return problem;
        }
        if (auto problem = cli::take_run_option(given, options.settings)) return problem;
    }
    options.files = std::move(arguments.operands);
    if (options.files.empty()) options.files.emplace_back("-");
    return std::nullopt;
}

void answer_text(const Options& options, const cli::InputPuzzle& puzzle, const canon::Form& form,
                 std::string& output);

// The form as 81 digits, or with --dedup the puzzle as it was given (its lines, fields and
// all), marked with its form's hash; in JSON, the puzzle's object with its "form".
void answer(const Options& options, const cli::InputPuzzle& puzzle, std::string& output) {
    const canon::Form form = canon::canonical_form(puzzle.givens);
    std::size_t head = 0;
    if (options.dedup) {
        head = output.size();
        output += kHashMark;
        append_hex(canon::form_hash(form), kHashDigits, output);
        output.append(kLengthDigits, '0');  // filled in below
    }
    answer_text(options, puzzle, form, output);
    if (options.dedup) {
        std::string length;
        append_hex(output.size() - head - kRecordHead - 1, kLengthDigits, length);
        output.replace(head + 1 + kHashDigits, kLengthDigits, length);
    }
}

void answer_text(const Options& options, const cli::InputPuzzle& puzzle, const canon::Form& form,
                 std::string& output) {
    if (options.settings.format == cli::Format::kJson) {
        cli::JsonObject object = cli::puzzle_object(puzzle);
        std::string digits;
        canon::append_form(form, digits);
        object["form"] = digits;
        cli::append_json_line(object, output);
        return;
    }
    if (options.dedup) {
        output += puzzle.text;
    } else {
        canon::append_form(form, output);
    }
    output += '\n';
}

// Keeps the answers of the forms not met before, in order, without their marks.
void keep_first_copies(canon::FormSet& seen, std::string& answers) {
    std::size_t kept = 0;
    for (std::size_t at = 0; at < answers.size();) {
        std::size_t from = at;
        std::size_t end = std::min(answers.find('\n', at), answers.size() - 1) + 1;
        bool keep = true;
        if (answers[at] == kHashMark && answers.size() - at >= kRecordHead) {
            const std::uint64_t hash = read_hex(answers.data() + at + 1, kHashDigits);
            const std::uint64_t length =
                read_hex(answers.data() + at + 1 + kHashDigits, kLengthDigits);
            from = at + kRecordHead;
            end = std::min<std::size_t>(from + length + 1, answers.size());
            keep = seen.insert(hash);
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
    cli::RunSettings settings = options.settings;
    settings.threads = options.jobs > 0 ? options.jobs : cli::available_processors();
    settings.check = canon::refusal;
    if (options.dedup) {
        // The puzzles are written as they were given, so their lines are kept.
        settings.keep_text = settings.format == cli::Format::kText;
        settings.in_order = [&seen](std::string& answers) { keep_first_copies(seen, answers); };
    }
    const cli::RunTotals totals =
        cli::answer_inputs(options.files,
                           cli::PuzzleAnswer([&options](const cli::InputPuzzle& puzzle,
                                                        std::string& output) -> std::uint64_t {
                               answer(options, puzzle, output);
                               return 0;
                           }),
                           settings);
    return totals.status;
}
