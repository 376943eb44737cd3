// A program run on a real pseudo-terminal: what is on screen can be awaited before typing.
#pragma once

#include <sys/types.h>

#include <string>

#include "e2e/run_program.h"

namespace tessarin::e2e {

struct Terminal {
    int fd = -1;
    pid_t child = -1;
    std::string screen;  // everything the program has shown so far
};

// Starts the command on a new pseudo-terminal, which is its standard input, output and error
// (the command's input and paths are not used).
Terminal start_on_terminal(const Command& command);

// Waits until the screen, past what had been shown at `from`, holds the text; false if it does
// not show up within the time limit.
bool wait_for(Terminal& terminal, std::size_t from, const std::string& text,
              int milliseconds = 5000);

// Types the text as a person would.
void type(Terminal& terminal, const std::string& text);

// Waits for the program to end and returns its exit status (-1 if killed or not ended in time).
int finish(Terminal& terminal, int milliseconds = 5000);

}  // namespace tessarin::e2e
