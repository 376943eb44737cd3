// The games' standard input as a stream buffer over the descriptor itself, so that input a
// parent left non-blocking is waited for (poll) instead of ending the dialogue at once, and the
// end of input, once met, stays the end (a terminal's Ctrl-D is not read past).
#pragma once

#include <array>
#include <streambuf>

namespace tessarin {

class StandardInput : public std::streambuf {
  protected:
    int_type underflow() override;

  private:
    std::array<char, 4096> buffer_{};
    bool ended_ = false;
};

}  // namespace tessarin
