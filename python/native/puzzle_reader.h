// The inputs of a cluster run read as the tools read them (cli/puzzle_input.h): files in
// order, "-" for standard input, lines cut where they grow too long, and the tools' messages
// for a file that cannot be read and for a malformed line.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/line_reader.h"

namespace tessarin::python {

struct Chunk {
    std::vector<std::string> puzzles;  // each as 81 digits, 0 for an empty cell
    std::string message;  // a message that comes after these puzzles' answers, or empty
    bool last = false;    // nothing follows: the inputs ended, or a malformed line ended them
};

class PuzzleReader {
  public:
    PuzzleReader(std::vector<std::string> inputs, std::string_view program);

    // Up to most puzzles, fewer when a message or the end comes first.
    Chunk next(std::size_t most);

    // The exit status the run calls for so far: 0, 1 after a file that could not be read, 2
    // after a malformed line.
    int status() const { return status_; }

  private:
    std::vector<std::string> inputs_;
    std::string program_;
    std::size_t input_ = 0;
    std::unique_ptr<cli::LineReader> reader_;
    int status_ = 0;
    bool ended_ = false;
};

}  // namespace tessarin::python
