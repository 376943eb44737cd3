// Drawing the progress line with a carriage return, and erasing it to the end of the line.
#include "cli/progress.h"

#include <unistd.h>

#include <cstdio>

namespace tessarin::cli {

namespace {

constexpr auto kQuietFor = std::chrono::seconds(1);
constexpr auto kRedrawEvery = std::chrono::milliseconds(200);
constexpr std::string_view kEraseLine = "\r\x1b[K";

}  // namespace

Progress::Progress(std::string_view program, std::string_view unit, long long total)
    : program_(program),
      unit_(unit),
      total_(total),
      enabled_(::isatty(STDERR_FILENO) == 1),
      start_(Clock::now()),
      next_draw_(start_ + kQuietFor) {}

void Progress::redraw_when_due(long long done) {
    const Clock::time_point now = Clock::now();
    if (now < next_draw_) return;
    next_draw_ = now + kRedrawEvery;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0.0;
    char total[32] = "";
    if (total_ > 0) std::snprintf(total, sizeof total, " of %lld", total_);
    std::fprintf(stderr, "%.*s%.*s: %lld%s %.*s, %.0f/s", static_cast<int>(kEraseLine.size()),
                 kEraseLine.data(), static_cast<int>(program_.size()), program_.data(), done, total,
                 static_cast<int>(unit_.size()), unit_.data(), rate);
    std::fflush(stderr);
    shown_ = true;
}

void Progress::clear() {
    if (!shown_) return;
    std::fputs(kEraseLine.data(), stderr);
    std::fflush(stderr);
    shown_ = false;
    // Taken off for output or a message in between: back at the next update, not a redraw
    // interval later, so that the line does not flicker.
    next_draw_ = Clock::now();
}

}  // namespace tessarin::cli
