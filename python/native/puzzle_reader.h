// The inputs of a cluster run read as the tools read them (cli/puzzle_input.h): files in
// order, "-" for standard input, lines cut where they grow too long, and the tools' messages
// for a file that cannot be read and for a malformed line.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/line_reader.h"
#include "cli/puzzle_input.h"

namespace tessarin::python {

struct Chunk {
    std::vector<std::string> puzzles;  // each as 81 digits, 0 for an empty cell
    std::string message;  // a message that comes after these puzzles' answers, or empty
    bool last = false;    // nothing follows: the inputs ended, or a malformed line ended them
};

class PuzzleReader {
  public:
    PuzzleReader(std::vector<std::string> inputs, std::string_view program);

    // Called while the input would have to wait (a pipe with nothing in it yet), with the
    // puzzles read so far for the chunk, which it takes to send at once: answers then keep up
    // with input that comes slowly. It returns true while answers are still under way, to be
    // called again every millisecond until input comes; false lets the read wait.
    using WhileWaiting = std::function<bool(std::vector<std::string>& puzzles)>;

    // Up to most puzzles, fewer when a message or the end comes first.
    Chunk next(std::size_t most, const WhileWaiting& while_waiting = {});

    // The exit status the run calls for so far: 0, 1 after a file that could not be read, 2
    // after a malformed line.
    int status() const { return status_; }

  private:
    std::vector<std::string> inputs_;
    std::string program_;
    std::size_t input_ = 0;
    std::unique_ptr<cli::LineReader> reader_;
    std::unique_ptr<cli::PuzzleInput> input_puzzles_;  // the puzzles of reader_
    int status_ = 0;
    bool ended_ = false;
    // The hook and the chunk of the next() under way, for the line reader's wait.
    const WhileWaiting* while_waiting_ = nullptr;
    std::vector<std::string>* filling_ = nullptr;
};

}  // namespace tessarin::python
