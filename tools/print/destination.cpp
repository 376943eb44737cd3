// Files opened with open(2) and written with write(2), so that every failure has its errno.
#include "destination.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "print_seam.h"

namespace tessarin::print_tool {

namespace {

// What is at the name now: nothing, a file or link to replace, or a folder or a device, FIFO or
// socket, which is written through (a folder then fails as opening it would).
enum class Place { kReplaced, kWrittenThrough };

Place place_of(const std::string& name) {
    struct stat status {};
    if (lstat(name.c_str(), &status) != 0) return Place::kReplaced;
    return S_ISREG(status.st_mode) || S_ISLNK(status.st_mode) ? Place::kReplaced
                                                              : Place::kWrittenThrough;
}

// A file the user could not open for writing is one the user protected: it is not replaced,
// exactly as opening it for writing would have failed. Root may write anything.
bool may_replace(const std::string& name) {
    return faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) == 0 ||
           errno == ENOENT;
}

}  // namespace

Destination::Destination(std::string name, StagedFiles& staged)
    : name_(std::move(name)), staged_(staged) {}

Destination::~Destination() {
    // A staged file left open belongs to the staged files, which remove it.
    if (fd_ >= 0 && fd_ != STDOUT_FILENO && !staging_) ::close(fd_);
}

bool Destination::open() {
    if (name_.empty()) {
        fd_ = STDOUT_FILENO;
        return true;
    }
    if (place_of(name_) == Place::kWrittenThrough) {
        fd_ = ::open(name_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    } else if (!may_replace(name_)) {
        errno = EACCES;
    } else {
        fd_ = staged_.open(name_);
        staging_ = fd_ >= 0;
    }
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
    if (staging_) print_tool::seam::bytes_written();
    return true;
}

bool Destination::close() {
    if (fd_ < 0) return error_ == 0;
    const int fd = std::exchange(fd_, -1);
    if (staging_) {
        staging_ = false;
        // A file that failed is not finished: the staged files remove it.
        if (error_ == 0 && !staged_.finish(fd)) {
            error_ = errno;
            failed_writing_ = true;
        }
        return error_ == 0;
    }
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
