// Where tessarin-print writes: a file it creates (or empties), or standard output; every write
// checked, the first failure kept with its reason for the message.
#pragma once

#include <cstddef>
#include <string>

#include "print/render.h"

namespace tessarin::print_tool {

class Destination {
  public:
    // An empty name is standard output.
    explicit Destination(std::string name);
    ~Destination();
    Destination(const Destination&) = delete;
    Destination& operator=(const Destination&) = delete;

    // Opens (creates or empties) the file; false with error() set when it cannot.
    bool open();
    bool write(const unsigned char* data, std::size_t size);
    // Closes the file or standard output, where a delayed write error shows; false on one.
    bool close();

    // The name messages use: the file's, or empty for standard output.
    const std::string& name() const { return name_; }
    // The errno of the failure, 0 while all is well.
    int error() const { return error_; }
    // Whether the failure was in writing (else in opening).
    bool failed_writing() const { return failed_writing_; }

  private:
    std::string name_;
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
