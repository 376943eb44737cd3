// Reading the collections through the puzzle-line parser, with loud failures.
#include "support/collections.h"

#include <fstream>
#include <stdexcept>

#include "grid/puzzle_line.h"

namespace tessarin::testing {

// Reads puzzle collections from the test data directory and hands them to tests as text lines or
// as grids. The grid reader takes its lines from the line reader, which passes each line it reads
// through the puzzle-line parser and throws on unreadable, damaged or insufficient data.
std::string collection_path(const std::string& file) {
    return std::string(TESSARIN_COLLECTIONS_DIR) + "/" + file;
}

std::vector<std::string> collection_lines(const std::string& file, std::size_t count,
                                          std::size_t every) {
    const std::string path = collection_path(file);
    std::ifstream in{path, std::ios::binary};
    if (!in) throw std::runtime_error("missing test data: cannot read " + path);
    std::vector<std::string> lines;
    std::string line;
    Grid ignored{};
    for (std::size_t seen = 0; (count == 0 || lines.size() < count) && std::getline(in, line);) {
        const ParsedLine parsed = parse_puzzle_line(line, ignored);
        if (parsed.kind == LineKind::kSkipped) continue;
        if (parsed.kind == LineKind::kMalformed)
            throw std::runtime_error("damaged test data: " + path + ": " + parsed.problem);
        // Counts puzzles, not file lines, since skipped lines never get here: with every 100 and
        // count 5 it keeps puzzles 0, 100, 200, 300 and 400. A zero every would divide by zero.
        if (seen++ % every == 0) lines.push_back(line);
    }
    // The empty check matters when count is 0, where no shortfall could show.
    if (lines.empty() || (count != 0 && lines.size() < count)) {
        throw std::runtime_error("missing test data: " + path + " holds " +
                                 std::to_string(lines.size()) + " of the puzzles needed");
    }
    return lines;
}

std::vector<Grid> collection_puzzles(const std::string& file, std::size_t count,
                                     std::size_t every) {
    std::vector<Grid> puzzles;
    for (const std::string& line : collection_lines(file, count, every)) {
        Grid puzzle{};
        parse_puzzle_line(line, puzzle);
        puzzles.push_back(puzzle);
    }
    return puzzles;
}

}  // namespace tessarin::testing
