// The interrupt handler that removes temporary files, and the holding of interrupts around the
// moments a file appears or goes.
#include "safe_write/interrupt_cleanup.h"

#include <unistd.h>

#include <array>
#include <climits>
#include <cstddef>
#include <vector>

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

// What the handler needs: the armed paths one after another, each ending in '\0'. It changes
// only while the interrupts are held, so the handler never sees it half changed or moved.
std::vector<char> armed_paths;
std::array<struct sigaction, kSignalSlots> previous_actions{};
std::array<bool, kSignalSlots> handled{};
bool handler_installed = false;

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
    const char* path = armed_paths.data();
    const char* const end = path + armed_paths.size();
    while (path < end) {
        unlink(path);
        while (path < end && *path != '\0') ++path;
        ++path;
    }
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    sigaction(signal, &default_action, nullptr);
    // Held back while the handler runs; delivered with the default action as it returns.
    raise(signal);
}

void install_handler() {
    struct sigaction action {};
    action.sa_handler = remove_then_end;
    action.sa_mask = interrupt_set();
    for_each_interrupt([&action](int signal) {
        const auto slot = static_cast<std::size_t>(signal);
        sigaction(signal, nullptr, &previous_actions[slot]);
        handled[slot] = previous_actions[slot].sa_handler != SIG_IGN;
        if (handled[slot]) sigaction(signal, &action, nullptr);
    });
    handler_installed = true;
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
    armed_paths.clear();
    return also_remove_on_interrupt(path);
}

bool also_remove_on_interrupt(const std::string& path) {
    if (path.size() >= PATH_MAX) return false;
    armed_paths.insert(armed_paths.end(), path.begin(), path.end());
    armed_paths.push_back('\0');
    if (!handler_installed) install_handler();
    return true;
}

void keep_on_interrupt() {
    for_each_interrupt([](int signal) {
        const auto slot = static_cast<std::size_t>(signal);
        if (handled[slot]) sigaction(signal, &previous_actions[slot], nullptr);
        handled[slot] = false;
    });
    handler_installed = false;
    armed_paths.clear();
}

}  // namespace tessarin
