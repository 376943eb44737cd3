// One run of a tool over its inputs: the puzzles read in batches, answered on the threads, the
// answers written in input order with every message after the answers to the lines before it.
// A file that cannot be read is reported and the run goes on; a malformed puzzle ends it, unless
// the run keeps going, when "error: FILE:LINE: PROBLEM" stands in its answer's place; output
// that can no longer be written ends it.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch.h"
#include "grid/grid.h"

namespace tessarin::cli {

// How the answers are written: as the tool's text, or one JSON object a line.
enum class Format { kText, kJson };

// A check of each puzzle as it is read, on the reading thread: a problem it returns makes the
// puzzle malformed.
using Check = std::function<std::optional<std::string>(const ReadPuzzle& puzzle)>;
// A rewrite of a batch's answers on the run's own thread just before they are written, batch
// after batch in input order: for answers that depend on the puzzles before them.
using InOrder = std::function<void(std::string& answers)>;

struct RunSettings {
    std::string_view program;
    int threads = 1;
    bool timed = false;       // time every puzzle, for --stats
    bool keep_going = false;  // a malformed puzzle is answered by its error (exit status 1)
    Format format = Format::kText;
    bool keep_text = false;  // answers see the lines each puzzle was read from
    Check check{};
    InOrder in_order{};
};

// One puzzle as an answer sees it.
struct InputPuzzle {
    const Grid& givens;
    const Candidates* candidates = nullptr;  // set when the puzzle came with candidates
    std::string_view fields;                 // what followed the puzzle on its line
    std::string_view text;                   // its lines, when the run keeps them
};

struct RunTotals {
    int status = 0;  // the exit status the run calls for
    long long puzzles = 0;
    std::chrono::steady_clock::duration wall{};
    std::chrono::steady_clock::duration solving{};  // the puzzles' own times, added up
    std::chrono::steady_clock::duration slowest{};
    std::string slowest_at;  // "FILE:LINE" of the slowest puzzle
    std::uint64_t most_effort = 0;
    std::string most_effort_at;  // "FILE:LINE" of the puzzle whose answer took the most effort
};

// What a tool writes for one puzzle, appended to the output; called on several threads at
// once, so it must touch nothing shared. It returns the effort the answer took, in a measure of
// the tool's own that does not depend on the clock (the solver's search nodes), or 0.
using PuzzleAnswer = std::function<std::uint64_t(const InputPuzzle& puzzle, std::string& output)>;

RunTotals answer_inputs(const std::vector<std::string>& inputs, const PuzzleAnswer& answer,
                        const RunSettings& settings);

// The same for an answer that reads only the givens: a puzzle that comes with candidates is
// then malformed, since the answer would not respect them.
using Answer = std::function<std::uint64_t(const Grid& puzzle, std::string& output)>;

RunTotals answer_inputs(const std::vector<std::string>& inputs, const Answer& answer,
                        const RunSettings& settings);

}  // namespace tessarin::cli
