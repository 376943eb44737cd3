// Block reads of standard input that wait out EAGAIN.
#include "console/standard_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace tessarin {

namespace {

// Waits until a read of the descriptor would not fail with EAGAIN.
void wait_for_input(int fd) {
    pollfd wanted{.fd = fd, .events = POLLIN, .revents = 0};
    while (poll(&wanted, 1, -1) < 0 && errno == EINTR) {
    }
}

}  // namespace

StandardInput::int_type StandardInput::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    while (!ended_) {
        const ssize_t got = read(STDIN_FILENO, buffer_.data(), buffer_.size());
        if (got > 0) {
            setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
            return traits_type::to_int_type(*gptr());
        }
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            wait_for_input(STDIN_FILENO);
            continue;
        }
        ended_ = true;  // the end, or a read error, which ends the dialogue the same way
    }
    return traits_type::eof();
}

}  // namespace tessarin
