// Fuzz target: the reader of every puzzle form on any bytes, split into lines as the tools'
// line reader splits them (a line over 4096 bytes handed over cut). Checked by what its answers
// must satisfy: every cell of a puzzle 0 to 9; a puzzle said to be restricted has an empty cell
// short of some digit; a malformed one says why; a line is never handed back twice; and the
// text kept for a puzzle stays within a grid's worth of lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "grid/formats.h"
#include "grid/grid.h"

namespace {

using tessarin::PuzzleReader;

constexpr std::size_t kLongestKept = 4096;
// Nine rows and eight separator lines, each cut at the longest kept, with their newlines.
constexpr std::size_t kMostText = 17 * (kLongestKept + 1);

void check(const PuzzleReader& reader, PuzzleReader::Outcome outcome) {
    if (outcome.read == PuzzleReader::Read::kMalformed && reader.problem().empty()) std::abort();
    if (outcome.read != PuzzleReader::Read::kPuzzle) return;
    const tessarin::ReadPuzzle& puzzle = reader.puzzle();
    bool short_of_a_digit = false;
    for (int cell = 0; cell < tessarin::kCells; ++cell) {
        const int value = tessarin::at_cell(puzzle.givens, cell);
        if (value < 0 || value > tessarin::kMaxDigit) std::abort();
        if (value == 0 &&
            puzzle.candidates[static_cast<std::size_t>(cell)] != tessarin::kNineDigits) {
            short_of_a_digit = true;
        }
    }
    if (puzzle.restricted && !short_of_a_digit) std::abort();
    if (puzzle.text.size() > kMostText) std::abort();
}

void take(PuzzleReader& reader, std::string_view line, long long number) {
    const bool cut = line.size() > kLongestKept;
    if (cut) line = line.substr(0, kLongestKept);
    PuzzleReader::Outcome outcome = reader.take(line, number, cut);
    check(reader, outcome);
    if (!outcome.again) return;
    outcome = reader.take(line, number, cut);
    check(reader, outcome);
    if (outcome.again) std::abort();  // a line read afresh cuts nothing short
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    PuzzleReader reader{true};
    long long number = 0;
    for (std::size_t begin = 0; begin < input.size();) {
        std::size_t end = input.find('\n', begin);
        if (end == std::string_view::npos) end = input.size();
        take(reader, input.substr(begin, end - begin), ++number);
        begin = end + 1;
    }
    check(reader, reader.finish());
    return 0;
}
