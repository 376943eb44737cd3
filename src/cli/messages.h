// The exit statuses both tools share and the messages that go with them, all on standard error
// and all starting with the program's name.
#pragma once

#include <string>
#include <string_view>

#include "cli/line_reader.h"

namespace tessarin::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFileError = 1;  // an input that could not be read, or a failed write
inline constexpr int kExitUsage = 2;      // a usage error or a malformed puzzle line

// "PROGRAM: PROBLEM" and "Try 'PROGRAM --help'."; returns kExitUsage.
int usage_error(std::string_view program, std::string_view problem);

// "PROGRAM: FILE: REASON" and a newline, for an input that could not be opened or read.
std::string read_error_message(std::string_view program, const LineReader& reader);

// "PROGRAM: FILE:LINE: PROBLEM" and a newline, for a malformed line.
std::string malformed_message(std::string_view program, const LineReader& reader,
                              std::string_view problem);
// The same for a line other than the reader's last, such as the first of a grid.
std::string malformed_message(std::string_view program, std::string_view shown, long long line,
                              std::string_view problem);

// "PROGRAM: no threads could be started: REASON; going on with one" and a newline.
std::string no_threads_message(std::string_view program, int error);

}  // namespace tessarin::cli
