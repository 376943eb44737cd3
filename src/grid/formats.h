// The text forms a puzzle is read in, told apart by how they look, with no option to name them:
//
// - A puzzle line: 81 cells in row-major order, a digit 1 to 9 for a given and any of
//   0 . * _ - for an empty cell.
// - A candidate line: 729 characters, nine places for each cell in row-major order; place k of a
//   cell holds the digit k when the digit is a candidate there, and . or 0 when it is not.
//   A cell with a single candidate is a given.
// - Either line may go on after the puzzle, past white space or a comma: the rest is the line's
//   fields, kept as they are and not read.
// - A grid of nine rows, one a line: nine cells each, written as in a puzzle line, with spaces,
//   tabs and | anywhere between them.
// - A candidate grid: nine lines of nine groups of digits, separated by white space or |; a
//   group of one digit is a given, a group of several the candidates of an empty cell. A row of
//   nine single digits reads the same either way, so the two kinds of rows may mix.
//
// In a grid, separator lines (only - + = | . : ' and white space, with at least one - or =) may
// stand before, between and after the rows (eight at most inside a grid); a line of exactly
// nine cells is a row, even one of nine -. A grid ends with its ninth row, and the separator lines
// right after it belong to it. An empty line, the end of the input or a puzzle line before the
// ninth row cuts it short, which is a malformed grid. Lines starting with # are skipped everywhere,
// empty lines outside a grid; any other line is malformed.
#pragma once

#include <string>
#include <string_view>

#include "grid/grid.h"

namespace tessarin {

// One puzzle as read.
struct ReadPuzzle {
    Grid givens{};
    // For each empty cell, its candidates; set only when restricted.
    Candidates candidates{};
    // Whether some empty cell was given fewer than all nine candidates.
    bool restricted = false;
    // The fields after a puzzle line or a candidate line, without the separator before them.
    std::string fields;
    // The lines the puzzle was read from, joined by newlines, when the reader keeps them.
    std::string text;
};

// Reads the puzzles of one input from its lines, one line at a time.
class PuzzleReader {
  public:
    enum class Read { kNothing, kPuzzle, kMalformed };
    struct Outcome {
        Read read = Read::kNothing;
        // The same line must be given again: it cut short the grid just reported malformed
        // and may start a puzzle of its own.
        bool again = false;
    };

    // With keep_text, each puzzle's text holds the lines it came from.
    explicit PuzzleReader(bool keep_text = false) : keep_text_(keep_text) {}

    // Takes the next line, without its newline (a carriage return at its end is dropped), and
    // its number; cut says that the line was longer and only its start is given. kPuzzle: the
    // puzzle is in puzzle(); kMalformed: problem() says what is wrong.
    Outcome take(std::string_view line, long long number, bool cut = false);
    // At the end of the input: kMalformed for a grid left open.
    Outcome finish();

    const ReadPuzzle& puzzle() const { return puzzle_; }
    ReadPuzzle& puzzle() { return puzzle_; }
    const std::string& problem() const { return problem_; }
    // The line the puzzle or the problem belongs to: a grid's first line, unless a row of it is
    // malformed.
    long long line() const { return line_; }

  private:
    enum class Row { kFilled, kSeparator, kOther };
    Outcome grid_line(std::string_view line, long long number, bool cut);
    Outcome cut_short(bool again);
    Row read_row(std::string_view line, int row);
    void start_grid(long long number);
    void keep(std::string_view line);

    ReadPuzzle puzzle_;
    std::string problem_;
    long long line_ = 0;
    bool keep_text_;
    bool open_ = false;        // inside a grid of rows
    bool discarding_ = false;  // the open grid had a malformed row, already reported
    bool after_grid_ = false;  // separator lines here still belong to the grid before
    int rows_ = 0;             // rows of the open grid read so far
    int separators_ = 0;       // separator lines of the open grid so far
};

}  // namespace tessarin
