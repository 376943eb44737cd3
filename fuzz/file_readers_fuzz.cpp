// Fuzz target: the input bytes as the content of a puzzle file and of a saved game. A file
// that reads must give cells 0 to 9 only, and a saved game's current grid must keep every
// given of its puzzle. The file lies in a scratch directory of its own, gone when the fuzzer
// ends.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "console/game_files.h"
#include "grid/grid.h"
#include "scratch_space.h"

namespace {

bool cells_in_range(const tessarin::Grid& grid) {
    for (const auto& row : grid) {
        for (const int value : row) {
            if (value < 0 || value > tessarin::kMaxDigit) return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const tessarin::fuzz::ScratchDirectory scratch("tessarin-reader-fuzz");
    static const std::string path = (scratch.path() / "file.txt").string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    tessarin::Grid puzzle{};
    tessarin::Grid current{};
    if (tessarin::read_puzzle_file(path, puzzle) == tessarin::FileRead::kRead &&
        !cells_in_range(puzzle)) {
        abort();
    }
    if (tessarin::read_saved_game(path, puzzle, current) == tessarin::FileRead::kRead) {
        if (!cells_in_range(puzzle) || !cells_in_range(current)) abort();
        for (int row = 0; row < tessarin::kSide; ++row) {
            for (int column = 0; column < tessarin::kSide; ++column) {
                const int given = puzzle[row][column];
                if (given != 0 && current[row][column] != given) abort();
            }
        }
    }
    return 0;
}
