// The puzzles of one input, in any of the forms of grid/formats.h, with the lines that hold none
// skipped.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/line_reader.h"
#include "grid/formats.h"

namespace tessarin::cli {

enum class Next { kPuzzle, kMalformed, kEnd };

class PuzzleInput {
  public:
    // With keep_text, each puzzle keeps the lines it was read from (ReadPuzzle::text).
    explicit PuzzleInput(LineReader& reader, bool keep_text = false)
        : reader_(reader), formats_(keep_text) {}

    // Reads lines up to the next puzzle. kPuzzle: it is in puzzle(); kMalformed: problem()
    // says what is wrong; kEnd comes at the end of the input and after a read error
    // (reader.error()). line() is the line of the puzzle or of the problem.
    Next next();

    const ReadPuzzle& puzzle() const { return formats_.puzzle(); }
    const std::string& problem() const { return formats_.problem(); }
    long long line() const { return formats_.line(); }

  private:
    std::optional<Next> take(std::string_view line, long long number, bool cut);

    LineReader& reader_;
    PuzzleReader formats_;
    bool ended_ = false;
    // A line that cut a grid short, to be read again.
    bool holding_ = false;
    std::string held_;
    long long held_number_ = 0;
    bool held_cut_ = false;
};

}  // namespace tessarin::cli
