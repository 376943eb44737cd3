// The puzzles of a collection file, for the benchmarks: every line that reads as a puzzle, in
// order; other lines are passed over.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "grid/grid.h"
#include "grid/puzzle_line.h"

namespace tessarin::bench {

inline std::vector<Grid> load_puzzles(const std::filesystem::path& path) {
    std::vector<Grid> puzzles;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        Grid grid;
        if (parse_puzzle_line(line, grid).kind == LineKind::kPuzzle) puzzles.push_back(grid);
    }
    return puzzles;
}

}  // namespace tessarin::bench
