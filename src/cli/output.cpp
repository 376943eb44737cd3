// Writing standard output in blocks with every result checked.
#include "cli/output.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "cli/progress.h"

namespace tessarin::cli {

namespace {

// Gathers output in pending_ and sends it with write, so that a failure is noticed and reported,
// once. flush_if_full passes on to flush when a block has gathered, and close flushes what is
// left. After a failure failed_ stays set and later output is dropped, so failed() gives the final
// word only after close.
constexpr std::size_t kBlock = 1 << 16;  // output gathered before each write

}  // namespace

Output::Output(std::string_view program) : program_(program) {
    // By default this signal ends the process when a file outgrows its size limit; ignored, it
    // lets write fail with EFBIG, which is reported like other errors.
    std::signal(SIGXFSZ, SIG_IGN);
}

void Output::report(int error) {
    failed_ = true;
    pending_.clear();
    std::fprintf(stderr, "%.*s: write error: %s\n", static_cast<int>(program_.size()),
                 program_.data(), std::strerror(error));
}

void Output::clear_before_writes(Progress* progress) {
    progress_ = ::isatty(STDOUT_FILENO) == 1 ? progress : nullptr;
}

void Output::flush_if_full() {
    if (pending_.size() >= kBlock) flush();
}

void Output::flush() {
    if (failed_) {
        pending_.clear();
        return;
    }
    if (pending_.empty()) return;
    if (progress_ != nullptr) progress_->clear();
    std::size_t written = 0;
    while (written < pending_.size()) {
        const ssize_t sent =
            ::write(STDOUT_FILENO, pending_.data() + written, pending_.size() - written);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) {
            // A return of 0 sets no errno, so EIO stands in for it.
            report(sent < 0 ? errno : EIO);
            return;
        }
        written += static_cast<std::size_t>(sent);
    }
    pending_.clear();
}

void Output::close() {
    flush();
    // Nothing goes through the C library's stdout, but a stray write there must not be lost.
    if (std::fflush(stdout) != 0 && !failed_) report(errno);
    // Some errors show only on closing. EBADF means the descriptor was closed already, which
    // matters only if there was output, and then write has failed.
    if (::close(STDOUT_FILENO) != 0 && !failed_ && errno != EBADF) report(errno);
}

int print_text(std::string_view program, std::string_view text) {
    Output output{program};
    output.pending() += text;
    output.close();
    return output.failed() ? 1 : 0;
}

}  // namespace tessarin::cli
