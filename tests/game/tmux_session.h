// The built game in a real terminal: a tmux server of the test's own (its socket in the test's
// temporary directory, no configuration read), one detached session of a given size running
// the command, keys sent to it and its screen read back, the server killed at the end.
#pragma once

#include <string>
#include <vector>

namespace tessarin::game::testing {

class TmuxSession {
  public:
    // Runs the shell command in the directory on a terminal of the size given.
    TmuxSession(const std::string& directory, const std::string& command, int columns, int rows);
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // Each word a key as tmux names them ("h", "5", "Enter", "Escape", "Up").
    void send(const std::vector<std::string>& keys);
    // Characters typed as they are.
    void type(const std::string& text);
    // The screen as text, or with its escape sequences of attributes and colours.
    std::string screen(bool escapes = false);
    // Waits until the screen shows the text; the last screen seen is kept for messages.
    bool wait_for(const std::string& text, int milliseconds = 10000);
    // Waits until the screen no longer shows the text.
    bool wait_without(const std::string& text, int milliseconds = 10000);
    void resize(int columns, int rows);
    // Whether the program still runs (its session stays while it does).
    bool running();
    // Waits for the program to end.
    bool wait_for_end(int milliseconds = 10000);

    const std::string& last_screen() const { return last_screen_; }

  private:
    std::string tmux(const std::vector<std::string>& arguments, int* status = nullptr);

    std::string socket_;
    std::string last_screen_;
};

// Whether the tests can run tmux at all.
bool have_tmux();

}  // namespace tessarin::game::testing
