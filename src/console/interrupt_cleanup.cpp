// The interrupt handler that removes a save's temporary file, and the holding of interrupts
// around the moments the file appears or goes.
#include "console/interrupt_cleanup.h"

#include <unistd.h>

#include <array>
#include <climits>
#include <cstddef>

namespace tessarin {

namespace {

constexpr std::array<int, 3> kInterrupts = {SIGINT, SIGTERM, SIGHUP};

// What the handler needs, kept where a signal handler may read it: a fixed buffer, written
// only while the interrupts are held.
std::array<char, PATH_MAX> temporary_path{};
std::array<struct sigaction, kInterrupts.size()> previous_actions{};
std::array<bool, kInterrupts.size()> handled{};

sigset_t interrupt_set() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kInterrupts) sigaddset(&set, signal);
    return set;
}

extern "C" void remove_then_end(int signal) {
    unlink(temporary_path.data());
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    sigaction(signal, &default_action, nullptr);
    // Held back while the handler runs; delivered with the default action as it returns.
    raise(signal);
}

}  // namespace

InterruptsHeld::InterruptsHeld() : previous_mask{} {
    const sigset_t interrupts = interrupt_set();
    sigprocmask(SIG_BLOCK, &interrupts, &previous_mask);
}

InterruptsHeld::~InterruptsHeld() {
    sigprocmask(SIG_SETMASK, &previous_mask, nullptr);
}

bool remove_on_interrupt(const std::string& path) {
    if (path.size() >= temporary_path.size()) return false;
    path.copy(temporary_path.data(), path.size());
    temporary_path[path.size()] = '\0';
    struct sigaction action {};
    action.sa_handler = remove_then_end;
    action.sa_mask = interrupt_set();
    for (std::size_t i = 0; i < kInterrupts.size(); ++i) {
        sigaction(kInterrupts[i], nullptr, &previous_actions[i]);
        handled[i] = previous_actions[i].sa_handler != SIG_IGN;
        if (handled[i]) sigaction(kInterrupts[i], &action, nullptr);
    }
    return true;
}

void keep_on_interrupt() {
    for (std::size_t i = 0; i < kInterrupts.size(); ++i) {
        if (handled[i]) sigaction(kInterrupts[i], &previous_actions[i], nullptr);
        handled[i] = false;
    }
    temporary_path[0] = '\0';
}

}  // namespace tessarin
