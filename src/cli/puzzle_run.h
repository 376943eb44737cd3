// One run of a tool over its inputs: the puzzle lines read in batches, answered on the
// threads, the answers written in input order with every message after the answers to the
// lines before it. A file that cannot be read is reported and the run goes on; a malformed
// line, or output that can no longer be written, ends it.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch.h"
#include "grid/grid.h"

namespace tessarin::cli {

struct RunSettings {
    std::string_view program;
    int threads = 1;
    bool timed = false;  // time every puzzle, for --stats
};

struct RunTotals {
    int status = 0;  // the exit status the run calls for
    long long puzzles = 0;
    std::chrono::steady_clock::duration wall{};
    std::chrono::steady_clock::duration solving{};  // the puzzles' own times, added up
    std::chrono::steady_clock::duration slowest{};
    std::string slowest_at;  // "FILE:LINE" of the slowest puzzle
};

// What a tool writes for one puzzle, appended to the output; called on several threads at
// once, so it must touch nothing shared.
using Answer = std::function<void(const Grid& puzzle, std::string& output)>;

RunTotals answer_inputs(const std::vector<std::string>& inputs, const Answer& answer,
                        const RunSettings& settings);

}  // namespace tessarin::cli
