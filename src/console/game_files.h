// Puzzle files and saved games: where they live, how they are read, and pauseAndSave.
//
// A puzzle file's first line holds 81 digits, the cells in row-major order (0 for an empty
// cell); whatever follows is not read. A saved game is exactly 162 digits with no line end: the
// puzzle as loaded, then the player's current grid.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"
#include "grid/grid.h"

namespace tessarin {

inline constexpr std::size_t kPuzzleFileCells = kCells;
inline constexpr std::size_t kSavedGameBytes = 2 * static_cast<std::size_t>(kCells);
inline constexpr std::size_t kMaxSavedNameBytes = 200;
// How much of a typed name is kept: one byte more than a safe name holds, so that a longer
// name is still refused as too long, whatever follows.
inline constexpr std::size_t kKeptNameBytes = kMaxSavedNameBytes + 1;

enum class FileRead {
    kRead,
    kCannotOpen,
    kDamaged,
};

// Decodes the first line of a puzzle file; false when it is damaged (fewer than 81
// characters, or a character other than a digit among them).
bool decode_puzzle_line(std::string_view line, Grid& puzzle);

// Decodes the first line of a saved game; false when it is damaged (fewer than 162 characters,
// a non-digit among them, or a current cell that differs from a given of the puzzle half).
bool decode_saved_game_line(std::string_view line, Grid& puzzle, Grid& current);

// The file's first line, up to the limit, a line end or the end of the file; false when the
// file cannot be opened or is not a regular file (a FIFO, a device, a directory).
bool read_first_line(const std::string& path, std::size_t limit, std::string& line);

FileRead read_puzzle_file(const std::string& path, Grid& puzzle);
FileRead read_saved_game(const std::string& path, Grid& puzzle, Grid& current);

// A name may become part of a saved game's path only if it cannot lead the path elsewhere:
// no '/', '\\' or control character (NUL, the other bytes below 0x20, DEL), and at most 200
// bytes. It may be empty or hold spaces.
bool is_safe_saved_name(std::string_view name);

// "Paused/" + name + ".txt".
std::string saved_game_path(std::string_view name);

// The 162 characters of a saved game: the puzzle copy, then the current grid.
std::string saved_game_bytes(const Grid& current, const Grid& puzzle);

enum class SaveOutcome {
    kSaved,       // "save successful!!!" printed: the game ends
    kRefused,     // "invalid name!!!" or "save failed!!!" printed: the game goes on
    kEndOfInput,  // nothing written: the game ends
};

// Asks for a name and saves the game under it, replacing a saved game of that name. The save
// goes through a temporary file renamed into place, so the old saved game or the new one is
// always whole.
SaveOutcome pauseAndSave(Console& console, const Grid& current, const Grid& puzzle);

}  // namespace tessarin
