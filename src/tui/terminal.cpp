// ncurses under the session: one canvas over the standard screen, colour pairs made from each
// ink and highlight, and keys translated to the session's codes.
#include "tui/terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstring>
#include <string_view>

#include "text/game_texts.h"
#include "tui/keys.h"
#include "tui/view.h"

namespace tessarin::tui {

namespace {

// How long a key is waited for before the clock on the screen is redrawn.
constexpr int kKeyWaitMilliseconds = 250;
// Keys that come back at once without a key pressed, this many in a row, mean the terminal
// has gone (its input ended).
constexpr int kMostEmptyReads = 20;
constexpr int kEscapeDelayMilliseconds = 25;

// An interrupt, a termination or a hang-up ends the loop; the terminal is put back and the
// signal then ends the program as its default action would, so the exit status tells which.
volatile sig_atomic_t caught_signal = 0;

extern "C" void note_signal(int signal) {
    caught_signal = signal;
}

constexpr std::array<int, 3> kEndingSignals = {SIGINT, SIGTERM, SIGHUP};

constexpr int kInks = static_cast<int>(Role::kCount);

// The colour of each ink and of each highlight; -1 is the terminal's own.
short ink_colour(Role ink) {
    switch (ink) {
        case Role::kPlaced:
            return COLOR_CYAN;
        case Role::kMark:
        case Role::kMessage:
            return COLOR_YELLOW;
        case Role::kConflict:
            return COLOR_RED;
        case Role::kWrong:
            return COLOR_WHITE;
        case Role::kFrame:
            return COLOR_BLUE;
        default:
            return -1;
    }
}

short back_colour(Role back) {
    switch (back) {
        case Role::kHouse:
            return COLOR_BLUE;
        case Role::kSameDigit:
            return COLOR_CYAN;
        case Role::kArea:
            return COLOR_MAGENTA;
        case Role::kPattern:
            return COLOR_GREEN;
        case Role::kTarget:
            return COLOR_YELLOW;
        default:
            return -1;
    }
}

// The highlights that have a colour pair row of their own.
constexpr std::array<Role, 6> kBacks = {Role::kPlain, Role::kHouse,   Role::kSameDigit,
                                        Role::kArea,  Role::kPattern, Role::kTarget};

int back_index(Role back) {
    for (std::size_t index = 0; index < kBacks.size(); ++index) {
        if (kBacks[index] == back) return static_cast<int>(index);
    }
    return 0;
}

class CursesCanvas final : public Canvas {
  public:
    CursesCanvas(bool colour, bool unicode) : colour_(colour), unicode_(unicode) {
        if (colour_) make_pairs();
    }
    int rows() const override { return LINES; }
    int columns() const override { return COLS; }
    bool unicode() const override { return unicode_; }
    void clear() override { erase(); }

    void put(int row, int column, std::string_view text, Style style) override {
        if (row < 0 || row >= LINES || column >= COLS) return;
        // Whole characters up to the right edge.
        std::size_t bytes = 0;
        for (int x = column; bytes < text.size() && x < COLS; ++x)
            bytes += utf8_length(static_cast<unsigned char>(text[bytes]));
        attrset(static_cast<int>(attributes(style)));
        mvaddnstr(row, column, text.data(), static_cast<int>(std::min(bytes, text.size())));
        attrset(A_NORMAL);
    }

  private:
    void make_pairs() {
        start_color();
        use_default_colors();
        for (int ink = 0; ink < kInks; ++ink) {
            for (std::size_t back = 0; back < kBacks.size(); ++back) {
                const auto role = static_cast<Role>(ink);
                short foreground = ink_colour(role);
                short background = back_colour(kBacks[back]);
                if (background >= 0 && kBacks[back] != Role::kHouse) foreground = COLOR_BLACK;
                if (role == Role::kWrong) background = COLOR_RED;
                const int pair = 1 + ink * static_cast<int>(kBacks.size()) + static_cast<int>(back);
                if (pair < COLOR_PAIRS) init_pair(static_cast<short>(pair), foreground, background);
            }
        }
    }

    attr_t attributes(Style style) const {
        attr_t attributes = A_NORMAL;
        if (style.cursor) attributes |= A_REVERSE;
        switch (style.ink) {
            case Role::kTitle:
            case Role::kGiven:
                attributes |= A_BOLD;
                break;
            case Role::kConflict:
            case Role::kWrong:
                attributes |= A_BOLD | A_UNDERLINE;
                break;
            default:
                break;
        }
        if (colour_) {
            const int pair = 1 + static_cast<int>(style.ink) * static_cast<int>(kBacks.size()) +
                             back_index(style.back);
            if (pair < COLOR_PAIRS) attributes |= static_cast<attr_t>(COLOR_PAIR(pair));
            return attributes;
        }
        // Without colour the highlights fall back to attributes.
        if (style.back == Role::kSameDigit || style.back == Role::kArea) attributes |= A_UNDERLINE;
        if (style.back == Role::kPattern) attributes |= A_BOLD | A_UNDERLINE;
        if (style.back == Role::kTarget) attributes |= A_STANDOUT | A_BOLD;
        return attributes;
    }

    bool colour_;
    bool unicode_;
};

int translated(int key) {
    switch (key) {
        case KEY_UP:
            return key::kUp;
        case KEY_DOWN:
            return key::kDown;
        case KEY_LEFT:
            return key::kLeft;
        case KEY_RIGHT:
            return key::kRight;
        case KEY_BACKSPACE:
        case 127:
        case '\b':
            return key::kBackspace;
        case KEY_DC:
            return key::kDelete;
        case KEY_ENTER:
        case '\r':
        case '\n':
            return key::kEnter;
        case KEY_RESIZE:
            return key::kResize;
        case ERR:
            return key::kNone;
        default:
            return key >= 0 && key < KEY_MIN ? key : key::kNone;
    }
}

bool utf8_locale() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr &&
           (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

}  // namespace

std::string run_on_terminal(Session& session, const TerminalOptions& options) {
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0)
        return std::string(text::kNeedsTerminal);
    struct sigaction noting {};
    noting.sa_handler = note_signal;
    sigemptyset(&noting.sa_mask);
    for (const int signal : kEndingSignals) {
        struct sigaction previous {};
        // One the program was started ignoring stays ignored.
        if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN)
            sigaction(signal, &noting, nullptr);
    }
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr) return std::string(text::kUnknownTerminal);
    cbreak();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    curs_set(0);
    set_escdelay(kEscapeDelayMilliseconds);
    timeout(kKeyWaitMilliseconds);
    CursesCanvas canvas(options.colour && has_colors(), utf8_locale());
    int empty_reads = 0;
    while (!session.finished() && caught_signal == 0) {
        draw(session, canvas);
        refresh();
        if (session.has_work()) {
            session.do_work();
            continue;
        }
        const auto asked = std::chrono::steady_clock::now();
        const int key = translated(getch());
        if (key == key::kNone && std::chrono::steady_clock::now() - asked <
                                     std::chrono::milliseconds(kKeyWaitMilliseconds / 2)) {
            if (++empty_reads >= kMostEmptyReads) break;
        } else {
            empty_reads = 0;
        }
        session.handle(key);
    }
    endwin();
    delscreen(screen);
    if (caught_signal != 0) {
        const int signal = caught_signal;
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
    return {};
}

}  // namespace tessarin::tui
