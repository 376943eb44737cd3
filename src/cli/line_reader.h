// Reading an input of the tools line by line in blocks, so that memory stays bounded whatever
// the input: a line longer than any puzzle line can be is handed over cut at kLongestKept
// bytes as soon as that is known, and the rest of it is skipped without being kept.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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
};

}  // namespace tessarin::cli
