// The paused and running states of the game's clock.
#include "game/timer.h"

#include <chrono>
#include <cstdio>
#include <utility>

namespace tessarin::game {

// The steady clock does not jump when the system time is set, so differences between two readings
// stay true.
std::int64_t steady_milliseconds() {
    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    return duration_cast<milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Timer::Timer(Clock clock) : clock_(std::move(clock)) {}

void Timer::resume() {
    // A second resume must not move started_at_, or the time since the first would be lost.
    if (!paused_) return;
    paused_ = false;
    started_at_ = clock_();
}

void Timer::pause() {
    if (paused_) return;
    // The total has to be taken while paused_ is still false; afterwards elapsed_milliseconds
    // would return the old banked_ and drop the current stretch.
    banked_ = elapsed_milliseconds();
    paused_ = true;
}

std::int64_t Timer::elapsed_milliseconds() const {
    if (paused_) return banked_;
    const std::int64_t running = clock_() - started_at_;
    // A given clock that steps back adds nothing instead of shortening the time.
    return banked_ + (running > 0 ? running : 0);
}

void Timer::set_elapsed(std::int64_t milliseconds) {
    banked_ = milliseconds > 0 ? milliseconds : 0;
    // A running timer starts its stretch afresh, so the time before this call is not added on top.
    if (!paused_) started_at_ = clock_();
}

std::string clock_text(std::int64_t milliseconds) {
    char buffer[24] = {};
    constexpr std::int64_t kSecond = 1000;
    constexpr std::int64_t kMinute = 60;
    // Fractions are cut off: 3725999 ms gives 3725 s, shown as "1:02:05".
    const std::int64_t seconds = milliseconds / kSecond;
    const auto hours = static_cast<long long>(seconds / (kMinute * kMinute));
    const auto minutes = static_cast<long long>(seconds / kMinute % kMinute);
    const auto rest = static_cast<long long>(seconds % kMinute);
    const int length =
        hours > 0 ? std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld", hours, minutes, rest)
                  : std::snprintf(buffer, sizeof buffer, "%lld:%02lld", minutes, rest);
    return {buffer, length > 0 ? static_cast<std::size_t>(length) : 0};
}

}  // namespace tessarin::game
