// Saving and resuming a game. The game itself is Paused/NAME.txt in the two editions' format
// (162 digits: the puzzle, then the player's grid), so they resume it; beside it
// Paused/NAME.tessarin keeps what only this game knows: pencil marks, the undo history, the
// time played, the level, the seed and the counts. The side file starts with a copy of the
// 162 digits, so one left over from an older save of the name (an edition saved over it since)
// is known and ignored. Both are replaced atomically, the side file first.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"

namespace tessarin::game {

// What a save keeps besides the grids.
struct GameDetails {
    std::string level;  // the level asked for or rated ("hard"), or empty when unknown
    std::optional<std::uint64_t> seed;  // the generator's, for a new puzzle
    int rating_tenths = -1;             // -1 when not rated
    std::int64_t elapsed_milliseconds = 0;
};

// The play directory is the folder holding Paused/ ("" for the working directory, otherwise
// ending in '/').
std::string paused_directory(const std::string& play_directory);
std::string game_path(const std::string& play_directory, std::string_view name);
std::string side_path(const std::string& play_directory, std::string_view name);

// The longest name a save takes, in bytes, as in the editions.
inline constexpr std::size_t kMostNameBytes = 200;

// A name a save may take: one the editions take too (no '/', '\\' or NUL, at most 200 bytes),
// and not empty.
bool is_good_name(std::string_view name);

bool game_exists(const std::string& play_directory, std::string_view name);

enum class SaveResult { kSaved, kBadName, kFailed };

// Makes Paused/ when it is missing.
SaveResult save_game(const std::string& play_directory, std::string_view name, const Game& game,
                     const GameDetails& details);

// The side file's bytes, and reading them back onto a game of the same grids; false (and the
// game and details untouched) when they are damaged or belong to another save.
std::string side_file_bytes(const Game& game, const GameDetails& details);
bool read_side_file(std::string_view bytes, Game& game, GameDetails& details);

struct Resumed {
    std::optional<Game> game;  // empty when the saved game cannot be read
    GameDetails details;
    std::string problem;          // why there is no game
    bool notes_restored = false;  // the side file was there and read
};

// Reads Paused/NAME.txt and, when it matches, Paused/NAME.tessarin. The solution comes from
// the engine; a saved puzzle with no solution is refused.
Resumed resume_game(const std::string& play_directory, std::string_view name);

// The names of the saved games in Paused/, sorted, at most kMostListed of them.
inline constexpr std::size_t kMostListed = 500;
std::vector<std::string> saved_game_names(const std::string& play_directory);

}  // namespace tessarin::game
