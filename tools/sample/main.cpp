// tessarin-sample: writes grids with several completions, the cells kept from random full
// grids, as a fixed set for timing the smallest completion against the count to two. The
// lines depend on nothing but the count and the seed.
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/messages.h"
#include "cli/numbers.h"
#include "cli/options.h"
#include "cli/output.h"
#include "engine/engine.h"
#include "text/sample_tool.h"

namespace {

using tessarin::Grid;
using tessarin::kCells;
using tessarin::kSide;

constexpr int kFewestKept = 8;
constexpr int kMostKept = 24;

// Plain modulo, so that the lines do not depend on how a standard library implements its
// distributions.
int below(std::mt19937_64& rng, int bound) {
    return static_cast<int>(rng() % static_cast<std::uint64_t>(bound));
}

// A random full grid: random digits in random empty cells, each kept while the grid still has
// a completion, until one completion is found that the grid so far forces no further; then
// that completion. Far less regular than a shuffled pattern.
Grid random_full_grid(std::mt19937_64& rng) {
    Grid grid{};
    Grid completion{};
    tessarin::count_solutions(grid, 1, &completion);
    for (int placed = 0; placed < kCells / 3;) {
        const int cell = below(rng, kCells);
        int& value = grid[cell / kSide][cell % kSide];
        if (value != 0) continue;
        value = 1 + below(rng, kSide);
        if (tessarin::count_solutions(grid, 1, &completion) == 0) {
            value = 0;
        } else {
            ++placed;
        }
    }
    return completion;
}

// The full grid with all but `kept` random cells emptied.
Grid keep_cells(const Grid& full, int kept, std::mt19937_64& rng) {
    Grid grid{};
    for (int given = 0; given < kept;) {
        const int cell = below(rng, kCells);
        if (grid[cell / kSide][cell % kSide] != 0) continue;
        grid[cell / kSide][cell % kSide] = full[cell / kSide][cell % kSide];
        ++given;
    }
    return grid;
}

// A whole number operand into value; false for anything else.
bool parse(std::string_view text, std::uint64_t& value) {
    const std::optional<std::uint64_t> number = tessarin::cli::whole_number(text);
    if (number) value = *number;
    return number.has_value();
}

constexpr tessarin::cli::OptionRule kOptionRules[] = {{"help", 'h'}};

// The problem with the arguments, if any; sets help when asked for.
std::optional<std::string> parse_arguments(int argc, char** argv, std::uint64_t& count,
                                           std::uint64_t& seed, bool& help) {
    tessarin::cli::Arguments arguments;
    const std::span<const char* const> words(argv + 1, static_cast<std::size_t>(argc - 1));
    if (auto problem = tessarin::cli::parse_arguments(kOptionRules, words, arguments)) {
        return problem;
    }
    help = !arguments.options.empty();
    const std::vector<std::string>& operands = arguments.operands;
    if (operands.size() > 2) return "unexpected argument '" + operands[2] + "'";
    if (!operands.empty() && !parse(operands[0], count)) {
        return "bad count: '" + operands[0] + "'";
    }
    if (operands.size() > 1 && !parse(operands[1], seed)) {
        return "bad seed: '" + operands[1] + "'";
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    using tessarin::text::kSampleProgram;
    std::uint64_t count = 10000;
    std::uint64_t seed = 1;
    bool help = false;
    if (const auto problem = parse_arguments(argc, argv, count, seed, help)) {
        return tessarin::cli::usage_error(kSampleProgram, *problem);
    }
    if (help) return tessarin::cli::print_text(kSampleProgram, tessarin::text::kSampleUsage);
    tessarin::cli::Output output{kSampleProgram};
    std::mt19937_64 rng(seed);
    for (std::uint64_t written = 0; written < count && !output.failed();) {
        const Grid grid = keep_cells(random_full_grid(rng),
                                     kFewestKept + below(rng, kMostKept - kFewestKept + 1), rng);
        if (tessarin::count_solutions(grid, 2, nullptr) < 2) continue;
        output.pending() += tessarin::digits_of(grid);
        output.pending() += '\n';
        output.flush_if_full();
        ++written;
    }
    output.close();
    return output.failed() ? tessarin::cli::kExitFileError : tessarin::cli::kExitOk;
}
