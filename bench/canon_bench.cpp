// Canonical forms a second: of each collection in data/collections/ as given, and of the full
// grids that are their smallest completions. One iteration takes the form of every grid of the
// collection.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "canon/canonical_form.h"
#include "engine/engine.h"
#include "puzzle_file.h"

namespace {

using tessarin::Grid;

std::vector<Grid> completions(const std::vector<Grid>& puzzles) {
    std::vector<Grid> grids;
    for (const Grid& puzzle : puzzles) {
        if (const auto completion = tessarin::smallest_completion(puzzle)) {
            grids.push_back(*completion);
        }
    }
    return grids;
}

void forms(benchmark::State& state, const std::vector<Grid>& grids) {
    for (auto _ : state) {
        for (const Grid& grid : grids)
            benchmark::DoNotOptimize(tessarin::canon::canonical_form(grid));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(grids.size()));
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(TESSARIN_BENCH_DIR)) {
        if (entry.path().extension() == ".txt") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    // The grids live as long as the benchmarks that refer to them.
    static std::vector<std::vector<Grid>> collections;
    collections.reserve(2 * files.size());
    for (const auto& file : files) {
        const std::string name = file.stem().string();
        collections.push_back(tessarin::bench::load_puzzles(file));
        benchmark::RegisterBenchmark(("canonical_form/" + name).c_str(), forms, collections.back())
            ->Unit(benchmark::kMillisecond);
        collections.push_back(completions(collections[collections.size() - 1]));
        benchmark::RegisterBenchmark(("canonical_form/" + name + "_completed").c_str(), forms,
                                     collections.back())
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
