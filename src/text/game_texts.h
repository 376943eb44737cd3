// The fixed texts of the full-screen game, tessarin: its help, its screens and its messages.
#pragma once

#include <string_view>

namespace tessarin::text {

inline constexpr std::string_view kGameProgram = "tessarin";

// ---- Puzzles and saved games ------------------------------------------------------------------
inline constexpr std::string_view kNoSolution = "This puzzle has no solution.";
inline constexpr std::string_view kSeveralSolutions =
    "This puzzle has more than one solution: checks and hints follow one of them.";
inline constexpr std::string_view kNoPuzzleLine =
    "No puzzle given: 81 cells are needed, 1-9 for a given, 0 or . for an empty cell.";
inline constexpr std::string_view kCannotOpenPuzzle = "Cannot open the puzzle file ";
inline constexpr std::string_view kDamagedPuzzleFile = "The puzzle file is damaged: ";
inline constexpr std::string_view kNoSuchGame = "There is no saved game of that name.";
inline constexpr std::string_view kDamagedGame = "That saved game is damaged.";
inline constexpr std::string_view kGameWithoutSolution = "That saved game has no solution.";

}  // namespace tessarin::text
