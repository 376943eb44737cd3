// Pseudo-terminal plumbing: forkpty with echo turned off so that the screen holds only what
// the program writes.
#include "e2e/terminal.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace tessarin::e2e {

namespace {

// Reads whatever is waiting, for at most the given time; false once the program has gone.
bool pump(Terminal& terminal, int milliseconds) {
    pollfd fds{terminal.fd, POLLIN, 0};
    if (poll(&fds, 1, milliseconds) <= 0) return true;
    char buffer[4096];
    const ssize_t got = read(terminal.fd, buffer, sizeof buffer);
    if (got <= 0) return false;
    terminal.screen.append(buffer, static_cast<std::size_t>(got));
    return true;
}

}  // namespace

Terminal start_on_terminal(const Command& command) {
    termios settings{};
    cfmakeraw(&settings);
    settings.c_lflag |= ICANON;  // line input, as at a shell prompt, but no echo
    settings.c_cc[VEOF] = 4;     // control-D at the start of a line ends the input
    settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    Terminal terminal;
    terminal.child = forkpty(&terminal.fd, nullptr, &settings, nullptr);
    if (terminal.child < 0) throw std::runtime_error("forkpty failed");
    if (terminal.child == 0) exec_command(command);
    return terminal;
}

bool wait_for(Terminal& terminal, std::size_t from, const std::string& text, int milliseconds) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (terminal.screen.find(text, from) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !pump(terminal, static_cast<int>(left.count()))) {
            return terminal.screen.find(text, from) != std::string::npos;
        }
    }
    return true;
}

void type(Terminal& terminal, const std::string& text) {
    if (write(terminal.fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        throw std::runtime_error("write to terminal failed");
    }
}

int finish(Terminal& terminal, int milliseconds) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    int status = 0;
    while (waitpid(terminal.child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(terminal.child, SIGKILL);
            waitpid(terminal.child, &status, 0);
            close(terminal.fd);
            return -1;
        }
        pump(terminal, 20);
    }
    while (pump(terminal, 0) && terminal.screen.size() < (1U << 24)) {
        pollfd fds{terminal.fd, POLLIN, 0};
        if (poll(&fds, 1, 0) <= 0) break;
    }
    close(terminal.fd);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace tessarin::e2e
