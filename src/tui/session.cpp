// What each key does on each screen of the game.
#include "tui/session.h"

#include <random>
#include <utility>

#include "game/wording.h"
#include "text/game_texts.h"
#include "tui/keys.h"

namespace tessarin::tui {

namespace {

// Runs the game as a set of screens: handle() passes each key to the handler of the current
// screen, which changes the session and may name the next screen. A resumed, stored, typed or
// generated game enters through play(), which sets up its state or goes back to the menu with the
// problem. Generating takes two calls, make_puzzle() to prepare and do_work() to make. The clock
// follows the screen through sync_timer(), which has to run after any change of screen. The
// handlers for playing, saving and a solved grid use game_ without a test, so their screens need a
// game.
constexpr int kMenuEntries = static_cast<int>(MenuEntry::kCount);
// A pasted puzzle line is 81 characters; a little more room lets the parser say what is wrong.
constexpr std::size_t kMostEntryBytes = 200;
// ASCII from the space to the tilde. Typed text is held to these one-byte characters, so a single
// pop_back() removes a whole character.
constexpr int kFirstPrintable = 32;
constexpr int kLastPrintable = 126;

// Keeps a choice within [0, count), wrapping around.
int stepped(int choice, int step, int count) {
    // An empty list has no choice to keep, and a remainder by 0 is undefined.
    if (count <= 0) return 0;
    // The remainder of a negative number is not positive in C++, hence the added count: one step
    // up from 0 in a list of 5 gives -1, then 4.
    return ((choice + step) % count + count) % count;
}

// The remainder runs from 0 to kStoredPerLevel - 1, and the added 1 makes the numbers start at 1.
// Draws are independent, so the same puzzle can come twice in a row.
int draw_stored_number() {
    std::random_device entropy;
    return static_cast<int>(entropy() % static_cast<unsigned>(game::kStoredPerLevel)) + 1;
}

}  // namespace

bool is_text_key(int key) {
    return key >= kFirstPrintable && key <= kLastPrintable;
}

// The timer takes its clock from settings_, since the parameter has been moved from by then.
// Members are initialised in the order of their declaration, so settings_ has to be declared
// before timer_.
Session::Session(SessionSettings settings)
    : settings_(std::move(settings)), timer_(settings_.clock) {}

// Replaces the old message, so an empty one clears it. game_ is kept, but the clock stops because
// the menu is not one of the screens it runs on.
void Session::show_menu(std::string message) {
    screen_ = Screen::kMenu;
    message_ = std::move(message);
    sync_timer();
}

void Session::play(game::NewGame made, std::string saved_name) {
    // A failed start leaves the game in game_ as it was and only shows the problem on the menu.
    if (!made.game) {
        show_menu(made.problem);
        return;
    }
    game_ = std::move(made.game);
    details_ = made.details;
    hints_ = game::Hints{};
    // A fresh timer drops the time of the game before; the saved time is set before sync_timer()
    // can start the clock, so a resumed game counts on from there.
    timer_ = game::Timer(settings_.clock);
    timer_.set_elapsed(details_.elapsed_milliseconds);
    cursor_ = 0;
    note_mode_ = false;
    quit_after_save_ = false;
    saved_name_ = std::move(saved_name);
    message_ = made.warning;
    // A saved game may already be solved; it then opens on the solved screen with the clock
    // stopped.
    screen_ = game_->solved() ? Screen::kSolved : Screen::kPlaying;
    sync_timer();
}

void Session::resume(std::string_view name) {
    game::Resumed resumed = game::resume_game(settings_.play_directory, name);
    if (!resumed.game) {
        show_menu(resumed.problem);
        return;
    }
    game::NewGame made;
    made.game = std::move(resumed.game);
    made.details = resumed.details;
    // Lost notes do not stop the game: the warning becomes its first message.
    if (!resumed.notes_restored) made.warning = text::kResumedWithoutNotes;
    // The name goes along so that the next save offers it again.
    play(std::move(made), std::string(name));
}

// Only records the work and shows its title. do_work() makes the puzzle, so the working screen can
// be drawn in between.
void Session::make_puzzle(rater::Level level, std::optional<std::uint64_t> seed) {
    work_level_ = level;
    // The seed is fixed here and not in do_work(), so that the title names the very seed the
    // puzzle is made from.
    work_seed_ = seed ? *seed : game::fresh_seed();
    work_title_ = game::filled(text::kMaking, {{"level", std::string(rater::level_name(level))},
                                               {"seed", std::to_string(*work_seed_)}});
    screen_ = Screen::kWorking;
    sync_timer();
}

void Session::do_work() {
    // play() always leaves the working screen, so a second call stops here although the level and
    // seed are still set.
    if (screen_ != Screen::kWorking || !work_level_ || !work_seed_) return;
    play(game::generated_game(*work_level_, *work_seed_));
}

void Session::sync_timer() {
    // Time spent naming a save or answering a question counts as playing time; the pause, help,
    // menu and solved screens stop the clock.
    const bool running =
        game_ && (screen_ == Screen::kPlaying || screen_ == Screen::kSaveName ||
                  screen_ == Screen::kConfirmReplace || screen_ == Screen::kConfirmQuit);
    if (running) {
        timer_.resume();
    } else {
        timer_.pause();
    }
}

void Session::handle(int key) {
    // Neither is a key the player pressed. Without this return a resize or a tick of the clock
    // would close the pause and help screens, which any key closes.
    if (key == key::kResize || key == key::kNone) return;
    switch (screen_) {
        case Screen::kMenu:
            handle_menu(key);
            break;
        case Screen::kSavedList:
            handle_list(key);
            break;
        case Screen::kEntry:
            handle_entry(key);
            break;
        case Screen::kWorking:
            break;
        case Screen::kPlaying:
            handle_play(key);
            break;
        case Screen::kPaused:
        case Screen::kHelp:
            // The key is used up by closing the screen: q on the help returns to the game and does
            // not quit.
            screen_ = Screen::kPlaying;
            break;
        case Screen::kSaveName:
            handle_name(key);
            break;
        case Screen::kConfirmReplace:
            handle_replace(key);
            break;
        case Screen::kConfirmQuit:
            handle_quit(key);
            break;
        case Screen::kSolved:
            handle_solved(key);
            break;
    }
    // Handlers may simply assign screen_, because the clock is brought into line here after each
    // of them.
    sync_timer();
}

void Session::choose(MenuEntry entry) {
    message_.clear();
    switch (entry) {
        case MenuEntry::kNewEasy:
        case MenuEntry::kNewMedium:
        case MenuEntry::kNewHard:
        case MenuEntry::kNewExpert:
        case MenuEntry::kNewExtreme:
            // The distance from kNewEasy is used as the level's value, so these entries have to
            // stand in the order of rater::Level, without gaps.
            make_puzzle(static_cast<rater::Level>(static_cast<int>(entry) -
                                                  static_cast<int>(MenuEntry::kNewEasy)),
                        std::nullopt);
            return;
        case MenuEntry::kStoredEasy:
        case MenuEntry::kStoredMedium:
        case MenuEntry::kStoredHard: {
            const int level = static_cast<int>(entry) - static_cast<int>(MenuEntry::kStoredEasy);
            play(game::game_from_file(
                game::stored_puzzle_path(settings_.play_directory, level, draw_stored_number())));
            return;
        }
        case MenuEntry::kResume:
            saved_names_ = game::saved_game_names(settings_.play_directory);
            // With nothing saved the menu stays, as the list would have no line to choose.
            if (saved_names_.empty()) {
                message_ = text::kNoSavedGames;
                return;
            }
            list_choice_ = 0;
            screen_ = Screen::kSavedList;
            return;
        case MenuEntry::kEnterPuzzle:
            input_.clear();
            screen_ = Screen::kEntry;
            return;
        case MenuEntry::kQuit:
        case MenuEntry::kCount:
            finished_ = true;
            return;
    }
}

void Session::handle_menu(int key) {
    if (key == key::kUp || key == 'k') menu_choice_ = stepped(menu_choice_, -1, kMenuEntries);
    if (key == key::kDown || key == 'j') menu_choice_ = stepped(menu_choice_, 1, kMenuEntries);
    if (key == key::kEnter) choose(static_cast<MenuEntry>(menu_choice_));
    if (key == 'q') finished_ = true;
}

void Session::handle_list(int key) {
    const int count = static_cast<int>(saved_names_.size());
    if (key == key::kUp || key == 'k') list_choice_ = stepped(list_choice_, -1, count);
    if (key == key::kDown || key == 'j') list_choice_ = stepped(list_choice_, 1, count);
    if (key == key::kEscape) show_menu({});
    // stepped() gives 0 for an empty list, which is no valid index, hence the test of count.
    // resume() gets a view of the name, so saved_names_ must not change before it has made its
    // copy.
    if (key == key::kEnter && count > 0)
        resume(saved_names_[static_cast<std::size_t>(list_choice_)]);
}

void Session::handle_entry(int key) {
    if (key == key::kEscape) {
        show_menu({});
    } else if (key == key::kBackspace || key == key::kDelete) {
        if (!input_.empty()) input_.pop_back();
    } else if (key == key::kEnter) {
        game::NewGame made = game::game_from_line(input_);
        // The typed line is kept and the screen stays, so the player can correct it.
        if (!made.game) {
            message_ = made.problem;
            return;
        }
        play(std::move(made));
    } else if (is_text_key(key) && input_.size() < kMostEntryBytes) {
        input_ += static_cast<char>(key);
    }
}

// Stops at the edges where the menu wraps around. Cells are numbered row by row: with a side of 9,
// row 1 and column 8 are cell 17, and a step right from there stays at 17.
void Session::move_cursor(int key) {
    int row = game::row_of(cursor_);
    int column = game::column_of(cursor_);
    if ((key == key::kUp || key == 'k') && row > 0) --row;
    if ((key == key::kDown || key == 'j') && row < kSide - 1) ++row;
    if ((key == key::kLeft || key == 'h') && column > 0) --column;
    if ((key == key::kRight || key == 'l') && column < kSide - 1) ++column;
    cursor_ = row * kSide + column;
}

// Turns the result of a move into a message. A result not named here, such as kUnchanged, leaves
// the message alone, but the test for a solved grid runs for every result.
void Session::after_move(game::Move move) {
    if (move == game::Move::kGiven) message_ = text::kGivenRefused;
    if (move == game::Move::kFilled) message_ = text::kFilledRefused;
    if (move == game::Move::kDone) message_.clear();
    if (game_->solved()) screen_ = Screen::kSolved;
}

void Session::handle_play(int key) {
    game::Game& played = *game_;
    switch (key) {
        case key::kUp:
        case key::kDown:
        case key::kLeft:
        case key::kRight:
        case 'h':
        case 'j':
        case 'k':
        case 'l':
            move_cursor(key);
            return;
        case '0':
        case ' ':
        case key::kBackspace:
        case key::kDelete:
            after_move(played.clear(cursor_));
            return;
        case 'n':
            note_mode_ = !note_mode_;
            message_ = note_mode_ ? text::kNoteModeOn : text::kNoteModeOff;
            return;
        case 'a':
            after_move(played.fill_marks());
            return;
        case 'u':
            message_ = played.undo() ? std::string() : std::string(text::kNothingToUndo);
            return;
        case 'r':
            message_ = played.redo() ? std::string() : std::string(text::kNothingToRedo);
            // A redo can put back the last digit, so the grid is tested again; kUnchanged keeps
            // the message just set.
            after_move(game::Move::kUnchanged);
            return;
        case 'c': {
            const int wrong = played.check();
            message_ = wrong == 0 ? std::string(text::kNoWrongDigits)
                                  : game::filled(text::kWrongDigitsFound,
                                                 {{"count", std::to_string(wrong)}});
            return;
        }
        case 'H':
            hints_.advance(played);
            message_.clear();
            return;
        case key::kEnter:
            if (hints_.apply(played)) {
                after_move(game::Move::kDone);
            } else {
                message_ = text::kNothingToApply;
            }
            return;
        case key::kEscape:
            hints_.dismiss();
            message_.clear();
            return;
        case 'p':
            screen_ = Screen::kPaused;
            return;
        case '?':
            screen_ = Screen::kHelp;
            return;
        case 's':
            input_ = saved_name_;
            // Escape on the name screen leaves this flag set, so a save begun by quitting and then
            // dropped would otherwise end the game after this one.
            quit_after_save_ = false;
            message_.clear();
            screen_ = Screen::kSaveName;
            return;
        case 'q':
            if (played.unsaved()) {
                screen_ = Screen::kConfirmQuit;
            } else {
                finished_ = true;
            }
            return;
        default:
            break;
    }
    // 0 never gets here, since the switch takes it as a key that clears the cell. In note mode the
    // digit toggles a mark instead of being placed.
    if (key >= '1' && key <= '9') {
        const int digit = key - '0';
        after_move(note_mode_ ? played.toggle_mark(cursor_, digit) : played.place(cursor_, digit));
    }
}

void Session::save_now() {
    // The time has to be put into details_ before save_game() is given them, or the file would get
    // the time of the last save or start.
    details_.elapsed_milliseconds = timer_.elapsed_milliseconds();
    const game::SaveResult result =
        game::save_game(settings_.play_directory, input_, *game_, details_);
    if (result == game::SaveResult::kSaved) {
        game_->mark_saved();
        saved_name_ = input_;
        message_ = game::filled(text::kSaved, {{"name", input_}});
        screen_ = game_->solved() ? Screen::kSolved : Screen::kPlaying;
        // Only a save that worked ends the game. After a failure the name screen comes back with
        // the flag still set, so a later success quits.
        if (quit_after_save_) finished_ = true;
        return;
    }
    message_ = result == game::SaveResult::kBadName
                   ? std::string(text::kBadName)
                   : game::filled(text::kGameSaveFailed, {{"name", input_}});
    screen_ = Screen::kSaveName;
}

void Session::handle_name(int key) {
    if (key == key::kEscape) {
        message_.clear();
        screen_ = Screen::kPlaying;
    } else if (key == key::kBackspace || key == key::kDelete) {
        if (!input_.empty()) input_.pop_back();
    } else if (key == key::kEnter) {
        // The name is checked before it is looked up in the play directory, and a name already in
        // use needs a yes before save_now() runs.
        if (!game::is_good_name(input_)) {
            message_ = text::kBadName;
        } else if (game::game_exists(settings_.play_directory, input_)) {
            message_.clear();
            screen_ = Screen::kConfirmReplace;
        } else {
            save_now();
        }
    } else if (is_text_key(key) && input_.size() < game::kMostNameBytes + 1) {
        // The input may grow one byte past kMostNameBytes; whether the name will do is decided on
        // Enter, not while typing.
        input_ += static_cast<char>(key);
    }
}

void Session::handle_replace(int key) {
    if (key == 'y' || key == 'Y') {
        save_now();
    } else {
        // Any key but y goes back to the name, which is still in input_ and can be changed.
        screen_ = Screen::kSaveName;
    }
}

// Three ways out: y goes to the name screen and quits once the save succeeds, n quits without
// saving, and any other key goes back to the game.
void Session::handle_quit(int key) {
    if (key == 'y' || key == 'Y') {
        input_ = saved_name_;
        quit_after_save_ = true;
        screen_ = Screen::kSaveName;
    } else if (key == 'n' || key == 'N') {
        finished_ = true;
    } else {
        screen_ = Screen::kPlaying;
    }
}

void Session::handle_solved(int key) {
    if (key == 'q') {
        if (game_->unsaved()) {
            screen_ = Screen::kConfirmQuit;
        } else {
            finished_ = true;
        }
    } else if (key == 'm' || key == key::kEnter) {
        show_menu({});
    } else if (key == 'u') {
        game_->undo();
        // Leaving the solved screen lets the clock run on, as handle() calls sync_timer() after
        // this.
        screen_ = Screen::kPlaying;
    } else if (key == 's') {
        input_ = saved_name_;
        screen_ = Screen::kSaveName;
    }
}

}  // namespace tessarin::tui
