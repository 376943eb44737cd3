// tessarin-adversary: looks for grids that make the engine search long, by many hill climbs
// on several threads, and reports the worst found with their nodes and times. With
// --fail-above it fails when a grid needs more nodes than the bound; with --measure it scores
// the puzzles of a file instead of climbing.
#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <deque>
#include <limits>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "cli/line_reader.h"
#include "cli/messages.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/puzzle_input.h"
#include "cli/workers.h"
#include "climb.h"
#include "engine/engine.h"
#include "text/adversary_tool.h"

namespace {

using tessarin::Grid;
using tessarin::adversary::Kind;
using tessarin::adversary::Scored;
using tessarin::adversary::Target;
using Clock = std::chrono::steady_clock;

namespace cli = tessarin::cli;
using tessarin::text::kAdversaryProgram;

constexpr int kOverBound = 1;
constexpr long long kMostSeconds = 7LL * 24 * 3600;  // a week
constexpr long long kMostThreads = 256;
constexpr long long kMostSteps = 1'000'000;
constexpr std::size_t kTimedRuns = 7;  // runs of each reported grid, of which the median is shown
constexpr double kSlowMs = 100;
// The most grids over the --fail-above bound that the report names; the rest are counted.
constexpr std::size_t kMostOverNamed = 100;

struct Options {
    std::uint64_t seed = 1;
    double seconds = 60;
    long long restarts = -1;
    int threads = 1;
    int steps = 400;
    int fewest_givens = 8;
    int most_givens = 32;
    std::string target = "both";
    int top = 10;
    long long fail_above = -1;
    bool progress = false;
    std::string measure;
    bool help = false;
    bool list_remedies = false;
    tessarin::engine::SearchPolicy policy;
};

// The seed of climb i: splitmix64 of the run's seed and i, so neighbouring climbs differ.
std::uint64_t climb_seed(std::uint64_t seed, long long climb) {
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ULL * static_cast<std::uint64_t>(climb + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

const char* target_name(Target target) {
    return target == Target::kCount ? "count" : "smallest";
}

// The median wall time of the target on the grid, in milliseconds; a grid that takes longer
// than kSlowMs is run once.
double time_once_ms(const Grid& grid, Target target, const tessarin::engine::SearchPolicy& policy) {
    const auto start = Clock::now();
    if (target == Target::kCount) {
        tessarin::count_solutions(grid, 2, nullptr, nullptr, policy);
    } else {
        tessarin::smallest_completion(grid, policy);
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median_ms(const Grid& grid, Target target, const tessarin::engine::SearchPolicy& policy) {
    const double first = time_once_ms(grid, target, policy);
    if (first > kSlowMs) return first;
    std::vector<double> times{first};
    while (times.size() < kTimedRuns) times.push_back(time_once_ms(grid, target, policy));
    std::nth_element(times.begin(), times.begin() + kTimedRuns / 2, times.end());
    return times[kTimedRuns / 2];
}

struct Result {
    Scored scored;
    Target target;
    long long climb;
};

// Appends one formatted line (a grid line at most) to the output.
template <typename... Values>
void put(cli::Output& output, const char* format, Values... values) {
    std::array<char, 256> line{};
    const int length = std::snprintf(line.data(), line.size(), format, values...);
    if (length > 0) {
        output.pending().append(line.data(),
                                std::min(static_cast<std::size_t>(length), line.size() - 1));
    }
    output.flush_if_full();
}

void print(cli::Output& output, const Result& result,
           const tessarin::engine::SearchPolicy& policy) {
    put(output, "%10llu nodes %9.3f ms  %-8s %d  %s  climb %lld\n",
        static_cast<unsigned long long>(result.scored.nodes),
        median_ms(result.scored.grid, result.target, policy), target_name(result.target),
        result.scored.completions, tessarin::digits_of(result.scored.grid).c_str(), result.climb);
}

// Worst first; of grids that took as many nodes, the earlier climb.
bool worse(const Result& a, const Result& b) {
    return a.scored.nodes != b.scored.nodes ? a.scored.nodes > b.scored.nodes : a.climb < b.climb;
}

// The worst results of the run, and no others: the report names the top N and, with
// --fail-above, the grids over the bound, so memory stays the same however long the run is.
class Worst {
  public:
    Worst(std::size_t keep, long long bound) : keep_(keep), bound_(bound) {}

    void add(const Result& result) {
        ++climbs_;
        if (bound_ >= 0 && result.scored.nodes > static_cast<std::uint64_t>(bound_)) ++over_;
        if (keep_ == 0) return;
        kept_.push_back(result);
        // Cut back to keep_ once twice as many are held: a cut now and then, not at each add.
        if (kept_.size() >= 2 * keep_) cut();
    }

    // The kept results, worst first.
    const std::vector<Result>& sorted() {
        cut();
        return kept_;
    }
    long long climbs() const { return climbs_; }
    long long over() const { return over_; }

  private:
    void cut() {
        std::sort(kept_.begin(), kept_.end(), worse);
        if (kept_.size() > keep_) kept_.resize(keep_);
    }

    std::size_t keep_;
    long long bound_;
    std::vector<Result> kept_;
    long long climbs_ = 0;
    long long over_ = 0;
};

// With --progress, each climb that beats the worst grid found so far for its target is
// reported on standard error, so that a run stopped early still tells what it found. Climbs
// are taken in the order of their numbers, each once it and every climb before it have
// finished: the lines are the same on any number of threads.
// Only the climbs finished ahead of the oldest one still running are held, and of them only
// those that may still be reported: a climb that does not beat the worst found so far never
// will.
class Progress {
  public:
    void add(const Result& result) {
        const auto ahead = static_cast<std::size_t>(result.climb - next_);
        if (window_.size() <= ahead) window_.resize(ahead + 1);
        Slot& slot = window_[ahead];
        slot.finished = true;
        if (result.scored.nodes > worst_of(result.target)) slot.result = result;
        while (!window_.empty() && window_.front().finished) {
            if (const std::optional<Result>& done = window_.front().result) report(*done);
            window_.pop_front();
            ++next_;
        }
    }

  private:
    struct Slot {
        bool finished = false;
        std::optional<Result> result;  // none when it cannot be a new worst
    };

    std::uint64_t& worst_of(Target target) {
        return target == Target::kCount ? count_worst_ : smallest_worst_;
    }

    void report(const Result& done) {
        std::uint64_t& worst = worst_of(done.target);
        if (done.scored.nodes <= worst) return;
        worst = done.scored.nodes;
        std::fprintf(stderr, "climb %lld: worst %s so far, %llu nodes, %d completions: %s\n",
                     done.climb, target_name(done.target),
                     static_cast<unsigned long long>(done.scored.nodes), done.scored.completions,
                     tessarin::digits_of(done.scored.grid).c_str());
        std::fflush(stderr);
    }

    std::deque<Slot> window_;  // climbs next_, next_ + 1, ...
    long long next_ = 0;
    std::uint64_t count_worst_ = 0;
    std::uint64_t smallest_worst_ = 0;
};

// Scores every puzzle of the input; returns the exit status it calls for.
int measure(const std::string& name, const tessarin::engine::SearchPolicy& policy) {
    cli::Output output{kAdversaryProgram};
    cli::LineReader reader{name};
    put(output, "%12s %10s %12s %10s  %s\n", "count nodes", "count ms", "small nodes", "small ms",
        "completions  grid");
    cli::PuzzleInput puzzles{reader};
    int status = cli::kExitOk;
    while (!output.failed() && status == cli::kExitOk) {
        // Each line is written as it is scored: a slow file shows its figures as they come.
        output.flush();
        const cli::Next next = puzzles.next();
        // The scores are the engine's on the givens alone.
        const bool candidates = next == cli::Next::kPuzzle && puzzles.puzzle().restricted;
        switch (candidates ? cli::Next::kMalformed : next) {
            case cli::Next::kPuzzle: {
                const Grid& grid = puzzles.puzzle().givens;
                const Scored count = tessarin::adversary::score(grid, Target::kCount, policy);
                const Scored smallest = tessarin::adversary::score(grid, Target::kSmallest, policy);
                put(output, "%12llu %10.3f %12llu %10.3f  %d  %s\n",
                    static_cast<unsigned long long>(count.nodes),
                    median_ms(grid, Target::kCount, policy),
                    static_cast<unsigned long long>(smallest.nodes),
                    median_ms(grid, Target::kSmallest, policy), count.completions,
                    tessarin::digits_of(grid).c_str());
                break;
            }
            case cli::Next::kMalformed:
                output.flush();
                std::fputs(cli::malformed_message(
                               kAdversaryProgram, reader.shown(), puzzles.line(),
                               candidates ? "candidates are not measured" : puzzles.problem())
                               .c_str(),
                           stderr);
                status = cli::kExitUsage;
                break;
            case cli::Next::kEnd:
                output.close();
                if (reader.error() == 0) return output.failed() ? cli::kExitFileError : status;
                std::fputs(cli::read_error_message(kAdversaryProgram, reader).c_str(), stderr);
                return cli::kExitFileError;
        }
    }
    output.close();
    return output.failed() ? cli::kExitFileError : status;
}

constexpr cli::OptionRule kOptionRules[] = {
    {"seed", 0, true},       {"seconds", 0, true}, {"restarts", 0, true}, {"threads", 0, true},
    {"steps", 0, true},      {"target", 0, true},  {"givens", 0, true},   {"top", 0, true},
    {"fail-above", 0, true}, {"measure", 0, true}, {"progress", 0},       {"help", 'h'},
    {"remedies", 0},         {"without", 0, true},
};

// A whole number from low to high; false for anything else.
bool parse_number(std::string_view text, long long low, long long high, long long& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && value >= low &&
           value <= high;
}

// The problem with the value of one option, if any.
std::optional<std::string> take_option(const cli::GivenOption& given, Options& options) {
    const std::string_view value = given.value;
    constexpr long long kAny = std::numeric_limits<long long>::max();
    long long number = 0;
    bool good = true;
    if (given.name == "help") {
        options.help = true;
    } else if (given.name == "progress") {
        options.progress = true;
    } else if (given.name == "remedies") {
        options.list_remedies = true;
    } else if (given.name == "without") {
        const auto remedy = tessarin::engine::find_remedy(value);
        if (!remedy) return "no remedy named '" + given.value + "' (see --remedies)";
        options.policy.remedies.*remedy->on = false;
    } else if (given.name == "target") {
        options.target = given.value;
        good = value == "count" || value == "smallest" || value == "both";
    } else if (given.name == "measure") {
        options.measure = given.value;
        good = !value.empty();
    } else if (given.name == "givens") {
        const std::size_t dash = value.find('-');
        long long low = 0;
        long long high = 0;
        good = dash != std::string_view::npos &&
               parse_number(value.substr(0, dash), 1, tessarin::kCells, low) &&
               parse_number(value.substr(dash + 1), low, tessarin::kCells, high);
        options.fewest_givens = static_cast<int>(low);
        options.most_givens = static_cast<int>(high);
    } else if (given.name == "seconds") {
        good = parse_number(value, 1, kMostSeconds, number);
        options.seconds = static_cast<double>(number);
    } else if (given.name == "seed") {
        good = parse_number(value, 0, kAny, number);
        options.seed = static_cast<std::uint64_t>(number);
    } else if (given.name == "restarts") {
        good = parse_number(value, 0, kAny, options.restarts);
    } else if (given.name == "threads") {
        good = parse_number(value, 1, kMostThreads, number);
        options.threads = static_cast<int>(number);
    } else if (given.name == "steps") {
        good = parse_number(value, 0, kMostSteps, number);
        options.steps = static_cast<int>(number);
    } else if (given.name == "top") {
        good = parse_number(value, 0, kMostSteps, number);
        options.top = static_cast<int>(number);
    } else if (given.name == "fail-above") {
        good = parse_number(value, 0, kAny, options.fail_above);
    }
    if (good) return std::nullopt;
    return "bad value for --" + std::string(given.name) + ": '" + given.value + "'";
}

std::optional<std::string> parse_options(int argc, char** argv, Options& options) {
    cli::Arguments arguments;
    const std::span<const char* const> words(argv + 1, static_cast<std::size_t>(argc - 1));
    if (auto problem = cli::parse_arguments(kOptionRules, words, arguments)) return problem;
    if (!arguments.operands.empty()) {
        return "unexpected argument '" + arguments.operands.front() + "'";
    }
    for (const cli::GivenOption& given : arguments.options) {
        if (auto problem = take_option(given, options)) return problem;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const auto problem = parse_options(argc, argv, options)) {
        return cli::usage_error(kAdversaryProgram, *problem);
    }
    if (options.help) return cli::print_text(kAdversaryProgram, tessarin::text::kAdversaryHelp);
    if (options.list_remedies) {
        std::string names;
        for (const auto& remedy : tessarin::engine::remedy_switches()) {
            names += std::string(remedy.name) + '\n';
        }
        return cli::print_text(kAdversaryProgram, names);
    }
    if (!options.measure.empty()) return measure(options.measure, options.policy);

    const auto start = Clock::now();
    const auto deadline =
        start + std::chrono::duration_cast<Clock::duration>(
                    std::chrono::duration<double>(options.restarts >= 0 ? 1e9 : options.seconds));
    std::atomic<long long> next{0};
    std::mutex lock;
    const auto top = static_cast<std::size_t>(options.top);
    Worst worst{options.fail_above >= 0 ? std::max(top, kMostOverNamed) : top, options.fail_above};
    Progress progress;
    const auto work = [&] {
        for (;;) {
            const long long climb = next++;
            if ((options.restarts >= 0 && climb >= options.restarts) || Clock::now() >= deadline) {
                return;
            }
            tessarin::adversary::ClimbSettings settings;
            settings.target = options.target == "count"      ? Target::kCount
                              : options.target == "smallest" ? Target::kSmallest
                              : climb % 2 == 0               ? Target::kCount
                                                             : Target::kSmallest;
            // Both kinds of grid get climbs of their own, beside climbs that keep either.
            settings.kind = static_cast<Kind>(climb / 2 % 3);
            settings.fewest_givens = options.fewest_givens;
            settings.most_givens = options.most_givens;
            settings.steps = options.steps;
            settings.deadline = deadline;
            settings.policy = options.policy;
            const Scored found =
                tessarin::adversary::climb(climb_seed(options.seed, climb), settings);
            const Result result{found, settings.target, climb};
            const std::lock_guard guard(lock);
            worst.add(result);
            if (options.progress) progress.add(result);
        }
    };
    // The calling thread climbs too; the others are as many of the rest as can be started.
    int start_error = 0;
    std::vector<std::thread> threads = cli::start_threads(options.threads - 1, work, start_error);
    if (options.threads > 1 && threads.empty()) {
        std::fputs(cli::no_threads_message(kAdversaryProgram, start_error).c_str(), stderr);
    }
    work();
    for (std::thread& thread : threads) thread.join();

    cli::Output output{kAdversaryProgram};
    const std::vector<Result>& results = worst.sorted();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    put(output,
        "%lld climbs in %.1f s, seed %llu; the worst (nodes, median time, target, "
        "completions to two, grid):\n",
        worst.climbs(), seconds, static_cast<unsigned long long>(options.seed));
    for (std::size_t i = 0; i < results.size() && i < top; ++i)
        print(output, results[i], options.policy);
    if (worst.over() > 0) {
        put(output, "over the bound of %lld nodes:\n", options.fail_above);
        long long named = 0;
        for (const Result& result : results) {
            if (result.scored.nodes <= static_cast<std::uint64_t>(options.fail_above) ||
                named == static_cast<long long>(kMostOverNamed)) {
                break;
            }
            print(output, result, options.policy);
            ++named;
        }
        if (worst.over() > named) {
            put(output, "and %lld more over the bound\n", worst.over() - named);
        }
    }
    output.close();
    if (output.failed()) return cli::kExitFileError;
    return worst.over() > 0 ? kOverBound : 0;
}
