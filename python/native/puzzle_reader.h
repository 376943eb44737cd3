// The inputs of a cluster run read as the tools read them (cli/puzzle_input.h): files in
// order, "-" for standard input, lines cut where they grow too long, the tool's check of each
// puzzle, and the tools' messages for a file that cannot be read and for a malformed line,
// which ends the run or, when the run keeps going, is answered by its error line.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/line_reader.h"
#include "cli/puzzle_input.h"

namespace tessarin::python {

// A malformed line of a run that keeps going: its line on standard output, in the place of
// the answer it stands for.
struct ErrorLine {
    std::size_t before = 0;  // the index of the puzzle it comes before (puzzles.size(): last)
    std::string line;        // "error: FILE:LINE: PROBLEM" and a newline
};

struct Chunk {
    std::vector<std::string> puzzles;  // each as 81 digits, 0 for an empty cell
    std::vector<ErrorLine> errors;     // in order
    std::string message;               // the messages that come after these answers, or empty
    bool last = false;  // nothing follows: the inputs ended, or a malformed line ended them
};

class PuzzleReader {
  public:
    // The tool's check makes the puzzles it finds a problem with malformed; with keep_going a
    // malformed line does not end the run.
    using Check = std::function<std::optional<std::string>(const ReadPuzzle& puzzle)>;
    PuzzleReader(std::vector<std::string> inputs, std::string_view program, Check check = {},
                 bool keep_going = false);

    // Called while the input would have to wait (a pipe with nothing in it yet), with the
    // chunk read so far, which it takes to send at once (and leaves empty): answers then keep
    // up with input that comes slowly. It returns true while answers are still under way, to
    // be called again every millisecond until input comes; false lets the read wait.
    using WhileWaiting = std::function<bool(Chunk& so_far)>;

    // Up to most puzzles and error lines, fewer when the end, a read error or a malformed line
    // that ends the run comes first.
    Chunk next(std::size_t most, const WhileWaiting& while_waiting = {});

    // The exit status the run calls for so far: 0, 1 after a file that could not be read or a
    // malformed line the run went past, 2 after a malformed line that ended it.
    int status() const { return status_; }

  private:
    // Takes a malformed line into the chunk; true when it ends the run.
    bool malformed(Chunk& chunk, std::string_view problem);

    std::vector<std::string> inputs_;
    std::string program_;
    Check check_;
    bool keep_going_ = false;
    std::size_t input_ = 0;
    std::unique_ptr<cli::LineReader> reader_;
    std::unique_ptr<cli::PuzzleInput> input_puzzles_;  // the puzzles of reader_
    int status_ = 0;
    bool ended_ = false;
    // The hook and the chunk of the next() under way, for the line reader's wait.
    const WhileWaiting* while_waiting_ = nullptr;
    Chunk* filling_ = nullptr;
};

}  // namespace tessarin::python
