// Where tessarin-print writes: a file of the book, written into a temporary of the run's staged
// files and renamed into place with the others; or standard output, or a device or FIFO named
// for the output, written straight through; every write checked, the first failure kept with
// its reason for the message.
#pragma once

#include <cstddef>
#include <string>

#include "print/render.h"
#include "staged_files.h"

namespace tessarin::print_tool {

class Destination {
  public:
    // An empty name is standard output. A file goes into the staged files.
    Destination(std::string name, StagedFiles& staged);
    ~Destination();
    Destination(const Destination&) = delete;
    Destination& operator=(const Destination&) = delete;

    // Opens the temporary of the file, or the device or standard output; false with error()
    // set when it cannot.
    bool open();
    bool write(const unsigned char* data, std::size_t size);
    // Flushes the file to disk and closes it, or closes standard output, where a delayed write
    // error shows; false on one. The file is not yet in place: see StagedFiles::commit.
    bool close();

    // The name messages use: the file's, or empty for standard output.
    const std::string& name() const { return name_; }
    // The errno of the failure, 0 while all is well.
    int error() const { return error_; }
    // Whether the failure was in writing (else in opening).
    bool failed_writing() const { return failed_writing_; }

  private:
    std::string name_;
    StagedFiles& staged_;
    bool staging_ = false;
    int fd_ = -1;
    int error_ = 0;
    bool failed_writing_ = false;
};

// The file of one page of several in SVG or PNG: "book-3.svg" for "book.svg", "book" or
// "book.svg" asked with the format; the name's own ending stays when it is another ("a.b-3.svg").
std::string page_file_name(const std::string& output, int page, print::Format format);

// ".pdf", ".svg" or ".png".
std::string ending_of(print::Format format);

}  // namespace tessarin::print_tool
