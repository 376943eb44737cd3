// The game's clock: the time played, which stops while the game is paused. The clock it reads
// is given, so tests can move time by hand.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tessarin::game {

// Milliseconds from any fixed start; only differences are read.
using Clock = std::function<std::int64_t()>;

// The steady clock of the machine.
std::int64_t steady_milliseconds();

class Timer {
  public:
    explicit Timer(Clock clock = steady_milliseconds);

    // Starts counting again from the time played so far.
    void resume();
    void pause();
    bool paused() const { return paused_; }
    std::int64_t elapsed_milliseconds() const;
    // For a resumed game: the time played before; the timer stays paused or running.
    void set_elapsed(std::int64_t milliseconds);

  private:
    Clock clock_;
    bool paused_ = true;
    std::int64_t banked_ = 0;      // time played up to the last pause
    std::int64_t started_at_ = 0;  // the clock when it last resumed
};

// "12:05" for minutes and seconds, "1:02:05" past an hour.
std::string clock_text(std::int64_t milliseconds);

}  // namespace tessarin::game
