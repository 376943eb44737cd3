// Block reads with the line cut where it grows too long.
#include "cli/line_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace tessarin::cli {

namespace {

constexpr std::size_t kBlock = 1 << 16;

constexpr int kRecheckMilliseconds = 1;

// Whether a read would return at once (data, the end or an error is there), waiting for that
// up to the time given (-1: as long as it takes).
bool ready(int fd, int milliseconds) {
    pollfd wanted{.fd = fd, .events = POLLIN, .revents = 0};
    int got = 0;
    do {
        got = ::poll(&wanted, 1, milliseconds);
    } while (got < 0 && errno == EINTR);
    return got != 0;
}

}  // namespace

LineReader::LineReader(const std::string& name) {
    if (name == "-") {
        shown_ = "<stdin>";
        fd_ = STDIN_FILENO;
        return;
    }
    shown_ = name;
    fd_ = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        error_ = errno;
        ended_ = true;
        return;
    }
    owned_ = true;
}

LineReader::~LineReader() {
    if (owned_) ::close(fd_);
}

// Reads the next block into the buffer; false at the end or on an error.
bool LineReader::fill() {
    if (ended_) return false;
    if (while_waiting_) {
        while (!ready(fd_, 0) && while_waiting_() && !ready(fd_, kRecheckMilliseconds)) {
        }
    }
    buffer_.resize(kBlock);
    for (;;) {
        const ssize_t got = ::read(fd_, buffer_.data(), kBlock);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Input a parent left non-blocking: nothing yet is no error, so wait as a blocking
            // read would.
            ready(fd_, -1);
            continue;
        }
        if (got <= 0) {
            if (got < 0) error_ = errno;
            ended_ = true;
            buffer_.clear();
            begin_ = 0;
            return false;
        }
        buffer_.resize(static_cast<std::size_t>(got));
        begin_ = 0;
        return true;
    }
}

bool LineReader::next(std::string_view& line) {
    line_.clear();
    cut_ = false;
    for (;;) {
        if (begin_ == buffer_.size() && !fill()) {
            // The last line may end without a newline; a cut line's rest is no new line.
            if (error_ != 0 || skipping_ || line_.empty()) return false;
            ++number_;
            line = line_;
            return true;
        }
        const std::string_view rest = std::string_view(buffer_).substr(begin_);
        const std::size_t newline = rest.find('\n');
        const std::string_view piece = rest.substr(0, newline);
        begin_ += newline == std::string_view::npos ? rest.size() : newline + 1;
        if (skipping_) {
            if (newline != std::string_view::npos) skipping_ = false;
            continue;
        }
        if (line_.size() + piece.size() > kLongestKept) {
            line_.append(piece.substr(0, kLongestKept - line_.size()));
            skipping_ = newline == std::string_view::npos;
            cut_ = true;
            ++number_;
            line = line_;
            return true;
        }
        if (newline == std::string_view::npos) {
            line_.append(piece);
            continue;
        }
        ++number_;
        if (line_.empty()) {
            line = piece;  // the common case: the line lies whole inside the block
        } else {
            line_.append(piece);
            line = line_;
        }
        return true;
    }
}

}  // namespace tessarin::cli
