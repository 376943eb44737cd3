// A batch of puzzles read from one input, the unit of work that a thread answers alone: the
// puzzles, what the tool wrote for them, and the message that follows them on standard error.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "grid/formats.h"
#include "grid/grid.h"

namespace tessarin::cli {

// Puzzles a batch holds at most, so that the batches in flight keep memory small.
inline constexpr std::size_t kBatchPuzzles = 1024;

// What a puzzle of a batch has beyond its cells, kept only for the puzzles that have some, so
// that a plain puzzle line costs its 81 bytes and nothing more.
struct PuzzleExtra {
    std::size_t index = 0;  // the puzzle's place in the batch
    bool restricted = false;
    Candidates candidates{};
    std::string fields;
    std::string text;
    // For a malformed puzzle that the run goes on after: "FILE:LINE: PROBLEM", written in the
    // answer's place.
    std::string error;
};

struct Batch {
    std::vector<std::uint8_t> cells;  // kCells values 0 to 9 a puzzle, in reading order
    std::vector<long long> lines;     // the line number of each puzzle, for --stats
    std::size_t input = 0;            // which input of the run the puzzles come from
    std::vector<PuzzleExtra> extras;  // in the order of their puzzles
    std::size_t errors = 0;           // puzzles that are errors

    std::string output;   // the answers, in the puzzles' order
    std::string message;  // written to standard error after the output, when not empty

    // The time the thread took over the whole batch.
    std::chrono::steady_clock::duration took{};
    // Timing, when the run asks for it: the puzzles' own, and the slowest puzzle and its place.
    std::chrono::steady_clock::duration solving{};
    std::chrono::steady_clock::duration slowest{};
    std::size_t slowest_index = 0;
    // The puzzle whose answer took the most effort, and that effort, when the run is timed.
    std::uint64_t most_effort = 0;
    std::size_t most_effort_index = 0;

    std::size_t size() const { return cells.size() / kCells; }
    void add(const Grid& puzzle, long long line);
    // A puzzle as read, with its candidates, its fields and, when keep_text, its text.
    void add(const ReadPuzzle& puzzle, long long line, bool keep_text);
    // A malformed puzzle, answered by its error.
    void add_error(std::string error, long long line);
    Grid puzzle(std::size_t index) const;
};

}  // namespace tessarin::cli
