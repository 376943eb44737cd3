// tmux driven through the e2e runner, one command at a time.
#include "tmux_session.h"

#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "e2e/run_program.h"

namespace tessarin::game::testing {

namespace {

// Runs each action as a separate tmux command against a private server, found again through the
// socket path that every call passes. Sending keys does not wait for the program to handle them,
// so the wait methods capture the screen again and again, pausing this long between tries, until a
// condition holds or the time is up. The last capture, or the error text of a failed command,
// stays in last_screen_ for test messages.
constexpr auto kPoll = std::chrono::milliseconds(40);

}  // namespace

// Looks only at the configured path, not along PATH, and starts nothing.
bool have_tmux() {
    return access(TESSARIN_TMUX_PATH, X_OK) == 0;
}

TmuxSession::TmuxSession(const std::string& directory, const std::string& command, int columns,
                         int rows)
    : socket_(directory + "/.tmux-socket") {
    // A failed command leaves its error output in last_screen_, which the exception then quotes.
    int status = -1;
    tmux({"new-session", "-d", "-s", "game", "-x", std::to_string(columns), "-y",
          std::to_string(rows), "-c", directory, command},
         &status);
    if (status != 0) throw std::runtime_error("tmux could not start: " + last_screen_);
}

TmuxSession::~TmuxSession() {
    // Also ends a program still running after a test stopped early. If the session is already over
    // the command just fails, and its status is ignored.
    tmux({"kill-server"});
}

std::string TmuxSession::tmux(const std::vector<std::string>& arguments, int* status) {
    // The socket and configuration options belong to tmux itself and must come before the command
    // word.
    std::vector<std::string> words = {"-S", socket_, "-f", "/dev/null"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    const e2e::RunResult run =
        e2e::run_program({.program = TESSARIN_TMUX_PATH, .arguments = words});
    if (status != nullptr) *status = run.exit_status;
    if (run.exit_status != 0) last_screen_ = run.err;
    return run.out;
}

void TmuxSession::send(const std::vector<std::string>& keys) {
    std::vector<std::string> words = {"send-keys", "-t", "game"};
    words.insert(words.end(), keys.begin(), keys.end());
    tmux(words);
}

void TmuxSession::type(const std::string& text) {
    // With -l the text is not looked up as key names: "Enter" would be typed as five letters.
    tmux({"send-keys", "-t", "game", "-l", text});
}

std::string TmuxSession::screen(bool escapes) {
    // -p prints the capture to standard output, where the runner collects it, instead of into a
    // paste buffer.
    std::vector<std::string> words = {"capture-pane", "-p", "-t", "game"};
    if (escapes) words.emplace_back("-e");
    return tmux(words);
}

bool TmuxSession::wait_for(const std::string& text, int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (true) {
        // The screen is checked before the clock, so even a wait of 0 ms looks once.
        last_screen_ = screen();
        if (last_screen_.find(text) != std::string::npos) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(kPoll);
    }
}

bool TmuxSession::wait_without(const std::string& text, int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (true) {
        last_screen_ = screen();
        // A blank screen passes too, so this is meaningful only once the text has been seen.
        if (last_screen_.find(text) == std::string::npos) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(kPoll);
    }
}

void TmuxSession::resize(int columns, int rows) {
    tmux(
        {"resize-window", "-t", "game", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

bool TmuxSession::running() {
    // The session closes with its program, and has-session then fails. That failure replaces
    // last_screen_ with tmux's error text.
    int status = -1;
    tmux({"has-session", "-t", "game"}, &status);
    return status == 0;
}

bool TmuxSession::wait_for_end(int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (running()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(kPoll);
    }
    return true;
}

}  // namespace tessarin::game::testing
