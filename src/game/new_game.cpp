// Checking a new puzzle with the engine and rating it.
#include "game/new_game.h"

#include <array>
#include <random>

#include "console/game_files.h"
#include "engine/engine.h"
#include "generator/generator.h"
#include "grid/puzzle_line.h"
#include "rater/ladder.h"
#include "text/dialogue.h"
#include "text/game_texts.h"

namespace tessarin::game {

namespace {

// The engine's verdict and the rater's level; the level asked for, when given, names it.
NewGame checked(const Grid& puzzle, std::optional<rater::Level> asked) {
    NewGame made;
    Grid solution{};
    // Three outcomes matter here, so the count is asked with 2: 0 refuses the puzzle, 1 has it
    // rated, and more than 1 lets it be played unrated with a warning.
    const int solutions = count_solutions(puzzle, 2, &solution);
    if (solutions == 0) {
        made.problem = text::kNoSolution;
        return made;
    }
    if (solutions > 1) made.warning = text::kSeveralSolutions;
    // With several solutions the grid in solution is just one of them, so the third argument tells
    // the game whether it can be taken as the only one.
    made.game.emplace(puzzle, solution, solutions == 1);
    if (solutions == 1) {
        const rater::Rating rating = rater::rate(puzzle);
        // An unrated result is stored as -1, the value GameDetails uses for "not rated", while the
        // level name is still set.
        made.details.rating_tenths = rating.level == rater::Level::kUnrated ? -1 : rating.tenths;
        made.details.level = std::string(rater::level_name(asked ? *asked : rating.level));
    }
    return made;
}

}  // namespace

NewGame game_from_line(std::string_view line) {
    Grid puzzle{};
    const ParsedLine parsed = parse_puzzle_line(line, puzzle);
    if (parsed.kind != LineKind::kPuzzle) {
        NewGame refused;
        // A skipped line gets the fixed text; any other refusal passes on the parser's own
        // message.
        refused.problem =
            parsed.kind == LineKind::kSkipped ? std::string(text::kNoPuzzleLine) : parsed.problem;
        return refused;
    }
    return checked(puzzle, std::nullopt);
}

NewGame game_from_file(const std::string& path) {
    Grid puzzle{};
    NewGame refused;
    switch (read_puzzle_file(path, puzzle)) {
        case FileRead::kCannotOpen:
            refused.problem = std::string(text::kCannotOpenPuzzle) + path;
            return refused;
        case FileRead::kDamaged:
            refused.problem = std::string(text::kDamagedPuzzleFile) + path;
            return refused;
        case FileRead::kRead:
            break;
    }
    return checked(puzzle, std::nullopt);
}

NewGame generated_game(rater::Level level, std::uint64_t seed) {
    Grid puzzle{};
    generator::generate_each(level, 1, seed, [&](const Grid& made) {
        puzzle = made;
        return false;
    });
    // Passing the level keeps the name the player asked for, while rating_tenths still comes from
    // the rater.
    NewGame made = checked(puzzle, level);
    made.details.seed = seed;
    return made;
}

std::uint64_t fresh_seed() {
    std::random_device entropy;
    // random_device gives 32 bits a call, so two draws fill the upper and lower halves of the
    // seed.
    return (static_cast<std::uint64_t>(entropy()) << 32U) ^ entropy();
}

std::string stored_puzzle_path(const std::string& play_directory, int level, int number) {
    // The level indexes this table unchecked, so callers must pass 0, 1 or 2, in the order easy,
    // medium, hard.
    static constexpr std::array<std::string_view, 3> kFolders = {text::kEasyDir, text::kMediumDir,
                                                                 text::kHardDir};
    return play_directory + std::string(kFolders[static_cast<std::size_t>(level)]) +
           std::to_string(number) + std::string(text::kFileSuffix);
}

}  // namespace tessarin::game
