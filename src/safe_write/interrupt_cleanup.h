// Removing temporary files when an interrupt ends the program while they exist, so that Ctrl-C,
// kill or a closed terminal leave no stray file behind. An interrupt is any signal from outside
// whose default action ends the program: SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2,
// the timers' and the real-time signals among them.
#pragma once

#include <signal.h>

#include <string>

namespace tessarin {

// While alive, the interrupts are held back; one that arrives meanwhile is delivered when the
// object goes. Arming and disarming happen under it, so no interrupt falls between creating,
// renaming or removing a file and telling the handler about it.
struct InterruptsHeld {
    InterruptsHeld();
    ~InterruptsHeld();
    InterruptsHeld(const InterruptsHeld&) = delete;
    InterruptsHeld& operator=(const InterruptsHeld&) = delete;
    sigset_t previous_mask;
};

// From now on an interrupt removes the file at the path (and only it), then ends the program as
// the signal's default action does, so the exit status still tells which signal it was. An
// interrupt the program ignored stays ignored. False when the path is too long to be a path.
// Call with the interrupts held.
bool remove_on_interrupt(const std::string& path);

// Like remove_on_interrupt, but the files armed before stay armed: an interrupt removes them
// all. Call with the interrupts held.
bool also_remove_on_interrupt(const std::string& path);

// The files are renamed or removed: interrupts get back the actions they had. Call with the
// interrupts held.
void keep_on_interrupt();

}  // namespace tessarin
