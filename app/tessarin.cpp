// tessarin: the full-screen game. The options choose how it starts; then the session runs on
// the terminal.
#include <charconv>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/messages.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/version.h"
#include "game/new_game.h"
#include "game/saved_game.h"
#include "rater/step.h"
#include "text/game_texts.h"
#include "tui/session.h"
#include "tui/terminal.h"

namespace {

namespace cli = tessarin::cli;
namespace game = tessarin::game;
namespace text = tessarin::text;
using tessarin::rater::Level;

// The four entries marked true are the ones whose value take_option reads; a name added here has
// no effect until take_option handles it too.
constexpr cli::OptionRule kOptionRules[] = {
    {"puzzle", 0, true}, {"level", 0, true}, {"seed", 0, true}, {"resume", 0, true},
    {"no-color"},        {"help", 'h'},      {"version"},
};

// The optional members tell an option that was not given from one given with any value, so --seed
// 0 still counts as a seed.
struct Options {
    bool help = false;
    bool version = false;
    bool colour = true;
    std::optional<std::string> puzzle;
    std::optional<Level> level;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> resume;
};

// Returns the problem to report, or nullopt once the option is stored. An option given again
// overwrites the earlier value.
std::optional<std::string> take_option(const cli::GivenOption& given, Options& options) {
    const std::string& value = given.value;
    if (given.name == "help") options.help = true;
    if (given.name == "version") options.version = true;
    if (given.name == "no-color") options.colour = false;
    if (given.name == "puzzle") options.puzzle = value;
    if (given.name == "resume") options.resume = value;
    if (given.name == "level") {
        options.level = tessarin::rater::level_named(value);
        if (!options.level) return "unknown level '" + value + std::string(text::kUnknownLevelEnd);
    }
    if (given.name == "seed") {
        std::uint64_t seed = 0;
        const char* end = value.data() + value.size();
        const auto [stop, error] = std::from_chars(value.data(), end, seed);
        // from_chars takes no sign or leading space for an unsigned type and stops at the first
        // character it cannot use. "12x" therefore fails because stop falls short of end, and
        // 18446744073709551616 (2^64) fails as out of range.
        if (error != std::errc{} || stop != end || value.empty())
            return "--seed needs a whole number from 0 to 2^64-1, not '" + value + "'";
        options.seed = seed;
    }
    return std::nullopt;
}

// Returns the first problem found, or nullopt when the options can be acted on.
std::optional<std::string> parse_options(int argc, char** argv, Options& options) {
    cli::Arguments arguments;
    const std::span<const char* const> words(argv + 1, static_cast<std::size_t>(argc - 1));
    if (auto problem = cli::parse_arguments(kOptionRules, words, arguments)) return problem;
    for (const cli::GivenOption& given : arguments.options) {
        if (auto problem = take_option(given, options)) return problem;
    }
    if (!arguments.operands.empty()) return "unexpected argument '" + arguments.operands[0] + "'";
    // Help and version skip the checks on combinations below, so --help with both --puzzle and
    // --level still prints the help. A bad value or a stray argument has already been reported by
    // now.
    if (options.help || options.version) return std::nullopt;
    // The seed is not counted: it is no start of its own but goes with --level.
    const int starts =
        (options.puzzle ? 1 : 0) + (options.level ? 1 : 0) + (options.resume ? 1 : 0);
    if (starts > 1) return std::string(text::kOneStart);
    if (options.seed && !options.level) return std::string(text::kSeedWithoutLevel);
    return std::nullopt;
}

void complain(std::string_view problem) {
    // A string_view need not end in a null character, so the precision bounds how much is printed.
    std::fprintf(stderr, "%s: %.*s\n", text::kGameProgram.data(), static_cast<int>(problem.size()),
                 problem.data());
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const auto problem = parse_options(argc, argv, options))
        return cli::usage_error(text::kGameProgram, *problem);
    if (options.help) return cli::print_text(text::kGameProgram, text::kGameHelp);
    if (options.version)
        return cli::print_text(text::kGameProgram, cli::version_line(text::kGameProgram));
    // Any non-empty value turns colour off, even "0"; an empty one leaves the choice to
    // --no-color.
    const char* no_color = std::getenv("NO_COLOR");
    if (no_color != nullptr && no_color[0] != '\0') options.colour = false;
    // A C program starts in the "C" locale; this adopts the user's own before anything is drawn.
    std::setlocale(LC_ALL, "");

    // With no start option, none of the branches below runs and the session reaches the terminal
    // as constructed.
    tessarin::tui::Session session({});
    if (options.puzzle) {
        game::NewGame made = game::game_from_line(*options.puzzle);
        // Checked before the session takes the game, so a bad puzzle ends the run with the
        // terminal untouched.
        if (!made.game) {
            complain(made.problem);
            return cli::kExitUsage;
        }
        session.play(std::move(made));
    } else if (options.resume) {
        session.resume(*options.resume);
        // A session still without a game means the resume failed; its message then holds the
        // reason.
        if (session.game() == nullptr) {
            complain(session.message());
            return cli::kExitFileError;
        }
    } else if (options.level) {
        session.make_puzzle(*options.level, options.seed);
    }
    // An empty string means the run ended without a problem.
    const std::string problem = tessarin::tui::run_on_terminal(session, {.colour = options.colour});
    if (!problem.empty()) {
        complain(problem);
        return cli::kExitFileError;
    }
    return cli::kExitOk;
}
