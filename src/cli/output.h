// Standard output for the tools, where every write counts: text is gathered in a buffer and
// written in blocks, and a write that fails (a full disk, a closed device) is reported once as
// "PROGRAM: write error: REASON" on standard error, so the tool can stop and exit 1 instead of
// losing its answers silently.
#pragma once

#include <string>
#include <string_view>

namespace tessarin::cli {

class Progress;

class Output {
  public:
    // Also ignores SIGXFSZ for the process, so that a write past a file-size limit fails with
    // EFBIG and is reported like any other, instead of ending the tool without a word.
    explicit Output(std::string_view program);

    // The pending text; append to it, then call flush_if_full().
    std::string& pending() { return pending_; }
    void flush_if_full();
    // Writes the pending text now: for output that must appear as it is made.
    void flush();
    // Writes the rest and closes standard output, where the last delayed errors show up.
    void close();

    // The progress line to take off the terminal before each write, so the two do not mix
    // there; output going elsewhere leaves it standing.
    void clear_before_writes(Progress* progress);

    // True once a write has failed; the failure has been reported and nothing more is written.
    bool failed() const { return failed_; }

  private:
    void report(int error);

    std::string_view program_;
    std::string pending_;
    Progress* progress_ = nullptr;
    bool failed_ = false;
};

// Writes a whole fixed text, such as --help's, and closes standard output; returns the exit
// status: 0, or 1 when it could not be written.
int print_text(std::string_view program, std::string_view text);

}  // namespace tessarin::cli
