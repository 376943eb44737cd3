// Chunks of puzzles through the tools' own reader and messages.
#include "puzzle_reader.h"

#include <algorithm>

#include "cli/messages.h"
#include "cli/puzzle_input.h"
#include "grid/grid.h"

namespace tessarin::python {

PuzzleReader::PuzzleReader(std::vector<std::string> inputs, std::string_view program)
    : inputs_(std::move(inputs)), program_(program) {
    if (inputs_.empty()) inputs_.emplace_back("-");
}

Chunk PuzzleReader::next(std::size_t most, const WhileWaiting& while_waiting) {
    Chunk chunk;
    chunk.puzzles.reserve(std::min<std::size_t>(most, 4096));
    // The hook lives only as long as this call, even when it throws.
    struct Hooked {
        PuzzleReader& reader;
        ~Hooked() {
            reader.while_waiting_ = nullptr;
            reader.filling_ = nullptr;
        }
    } const hooked{*this};
    if (while_waiting) while_waiting_ = &while_waiting;
    // cppcheck-suppress danglingLifetime ; hooked clears it before the chunk goes
    filling_ = &chunk.puzzles;
    Grid puzzle{};
    std::string problem;
    while (!ended_ && chunk.puzzles.size() < most) {
        if (!reader_) {
            if (input_ == inputs_.size()) {
                ended_ = true;
                break;
            }
            reader_ = std::make_unique<cli::LineReader>(inputs_[input_++]);
            reader_->while_waiting(
                [this] { return while_waiting_ != nullptr && (*while_waiting_)(*filling_); });
        }
        switch (cli::next_puzzle(*reader_, puzzle, problem)) {
            case cli::Next::kPuzzle:
                chunk.puzzles.push_back(digits_of(puzzle));
                break;
            case cli::Next::kMalformed:
                chunk.message = cli::malformed_message(program_, *reader_, problem);
                status_ = std::max(status_, cli::kExitUsage);
                ended_ = true;
                break;
            case cli::Next::kEnd:
                if (reader_->error() != 0) {
                    chunk.message = cli::read_error_message(program_, *reader_);
                    status_ = std::max(status_, cli::kExitFileError);
                }
                reader_.reset();
                break;
        }
        if (!chunk.message.empty()) break;
    }
    chunk.last = ended_;
    return chunk;
}

}  // namespace tessarin::python
