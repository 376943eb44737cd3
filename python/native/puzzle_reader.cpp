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
    // Without a restriction the givens say everything, so the short form is enough.
    if (!puzzle.restricted) return digits_of(puzzle.givens);
    std::string line;
    constexpr auto kLength = static_cast<std::size_t>(kCells) * kSide;
    line.reserve(kLength);
    for (int cell = 0; cell < kCells; ++cell) {
        const int given = at_cell(puzzle.givens, cell);
        // A given counts as its single digit, whatever the candidates array holds for the cell. A
        // given 5 is written ....5.... and an open cell with 2 and 7 is written .2....7.. in its
        // nine places.
        const auto candidates = static_cast<unsigned>(
            given != 0 ? digit_bit(given) : puzzle.candidates[static_cast<std::size_t>(cell)]);
        for (int digit = 1; digit <= kMaxDigit; ++digit) {
            line += (candidates & digit_bit(digit)) != 0 ? static_cast<char>('0' + digit) : '.';
        }
    }
    return line;
}

}  // namespace

PuzzleReader::PuzzleReader(std::vector<std::string> inputs, std::string_view program, Check check,
                           bool keep_going)
    : inputs_(std::move(inputs)),
      program_(program),
      check_(std::move(check)),
      keep_going_(keep_going) {
    // No inputs at all means standard input, as if "-" had been named.
    if (inputs_.empty()) inputs_.emplace_back("-");
}

// Takes the file name and line number from the open reader, so it must be called before next()
// resets it.
bool PuzzleReader::malformed(Chunk& chunk, std::string_view problem) {
    const long long line = input_puzzles_->line();
    chunk.message += cli::malformed_message(program_, reader_->shown(), line, problem);
    if (!keep_going_) {
        // The maximum keeps a worse status already reached. Setting ended_ makes later calls of
        // next return an empty chunk with last set.
        status_ = std::max(status_, cli::kExitUsage);
        ended_ = true;
        return true;
    }
    status_ = std::max(status_, cli::kExitFileError);
    // After three puzzles the index is 3: the error line goes before the fourth, or last when no
    // fourth follows.
    chunk.errors.push_back({chunk.puzzles.size(), "error: " + reader_->shown() + ":" +
                                                      std::to_string(line) + ": " +
                                                      std::string(problem) + "\n"});
    return false;
}

Chunk PuzzleReader::next(std::size_t most, const WhileWaiting& while_waiting) {
    Chunk chunk;
    // Capped so that a huge most does not reserve memory for puzzles that may not come.
    chunk.puzzles.reserve(std::min<std::size_t>(most, 4096));
    // The hook lives only as long as this call, even when it throws.
    struct Hooked {
        // The line reader can stay open between calls and its callback reads both pointers, so
        // they must not outlast the argument and the local chunk they point to.
        PuzzleReader& reader;
        ~Hooked() {
            reader.while_waiting_ = nullptr;
            reader.filling_ = nullptr;
        }
    } const hooked{*this};
    if (while_waiting) while_waiting_ = &while_waiting;
    // cppcheck-suppress danglingLifetime ; hooked clears it before the chunk goes
    filling_ = &chunk;
    bool stop = false;
    while (!ended_ && !stop && chunk.puzzles.size() + chunk.errors.size() < most) {
        if (!reader_) {
            if (input_ == inputs_.size()) {
                ended_ = true;
                break;
            }
            // Moves on before reading, so an input that fails is not tried again by the next call.
            reader_ = std::make_unique<cli::LineReader>(inputs_[input_++]);
            // Captures this, so the object must stay at its address while an input is open.
            reader_->while_waiting(
                [this] { return while_waiting_ != nullptr && (*while_waiting_)(*filling_); });
            input_puzzles_ = std::make_unique<cli::PuzzleInput>(*reader_);
        }
        switch (input_puzzles_->next()) {
            case cli::Next::kPuzzle: {
                const ReadPuzzle& puzzle = input_puzzles_->puzzle();
                if (check_) {
                    if (const auto problem = check_(puzzle)) {
                        stop = malformed(chunk, *problem);
                        // Leaves just the switch, skipping the push below; the loop itself ends
                        // through stop.
                        break;
                    }
                }
                chunk.puzzles.push_back(puzzle_line_of(puzzle));
                break;
            }
            case cli::Next::kMalformed:
                stop = malformed(chunk, input_puzzles_->problem());
                break;
            case cli::Next::kEnd:
                if (reader_->error() != 0) {
                    chunk.message += cli::read_error_message(program_, *reader_);
                    status_ = std::max(status_, cli::kExitFileError);
                    // Ends the chunk because its message follows the answers already in it. The
                    // run is not over: the next call opens the following input.
                    stop = true;
                }
                // Goes first because it was built on a reference to the reader.
                input_puzzles_.reset();
                reader_.reset();
                break;
        }
    }
    // A chunk filled exactly by the final puzzle still has last false; the call after it returns
    // an empty chunk with last true.
    chunk.last = ended_;
    return chunk;
}

}  // namespace tessarin::python
