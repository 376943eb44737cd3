// Files opened with open(2) and written with write(2), so that every failure has its errno.
#include "destination.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace tessarin::print_tool {

Destination::Destination(std::string name) : name_(std::move(name)) {}

Destination::~Destination() {
    if (fd_ >= 0 && fd_ != STDOUT_FILENO) ::close(fd_);
}

bool Destination::open() {
    if (name_.empty()) {
        fd_ = STDOUT_FILENO;
        return true;
    }
    constexpr mode_t kEveryoneReadsAndWrites = 0666;  // less the umask
    fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kEveryoneReadsAndWrites);
    if (fd_ < 0) {
        error_ = errno;
        return false;
    }
    return true;
}

bool Destination::write(const unsigned char* data, std::size_t size) {
    if (error_ != 0) return false;
    std::size_t written = 0;
    while (written < size) {
        const ssize_t sent = ::write(fd_, data + written, size - written);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) {
            error_ = sent < 0 ? errno : EIO;
            failed_writing_ = true;
            return false;
        }
        written += static_cast<std::size_t>(sent);
    }
    return true;
}

bool Destination::close() {
    if (fd_ < 0) return error_ == 0;
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0 && error_ == 0 && errno != EBADF) {
        error_ = errno;
        failed_writing_ = true;
    }
    return error_ == 0;
}

std::string ending_of(print::Format format) {
    switch (format) {
        case print::Format::kSvg:
            return ".svg";
        case print::Format::kPng:
            return ".png";
        case print::Format::kPdf:
            break;
    }
    return ".pdf";
}

std::string page_file_name(const std::string& output, int page, print::Format format) {
    const std::string ending = ending_of(format);
    std::string stem = output;
    if (stem.size() > ending.size() && stem.ends_with(ending))
        stem.resize(stem.size() - ending.size());
    return stem + "-" + std::to_string(page) + ending;
}

}  // namespace tessarin::print_tool
