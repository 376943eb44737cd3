// tessarin-adversary: looks for grids that make the engine search long, by many hill climbs
// on several threads, and reports the worst found with their nodes and times. With
// --fail-above it fails when a grid needs more nodes than the bound; with --measure it scores
// the puzzles of a file instead of climbing.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "climb.h"
#include "engine/engine.h"
#include "grid/puzzle_line.h"

namespace {

using tessarin::Grid;
using tessarin::adversary::Kind;
using tessarin::adversary::Scored;
using tessarin::adversary::Target;
using Clock = std::chrono::steady_clock;

constexpr int kUsageError = 2;
constexpr int kOverBound = 1;
constexpr int kTimedRuns = 7;  // runs of each reported grid, of which the median is shown
constexpr double kSlowMs = 100;

constexpr const char* kUsage =
    "usage: tessarin-adversary [options]\n"
    "Hill-climbs over sparse grids for the ones the engine needs the most search nodes for.\n"
    "Climb i starts from a seed drawn from --seed and i, so a run of --restarts climbs is\n"
    "the same every time; --seconds stops the run (and the climbs going) at a time instead.\n"
    "  --seed N         (default 1)\n"
    "  --seconds S      stop after S seconds of wall time (default 60)\n"
    "  --restarts N     stop after N climbs\n"
    "  --threads N      climbs at once (default 1)\n"
    "  --steps N        mutations tried in each climb (default 400)\n"
    "  --target T       count (to two), smallest (completion) or both, by turns (default both)\n"
    "  --givens A-B     givens of the starting grids and their mutants (default 8-32)\n"
    "  --top N          worst grids reported (default 10)\n"
    "  --fail-above N   exit 1 when a grid needs more than N nodes, printing it\n"
    "  --measure FILE   score the puzzles of FILE for both targets instead of climbing\n";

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
    std::string measure;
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
double median_ms(const Grid& grid, Target target) {
    std::vector<double> times;
    for (int run = 0; run < kTimedRuns; ++run) {
        if (run == 1 && times[0] > kSlowMs) return times[0];
        const auto start = Clock::now();
        if (target == Target::kCount) {
            tessarin::count_solutions(grid, 2, nullptr);
        } else {
            tessarin::smallest_completion(grid);
        }
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + kTimedRuns / 2, times.end());
    return times[kTimedRuns / 2];
}

struct Result {
    Scored scored;
    Target target;
    long long climb;
};

void print(const Result& result) {
    std::printf("%10llu nodes %9.3f ms  %-8s %d  %s  climb %lld\n",
                static_cast<unsigned long long>(result.scored.nodes),
                median_ms(result.scored.grid, result.target), target_name(result.target),
                result.scored.completions, tessarin::digits_of(result.scored.grid).c_str(),
                result.climb);
}

int measure(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "tessarin-adversary: cannot read %s\n", path.c_str());
        return kUsageError;
    }
    std::printf("%12s %10s %12s %10s  %s\n", "count nodes", "count ms", "small nodes", "small ms",
                "completions  grid");
    std::string line;
    while (std::getline(in, line)) {
        Grid grid;
        if (tessarin::parse_puzzle_line(line, grid).kind != tessarin::LineKind::kPuzzle) continue;
        const Scored count = tessarin::adversary::score(grid, Target::kCount);
        const Scored smallest = tessarin::adversary::score(grid, Target::kSmallest);
        std::printf("%12llu %10.3f %12llu %10.3f  %d  %s\n",
                    static_cast<unsigned long long>(count.nodes), median_ms(grid, Target::kCount),
                    static_cast<unsigned long long>(smallest.nodes),
                    median_ms(grid, Target::kSmallest), count.completions,
                    tessarin::digits_of(grid).c_str());
    }
    return 0;
}

bool parse_number(std::string_view text, long long& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    const std::string copy(text);
    value = std::strtoll(copy.c_str(), &end, 10);
    return *end == '\0' && value >= 0;
}

// False after reporting what is wrong.
bool parse_options(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, "tessarin-adversary: %s needs a value\n%s", argv[i], kUsage);
            return false;
        }
        const std::string_view value = argv[++i];
        long long number = 0;
        bool good = true;
        if (name == "--target") {
            options.target = value;
            good = value == "count" || value == "smallest" || value == "both";
        } else if (name == "--measure") {
            options.measure = value;
        } else if (name == "--givens") {
            const std::size_t dash = value.find('-');
            long long low = 0;
            long long high = 0;
            good = dash != std::string_view::npos && parse_number(value.substr(0, dash), low) &&
                   parse_number(value.substr(dash + 1), high) && low >= 1 && low <= high &&
                   high <= tessarin::kCells;
            options.fewest_givens = static_cast<int>(low);
            options.most_givens = static_cast<int>(high);
        } else if (name == "--seconds") {
            char* end = nullptr;
            const std::string copy(value);
            options.seconds = std::strtod(copy.c_str(), &end);
            good = !copy.empty() && *end == '\0' && options.seconds > 0;
        } else if (!parse_number(value, number)) {
            good = false;
        } else if (name == "--seed") {
            options.seed = static_cast<std::uint64_t>(number);
        } else if (name == "--restarts") {
            options.restarts = number;
        } else if (name == "--threads" && number >= 1 && number <= 256) {
            options.threads = static_cast<int>(number);
        } else if (name == "--steps" && number <= 1000000) {
            options.steps = static_cast<int>(number);
        } else if (name == "--top" && number <= 10000) {
            options.top = static_cast<int>(number);
        } else if (name == "--fail-above") {
            options.fail_above = number;
        } else {
            good = false;
        }
        if (!good) {
            std::fprintf(stderr, "tessarin-adversary: bad option %s %s\n%s", argv[i - 1], argv[i],
                         kUsage);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    Options options;
    if (!parse_options(argc, argv, options)) return kUsageError;
    if (!options.measure.empty()) return measure(options.measure);

    const auto start = Clock::now();
    const auto deadline =
        start + std::chrono::duration_cast<Clock::duration>(
                    std::chrono::duration<double>(options.restarts >= 0 ? 1e9 : options.seconds));
    std::atomic<long long> next{0};
    std::mutex lock;
    std::vector<Result> results;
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
            const Scored found =
                tessarin::adversary::climb(climb_seed(options.seed, climb), settings);
            const std::lock_guard<std::mutex> guard(lock);
            results.push_back({found, settings.target, climb});
        }
    };
    std::vector<std::thread> threads;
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
        print(results[i]);
    }
    if (options.fail_above < 0) return 0;
    int over = 0;
    for (const Result& result : results) {
        if (result.scored.nodes <= static_cast<std::uint64_t>(options.fail_above)) break;
        if (over++ == 0) std::printf("over the bound of %lld nodes:\n", options.fail_above);
        print(result);
    }
    return over > 0 ? kOverBound : 0;
}
