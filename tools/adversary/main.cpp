// tessarin-adversary: looks for grids that make the engine search long, by many hill climbs
// on several threads, and reports the worst found with their nodes and times. With
// --fail-above it fails when a grid needs more nodes than the bound; with --measure it scores
// the puzzles of a file instead of climbing.
#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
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

void print(const Result& result, const tessarin::engine::SearchPolicy& policy) {
    std::printf("%10llu nodes %9.3f ms  %-8s %d  %s  climb %lld\n",
                static_cast<unsigned long long>(result.scored.nodes),
                median_ms(result.scored.grid, result.target, policy), target_name(result.target),
                result.scored.completions, tessarin::digits_of(result.scored.grid).c_str(),
                result.climb);
}

// With --progress, each climb that beats the worst grid found so far for its target is
// reported on standard error, so that a run stopped early still tells what it found. Climbs
// are taken in the order of their numbers, each once it and every climb before it have
// finished: the lines are the same on any number of threads.
class Progress {
  public:
    void add(const Result& result) {
        const auto climb = static_cast<std::size_t>(result.climb);
        if (finished_.size() <= climb) finished_.resize(climb + 1);
        finished_[climb] = result;
        while (next_ < finished_.size() && finished_[next_]) {
            const Result& done = *finished_[next_];
            std::uint64_t& worst = done.target == Target::kCount ? count_worst_ : smallest_worst_;
            if (done.scored.nodes > worst) {
                worst = done.scored.nodes;
                std::fprintf(
                    stderr, "climb %lld: worst %s so far, %llu nodes, %d completions: %s\n",
                    done.climb, target_name(done.target),
                    static_cast<unsigned long long>(done.scored.nodes), done.scored.completions,
                    tessarin::digits_of(done.scored.grid).c_str());
                std::fflush(stderr);
            }
            finished_[next_].reset();
            ++next_;
        }
    }

  private:
    std::vector<std::optional<Result>> finished_;
    std::size_t next_ = 0;
    std::uint64_t count_worst_ = 0;
    std::uint64_t smallest_worst_ = 0;
};

// Scores every puzzle of the input; returns the exit status it calls for.
int measure(const std::string& name, const tessarin::engine::SearchPolicy& policy) {
    cli::LineReader reader{name};
    std::printf("%12s %10s %12s %10s  %s\n", "count nodes", "count ms", "small nodes", "small ms",
                "completions  grid");
    Grid grid{};
    std::string problem;
    for (;;) {
        switch (cli::next_puzzle(reader, grid, problem)) {
            case cli::Next::kPuzzle: {
                const Scored count = tessarin::adversary::score(grid, Target::kCount, policy);
                const Scored smallest = tessarin::adversary::score(grid, Target::kSmallest, policy);
                std::printf("%12llu %10.3f %12llu %10.3f  %d  %s\n",
                            static_cast<unsigned long long>(count.nodes),
                            median_ms(grid, Target::kCount, policy),
                            static_cast<unsigned long long>(smallest.nodes),
                            median_ms(grid, Target::kSmallest, policy), count.completions,
                            tessarin::digits_of(grid).c_str());
                break;
            }
            case cli::Next::kMalformed:
                std::fflush(stdout);
                std::fputs(cli::malformed_message(kAdversaryProgram, reader, problem).c_str(),
                           stderr);
                return cli::kExitUsage;
            case cli::Next::kEnd:
                if (reader.error() == 0) return cli::kExitOk;
                std::fflush(stdout);
                std::fputs(cli::read_error_message(kAdversaryProgram, reader).c_str(), stderr);
                return cli::kExitFileError;
        }
    }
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
    std::vector<Result> results;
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
            const std::lock_guard guard(lock);
            results.push_back({found, settings.target, climb});
            if (options.progress) progress.add(results.back());
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(options.threads));
    for (int t = 0; t < options.threads; ++t) threads.emplace_back(work);
    for (std::thread& thread : threads) thread.join();

    std::sort(results.begin(), results.end(), [](const Result& a, const Result& b) {
        return a.scored.nodes != b.scored.nodes ? a.scored.nodes > b.scored.nodes
                                                : a.climb < b.climb;
    });
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf(
        "%zu climbs in %.1f s, seed %llu; the worst (nodes, median time, target, "
        "completions to two, grid):\n",
        results.size(), seconds, static_cast<unsigned long long>(options.seed));
    for (std::size_t i = 0; i < results.size() && i < static_cast<std::size_t>(options.top); ++i) {
        print(results[i], options.policy);
    }
    if (options.fail_above < 0) return 0;
    int over = 0;
    for (const Result& result : results) {
        if (result.scored.nodes <= static_cast<std::uint64_t>(options.fail_above)) break;
        if (over++ == 0) std::printf("over the bound of %lld nodes:\n", options.fail_above);
        print(result, options.policy);
    }
    return over > 0 ? kOverBound : 0;
}
