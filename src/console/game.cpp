// The game's set-up (the draw, the difficulty menu, the file) and its play loop (the Row,
// Column and number prompts, saving, the solution, the correctness test).
#include "console/game.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "console/game_files.h"
#include "console/str2dig.h"
#include "grid/display.h"
#include "solver/solver.h"
#include "text/dialogue.h"

namespace tessarin {

namespace {

// ---- Codes that str2dig gives the game's commands --------------------------------------------
inline constexpr int kPuzzlesPerDifficulty = 20;
inline constexpr int kChoiceEasy = 1;
inline constexpr int kChoiceMedium = 2;
inline constexpr int kChoiceHard = 3;
inline constexpr int kChoiceResume = 4;
inline constexpr int kUpperX = 'X' - '0';
inline constexpr int kLowerX = 'x' - '0';
inline constexpr int kUpperS = 'S' - '0';
inline constexpr int kLowerS = 's' - '0';

bool is_coordinate(int value) {
    return value >= 1 && value <= kSide;
}

// The three grids of one game: the main menu's working grid, the puzzle as loaded, and the
// solver's completion of it.
struct Game {
    Grid& working;
    Grid puzzle{};
    Grid solution{};
};

// ---- Setting up ------------------------------------------------------------------------------

// The puzzle number, drawn from the platform's generator seeded with the time in seconds, so
// two games started within one second draw the same number.
int draw_puzzle_number() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));  // NOLINT(cert-msc32-c,cert-msc51-cpp)
    return std::rand() % kPuzzlesPerDifficulty + 1;         // NOLINT(cert-msc30-c,cert-msc50-cpp)
}

// Reads the file the choice names into the game's grids, printing why when it cannot be
// used. False when the game ends here.
bool load(Console& console, Game& game, int choice, const std::string& name_or_path) {
    if (choice == kChoiceResume) {
        if (!is_safe_saved_name(name_or_path)) {
            say(console, text::kNoSavedGame);
            return false;
        }
        Grid current{};
        switch (read_saved_game(saved_game_path(name_or_path), game.puzzle, current)) {
            case FileRead::kCannotOpen:
                say(console, text::kNoSavedGame);
                return false;
            case FileRead::kDamaged:
                say(console, text::kDamagedSave);
                return false;
            case FileRead::kRead:
                break;
        }
        game.working = current;
    } else {
        switch (read_puzzle_file(name_or_path, game.puzzle)) {
            case FileRead::kCannotOpen:
                say(console, text::kCouldNotOpen);
                return false;
            case FileRead::kDamaged:
                say(console, text::kDamagedPuzzle);
                return false;
            case FileRead::kRead:
                break;
        }
        game.working = game.puzzle;
    }
    game.solution = game.puzzle;
    clear_given_mask();
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            if (game.puzzle[row][column] > 0) USER[row][column] = 1;
        }
    }
    return true;
}

// The difficulty menu up to the loaded, displayed and solved puzzle. False when the game ends
// before play starts.
bool set_up(Console& console, Game& game) {
    const int puzzle_number = draw_puzzle_number();
    say(console, text::kDifficultyMenu);
    std::string token;
    if (!discard_char(console) || !read_token(console, token)) return false;
    const int choice = str2dig(token);
    std::string path;
    std::string saved_name;
    switch (choice) {
        case kChoiceEasy:
            path = text::kEasyDir;
            break;
        case kChoiceMedium:
            path = text::kMediumDir;
            break;
        case kChoiceHard:
            path = text::kHardDir;
            break;
        case kChoiceResume:
            say(console, text::kEnterSavedName);
            if (!discard_char(console) || !read_line(console, saved_name, kKeptNameBytes))
                return false;
            break;
        default:
            say(console, text::kWrongInput);
            path = text::kWrongChoicePath;
            break;
    }
    if (choice != kChoiceResume) {
        path += std::to_string(puzzle_number);
        path += text::kFileSuffix;
    }
    line_end(console);
    line_end(console);
    if (!load(console, game, choice, choice == kChoiceResume ? saved_name : path)) return false;
    output(game.working, console.out);
    // A puzzle the solver rejects cannot be won honestly: the game ends after its message.
    return solver(game.solution, console.out) == kSolved;
}

// ---- Playing ---------------------------------------------------------------------------------

enum class Turn {
    kGoOn,
    kGameOver,
};

// Reads one token and converts it; nothing when the input has ended.
std::optional<int> read_number(Console& console) {
    std::string token;
    if (!read_token(console, token)) return std::nullopt;
    return str2dig(token);
}

bool accepts_number(Edition edition, int number) {
    const int lowest = edition == Edition::kCorvala ? 0 : 1;
    return number >= lowest && number <= kMaxDigit;
}

// One turn: the Row prompt with its commands, the Column prompt, the number prompt, the test.
Turn play_turn(Console& console, Game& game, Edition edition) {
    say(console, text::kTurnHelp);
    say(console, text::kTurnHelpSolution);
    int row = 0;
    while (true) {
        say(console, text::kRowPrompt);
        const std::optional<int> typed = read_number(console);
        if (!typed) return Turn::kGameOver;
        if (*typed == kUpperX || *typed == kLowerX) {
            if (pauseAndSave(console, game.working, game.puzzle) == SaveOutcome::kRefused) continue;
            return Turn::kGameOver;
        }
        if (*typed == kUpperS || *typed == kLowerS) {
            say(console, text::kGameSolution);
            output(game.solution, console.out);
            return Turn::kGameOver;
        }
        if (is_coordinate(*typed)) {
            row = *typed - 1;
            break;
        }
        say(console, text::kRowOutOfBounds);
    }
    int column = 0;
    while (true) {
        say(console, text::kColumnPrompt);
        const std::optional<int> typed = read_number(console);
        if (!typed) return Turn::kGameOver;
        if (is_coordinate(*typed)) {
            column = *typed - 1;
            break;
        }
        say(console, text::kColumnOutOfBounds);
    }
    if (USER[row][column] != 0) {
        say(console, text::kNotEmpty);
    } else {
        while (true) {
            say(console, text::kNumberPrompt);
            const std::optional<int> typed = read_number(console);
            if (!typed) return Turn::kGameOver;
            if (accepts_number(edition, *typed)) {
                game.working[row][column] = *typed;
                break;
            }
            say(console, edition == Edition::kCorvala ? text::kWrongNumberCorvala
                                                      : text::kWrongNumberBellwick);
        }
        output(game.working, console.out);
    }
    if (game.working == game.solution) {
        say(console, text::kCorrectSolution);
        return Turn::kGameOver;
    }
    return Turn::kGoOn;
}

}  // namespace

void USER_FILL(Console& console, Grid& grid, Edition edition) {
    Game game{grid};
    if (!set_up(console, game)) return;
    while (play_turn(console, game, edition) == Turn::kGoOn) {
    }
}

}  // namespace tessarin
