// Puzzles a second of the smallest completion, of the count to two and of a first completion
// (find_completion), for each collection in data/collections/ and each puzzle file named after
// the benchmark's own flags. One iteration answers the whole collection; the counter "nodes"
// is its search nodes, the same on every machine. `--without NAME` (repeatable) runs them
// without that remedy (tessarin-adversary --remedies lists the names).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "puzzle_file.h"

namespace {

using tessarin::Grid;
using tessarin::SearchEffort;
using tessarin::engine::SearchPolicy;

// The policy the benchmarks search with.
SearchPolicy policy;

void smallest(const Grid& puzzle, SearchEffort& effort) {
    benchmark::DoNotOptimize(tessarin::smallest_completion(puzzle, policy, &effort));
}

void count_to_two(const Grid& puzzle, SearchEffort& effort) {
    benchmark::DoNotOptimize(tessarin::count_solutions(puzzle, 2, nullptr, &effort, policy));
}

void first(const Grid& puzzle, SearchEffort& effort) {
    benchmark::DoNotOptimize(tessarin::find_completion(puzzle, &effort, policy));
}

using Answer = void (*)(const Grid&, SearchEffort&);

void run(benchmark::State& state, Answer answer, const std::vector<Grid>& puzzles) {
    SearchEffort effort;
    for (auto _ : state) {
        for (const Grid& puzzle : puzzles) answer(puzzle, effort);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(puzzles.size()));
    state.counters["nodes"] =
        benchmark::Counter(static_cast<double>(effort.nodes), benchmark::Counter::kAvgIterations);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(TESSARIN_BENCH_DIR)) {
        if (entry.path().extension() == ".txt") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--without" && i + 1 < argc) {
            const auto remedy = tessarin::engine::find_remedy(argv[++i]);
            if (!remedy) {
                std::fprintf(stderr, "solver_bench: no remedy named '%s'\n", argv[i]);
                return 2;
            }
            policy.remedies.*remedy->on = false;
            continue;
        }
        if (!std::filesystem::is_regular_file(argv[i])) {
            std::fprintf(stderr, "solver_bench: %s: not a puzzle file (or an unknown flag)\n",
                         argv[i]);
            return 2;
        }
        files.emplace_back(argv[i]);
    }
    // The collections live as long as the benchmarks that refer to them.
    static std::vector<std::vector<Grid>> collections;
    collections.reserve(files.size());
    const struct {
        const char* name;
        Answer answer;
    } answers[] = {{"smallest_completion", smallest},
                   {"count_to_two", count_to_two},
                   {"first_completion", first}};
    for (const auto& file : files) {
        collections.push_back(tessarin::bench::load_puzzles(file));
        for (const auto& [name, answer] : answers) {
            benchmark::RegisterBenchmark((std::string(name) + "/" + file.stem().string()).c_str(),
                                         run, answer, collections.back())
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
