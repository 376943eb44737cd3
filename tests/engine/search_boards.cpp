// Walks from the regression grids: each step places a random candidate of the first open cell
// and propagates, until a contradiction or a completion ends the walk.
#include "engine/search_boards.h"

#include <bit>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

#include "engine/propagate.h"
#include "grid/puzzle_line.h"
#include "solver/grid_factory.h"

namespace tessarin::testing {

namespace {

std::vector<Grid> regression_grids() {
    const std::string path = std::string(TESSARIN_REGRESSIONS_DIR) + "/worst_grids.txt";
    std::ifstream in(path);
    std::vector<Grid> grids;
    std::string line;
    while (std::getline(in, line)) {
        Grid grid{};
        if (parse_puzzle_line(line, grid).kind == LineKind::kPuzzle) grids.push_back(grid);
    }
    if (grids.empty()) throw std::runtime_error("no grids read from " + path);
    return grids;
}

int first_open_cell(const engine::BandBoard& board) {
    for (int cell = 0; cell < kCells; ++cell) {
        if (engine::digit_at(board, cell) < 0) return cell;
    }
    return -1;
}

// The digit index of the set at a random position.
int random_member(std::uint32_t digits, std::mt19937& rng) {
    for (int skip = below(rng, std::popcount(digits)); skip > 0; --skip) digits &= digits - 1;
    return std::countr_zero(digits);
}

// The board with up to three random open cells narrowed: each loses a random set of its
// digits, perhaps all of them.
engine::BandBoard narrowed(engine::BandBoard board, std::mt19937& rng) {
    for (int round = 1 + below(rng, 3); round > 0; --round) {
        const int cell = below(rng, kCells);
        if (engine::digit_at(board, cell) >= 0) continue;
        const auto lose = static_cast<std::uint32_t>(below(rng, 1 << kSide));
        engine::exclude_digits(board, cell, engine::open_digits(board, cell) & lose);
    }
    return board;
}

}  // namespace

std::vector<engine::BandBoard> search_boards(std::uint32_t seed, int walks) {
    std::mt19937 rng(seed);
    std::vector<engine::BandBoard> boards;
    for (const Grid& grid : regression_grids()) {
        for (int walk = 0; walk < walks; ++walk) {
            engine::BandBoard board;
            if (!engine::load_givens(grid, board) || !engine::propagate(board)) break;
            while (!engine::is_complete(board)) {
                boards.push_back(board);
                if (below(rng, 2) == 0) boards.push_back(narrowed(board, rng));
                const int cell = first_open_cell(board);
                engine::place(board, cell, random_member(engine::open_digits(board, cell), rng));
                if (!engine::propagate(board)) break;
            }
        }
    }
    return boards;
}

}  // namespace tessarin::testing
