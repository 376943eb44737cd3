// Puzzles a second of the smallest completion, of the count to two and of the first
// completion found (a count to one), for each collection in data/collections/. One iteration
// solves the whole collection.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "grid/puzzle_line.h"

namespace {

using tessarin::Grid;

std::vector<Grid> load(const std::filesystem::path& path) {
    std::vector<Grid> puzzles;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        Grid grid;
        if (tessarin::parse_puzzle_line(line, grid).kind == tessarin::LineKind::kPuzzle) {
            puzzles.push_back(grid);
        }
    }
    return puzzles;
}

void smallest_completion(benchmark::State& state, const std::vector<Grid>& puzzles) {
    // The search nodes of one pass over the collection: the same on every machine, so a change
    // to the search shows its effect apart from the noise of the clock.
    tessarin::SearchEffort effort;
    for (auto _ : state) {
        for (const Grid& puzzle : puzzles) {
            benchmark::DoNotOptimize(
                tessarin::smallest_completion(puzzle, tessarin::kWalkNodes, &effort));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(puzzles.size()));
    state.counters["nodes"] =
        benchmark::Counter(static_cast<double>(effort.nodes), benchmark::Counter::kAvgIterations);
}

void count_to_two(benchmark::State& state, const std::vector<Grid>& puzzles) {
    for (auto _ : state) {
        for (const Grid& puzzle : puzzles) {
            benchmark::DoNotOptimize(tessarin::count_solutions(puzzle, 2, nullptr));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(puzzles.size()));
}

void first_completion(benchmark::State& state, const std::vector<Grid>& puzzles) {
    for (auto _ : state) {
        for (const Grid& puzzle : puzzles) {
            Grid completion;
            benchmark::DoNotOptimize(tessarin::count_solutions(puzzle, 1, &completion));
            benchmark::DoNotOptimize(completion);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(puzzles.size()));
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(TESSARIN_BENCH_DIR)) {
        if (entry.path().extension() == ".txt") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    // The collections live as long as the benchmarks that refer to them.
    static std::vector<std::vector<Grid>> collections;
    collections.reserve(files.size());
    for (const auto& file : files) {
        collections.push_back(load(file));
        const std::string name = file.stem().string();
        benchmark::RegisterBenchmark(("smallest_completion/" + name).c_str(), smallest_completion,
                                     collections.back())
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("count_to_two/" + name).c_str(), count_to_two,
                                     collections.back())
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("first_completion/" + name).c_str(), first_completion,
                                     collections.back())
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
