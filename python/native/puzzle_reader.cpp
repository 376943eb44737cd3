// Chunks of puzzles through the tools' own reader and messages.
#include "puzzle_reader.h"

#include <algorithm>

#include "cli/messages.h"
#include "cli/puzzle_input.h"
#include "grid/grid.h"

namespace tessarin::python {

namespace {

// The puzzle as one line the library reads back the same: its 81 digits, or its 729-place
// candidate line when candidates restrict it.
std::string puzzle_line_of(const ReadPuzzle& puzzle) {
    if (!puzzle.restricted) return digits_of(puzzle.givens);
    std::string line;
    line.reserve(kCells * kSide);
    for (int cell = 0; cell < kCells; ++cell) {
        const int given = at_cell(puzzle.givens, cell);
        const auto candidates = static_cast<unsigned>(
            given != 0 ? digit_bit(given) : puzzle.candidates[static_cast<std::size_t>(cell)]);
        for (int digit = 1; digit <= kMaxDigit; ++digit) {
            line += (candidates & digit_bit(digit)) != 0 ? static_cast<char>('0' + digit) : '.';
        }
    }
    return line;
}

}  // namespace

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
    while (!ended_ && chunk.puzzles.size() < most) {
        if (!reader_) {
            if (input_ == inputs_.size()) {
                ended_ = true;
                break;
            }
            reader_ = std::make_unique<cli::LineReader>(inputs_[input_++]);
            reader_->while_waiting(
                [this] { return while_waiting_ != nullptr && (*while_waiting_)(*filling_); });
            input_puzzles_ = std::make_unique<cli::PuzzleInput>(*reader_);
        }
        switch (input_puzzles_->next()) {
            case cli::Next::kPuzzle:
                chunk.puzzles.push_back(puzzle_line_of(input_puzzles_->puzzle()));
                break;
            case cli::Next::kMalformed:
                chunk.message = cli::malformed_message(
                    program_, reader_->shown(), input_puzzles_->line(), input_puzzles_->problem());
                status_ = std::max(status_, cli::kExitUsage);
                ended_ = true;
                break;
            case cli::Next::kEnd:
                if (reader_->error() != 0) {
                    chunk.message = cli::read_error_message(program_, *reader_);
                    status_ = std::max(status_, cli::kExitFileError);
                }
                input_puzzles_.reset();
                reader_.reset();
                break;
        }
        if (!chunk.message.empty()) break;
    }
    chunk.last = ended_;
    return chunk;
}

}  // namespace tessarin::python
