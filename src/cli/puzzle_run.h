// One run of a tool over its inputs: the puzzle lines read in batches, answered on the
// threads, the answers written in input order with every message after the answers to the
// lines before it. A file that cannot be read is reported and the run goes on; a malformed
// line, or output that can no longer be written, ends it.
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

// A check of each puzzle as it is read, on the reading thread: a problem it returns makes the
// line malformed.
using Check = std::function<std::optional<std::string>(const Grid& puzzle)>;
// A rewrite of a batch's answers on the run's own thread just before they are written, batch
// after batch in input order: for answers that depend on the puzzles before them.
using InOrder = std::function<void(std::string& answers)>;

struct RunSettings {
    std::string_view program;
    int threads = 1;
    bool timed = false;  // time every puzzle, for --stats
    Check check{};
    InOrder in_order{};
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
using Answer = std::function<std::uint64_t(const Grid& puzzle, std::string& output)>;

RunTotals answer_inputs(const std::vector<std::string>& inputs, const Answer& answer,
                        const RunSettings& settings);

}  // namespace tessarin::cli
