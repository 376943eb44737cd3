// The progress line of a long run: shown on standard error only when it is a terminal and the
// run has gone on for about a second, redrawn a few times a second in place, and cleared at
// the end, so that short runs, pipes and log files never see it.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace tessarin::cli {

class Progress {
  public:
    // total is the count of items the run will make, or 0 when it is not known.
    Progress(std::string_view program, std::string_view unit, long long total);
    ~Progress() { clear(); }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // Called after each item with the count done so far; costs nothing off a terminal.
    void update(long long done) {
        if (enabled_) redraw_when_due(done);
    }
    // Takes the line off the screen, if it is shown; the next update draws it again.
    void clear();

  private:
    void redraw_when_due(long long done);

    using Clock = std::chrono::steady_clock;
    std::string_view program_;
    std::string_view unit_;
    long long total_;
    bool enabled_;
    bool shown_ = false;
    Clock::time_point start_;
    Clock::time_point next_draw_;
};

}  // namespace tessarin::cli
