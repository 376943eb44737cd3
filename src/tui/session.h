// The game's screens and what each key does on them, over the model and without a terminal:
// the screen code reads keys and hands them here, then draws what this holds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"
#include "game/hints.h"
#include "game/new_game.h"
#include "game/saved_game.h"
#include "game/timer.h"
#include "rater/step.h"

namespace tessarin::tui {

enum class Screen {
    kMenu,
    kSavedList,  // the saved games to resume
    kEntry,      // typing or pasting a puzzle line
    kWorking,    // a new puzzle is being made
    kPlaying,
    kPaused,  // the board hidden, the clock stopped
    kHelp,
    kSaveName,        // asking for the name to save under
    kConfirmReplace,  // a game of that name exists
    kConfirmQuit,     // unsaved moves
    kSolved,
};

// The entries of the start menu, in order.
enum class MenuEntry {
    kNewEasy,
    kNewMedium,
    kNewHard,
    kNewExpert,
    kNewExtreme,
    kStoredEasy,
    kStoredMedium,
    kStoredHard,
    kResume,
    kEnterPuzzle,
    kQuit,
    kCount,
};

struct SessionSettings {
    std::string play_directory;  // holds Easy/, Medium/, Hard/ and Paused/; "" or ending in '/'
    game::Clock clock = game::steady_milliseconds;
};

class Session {
  public:
    explicit Session(SessionSettings settings);

    // Starts playing the game made, or shows the menu with the reason it was refused.
    void play(game::NewGame made, std::string saved_name = {});
    void resume(std::string_view name);
    // A new puzzle of the level, made by do_work so that the screen can say so first.
    void make_puzzle(rater::Level level, std::optional<std::uint64_t> seed);
    bool has_work() const { return screen_ == Screen::kWorking; }
    void do_work();

    void handle(int key);
    bool finished() const { return finished_; }

    Screen screen() const { return screen_; }
    const game::Game* game() const { return game_ ? &*game_ : nullptr; }
    int cursor() const { return cursor_; }
    bool note_mode() const { return note_mode_; }
    const std::string& message() const { return message_; }
    const game::Hint* hint() const { return game_ ? hints_.shown(*game_) : nullptr; }
    const game::Hints& hints() const { return hints_; }
    std::int64_t elapsed_milliseconds() const { return timer_.elapsed_milliseconds(); }
    const game::GameDetails& details() const { return details_; }
    int menu_choice() const { return menu_choice_; }
    const std::vector<std::string>& saved_names() const { return saved_names_; }
    int list_choice() const { return list_choice_; }
    const std::string& input() const { return input_; }
    // What the working screen says is being made.
    const std::string& work_title() const { return work_title_; }

  private:
    void show_menu(std::string message);
    void choose(MenuEntry entry);
    void handle_menu(int key);
    void handle_list(int key);
    void handle_entry(int key);
    void handle_play(int key);
    void handle_name(int key);
    void handle_replace(int key);
    void handle_quit(int key);
    void handle_solved(int key);
    void move_cursor(int key);
    void after_move(game::Move move);
    void save_now();
    void sync_timer();

    SessionSettings settings_;
    Screen screen_ = Screen::kMenu;
    std::optional<game::Game> game_;
    game::GameDetails details_;
    game::Hints hints_;
    game::Timer timer_;
    int cursor_ = 0;
    bool note_mode_ = false;
    bool quit_after_save_ = false;
    bool finished_ = false;
    std::string message_;
    std::string saved_name_;  // the name the game was resumed or saved under
    std::string input_;
    int menu_choice_ = 0;
    std::vector<std::string> saved_names_;
    int list_choice_ = 0;
    std::optional<rater::Level> work_level_;
    std::optional<std::uint64_t> work_seed_;
    std::string work_title_;
};

// Whether a key edits text (a character that can be typed into a name or a puzzle line).
bool is_text_key(int key);

}  // namespace tessarin::tui
