// Reading the rated puzzles, with loud failures: a test never passes on a missing file.
#include "calibration.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "grid/puzzle_line.h"
#include "support/collections.h"

namespace tessarin::rater {

// Reads the rating file line by line, checks that each line has a puzzle and a number, and keeps
// the lines picked by `first` and `every`, which must not be zero; an unreadable file, a bad line
// or an empty result throws.
std::vector<RatedPuzzle> rated_puzzles(std::size_t first, std::size_t every) {
    const std::string path = tessarin::testing::collection_path("../calibration/rated.txt");
    std::ifstream in{path, std::ios::binary};
    if (!in) throw std::runtime_error("missing test data: cannot read " + path);
    std::vector<RatedPuzzle> rated;
    std::string line;
    for (std::size_t number = 0; std::getline(in, line); ++number) {
        std::istringstream fields{line};
        std::string cells;
        double rating = 0;
        if (!(fields >> cells >> rating)) throw std::runtime_error("damaged test data: " + path);
        if (number < first || (number - first) % every != 0) continue;
        RatedPuzzle entry;
        if (parse_puzzle_line(cells, entry.puzzle).kind != LineKind::kPuzzle) {
            throw std::runtime_error("damaged test data: " + path + ": line " +
                                     std::to_string(number + 1));
        }
        constexpr double kTenths = 10;
        // Rounds, since a product just under a whole number would lose a tenth if cut: 7.2 gives
        // 72.
        entry.tenths = static_cast<int>(std::lround(rating * kTenths));
        rated.push_back(entry);
    }
    if (rated.empty()) throw std::runtime_error("missing test data: " + path + " holds no puzzle");
    return rated;
}

}  // namespace tessarin::rater
