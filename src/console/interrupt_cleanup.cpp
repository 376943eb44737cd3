// The interrupt handler that removes a save's temporary file, and the holding of interrupts
// around the moments the file appears or goes.
#include "console/interrupt_cleanup.h"

#include <unistd.h>

#include <array>
#include <climits>
#include <cstddef>

namespace tessarin {

namespace {

// The signals whose default action ends the program and that may come from outside at any
// moment: kill, a terminal, a timer, a parent. The faults a program raises on itself (SIGSEGV,
// SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT) are left alone: holding them back would not
// stop them.
constexpr std::array kFixedInterrupts = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGUSR1,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
    SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,
};

// Every signal number has its slot, real-time signals included.
constexpr std::size_t kSignalSlots = NSIG;

// What the handler needs, kept where a signal handler may read it: a fixed buffer, written
// only while the interrupts are held.
std::array<char, PATH_MAX> temporary_path{};
std::array<struct sigaction, kSignalSlots> previous_actions{};
std::array<bool, kSignalSlots> handled{};

// The fixed interrupts and the real-time signals, whose default action ends the program too.
template <typename Visit>
void for_each_interrupt(Visit visit) {
    for (const int signal : kFixedInterrupts) visit(signal);
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) visit(signal);
}

sigset_t interrupt_set() {
    sigset_t set;
    sigemptyset(&set);
    for_each_interrupt([&set](int signal) { sigaddset(&set, signal); });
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
    for_each_interrupt([&action](int signal) {
        const auto slot = static_cast<std::size_t>(signal);
        sigaction(signal, nullptr, &previous_actions[slot]);
        handled[slot] = previous_actions[slot].sa_handler != SIG_IGN;
        if (handled[slot]) sigaction(signal, &action, nullptr);
    });
    return true;
}

void keep_on_interrupt() {
    for_each_interrupt([](int signal) {
        const auto slot = static_cast<std::size_t>(signal);
        if (handled[slot]) sigaction(signal, &previous_actions[slot], nullptr);
        handled[slot] = false;
    });
    temporary_path[0] = '\0';
}

}  // namespace tessarin
