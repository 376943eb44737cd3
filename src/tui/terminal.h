// The game on a real terminal, through ncurses: the canvas drawn with it, the keys read from
// it, and the loop that runs a session until it is done.
#pragma once

#include <string>

#include "tui/session.h"

namespace tessarin::tui {

struct TerminalOptions {
    bool colour = true;
};

// Runs the session to its end. Returns an empty string, or why the terminal could not be used.
std::string run_on_terminal(Session& session, const TerminalOptions& options);

}  // namespace tessarin::tui
