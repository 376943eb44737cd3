// Where a game's puzzle comes from: a line typed or pasted, a stored puzzle file, the
// generator at a level and seed. Each is checked by the engine and rated.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/game.h"
#include "game/saved_game.h"
#include "rater/step.h"

namespace tessarin::game {

struct NewGame {
    std::optional<Game> game;  // empty when the puzzle is refused
    GameDetails details;
    std::string problem;  // why it was refused
    std::string warning;  // a puzzle with several solutions is played, with this said
};

// An 81-character puzzle line (1-9 for a given, 0 or . for an empty cell).
NewGame game_from_line(std::string_view line);

// The puzzle of a puzzle file.
NewGame game_from_file(const std::string& path);

// The generator's first puzzle of the level for the seed.
NewGame generated_game(rater::Level level, std::uint64_t seed);

// A seed from the system's entropy.
std::uint64_t fresh_seed();

// The stored puzzles: "Easy/", "Medium/", "Hard/" below the play directory, numbered from 1.
inline constexpr int kStoredPerLevel = 20;
std::string stored_puzzle_path(const std::string& play_directory, int level, int number);

}  // namespace tessarin::game
