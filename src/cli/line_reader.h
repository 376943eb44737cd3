// Reading an input of the tools line by line in blocks, so that memory stays bounded whatever
// the input: a line longer than any puzzle line can be is handed over cut at kLongestKept
// bytes as soon as that is known, and the rest of it is skipped without being kept.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace tessarin::cli {

inline constexpr std::size_t kLongestKept = 4096;

// An input named on the command line: a file, or standard input for "-".
class LineReader {
  public:
    // Opens the input; on failure error() holds the reason.
    explicit LineReader(const std::string& name);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The name messages use: the file name, or <stdin>.
    const std::string& shown() const { return shown_; }

    // The next line without its newline, and its number from 1. False at the end of the input
    // or on a read error (error() is then non-zero).
    bool next(std::string_view& line);
    long long number() const { return number_; }
    // Whether the last line was cut at kLongestKept bytes.
    bool cut() const { return cut_; }
    // The errno of a failed open or read, 0 while all is well.
    int error() const { return error_; }

    // Called while a read would have to wait for more input (a pipe or a terminal with nothing
    // in it yet), so that a tool can write what it has meanwhile: answers then keep up with
    // input that comes slowly. The hook returns true while it still has work under way; it is
    // then called again every millisecond until input arrives or it returns false, when the
    // read waits. A file never waits.
    void while_waiting(std::function<bool()> hook) { while_waiting_ = std::move(hook); }

  private:
    bool fill();

    std::string shown_;
    int fd_ = -1;
    bool owned_ = false;
    int error_ = 0;
    bool ended_ = false;
    bool skipping_ = false;  // in the rest of a cut line
    bool cut_ = false;
    long long number_ = 0;
    std::string buffer_;
    std::size_t begin_ = 0;  // first byte of buffer_ not handed out yet
    std::string line_;       // a line that spans two blocks
    std::function<bool()> while_waiting_;
};

}  // namespace tessarin::cli
