// The console: the one input layer every read of the dialogue goes through, and the writes.
//
// Input is text: a carriage return directly followed by a newline arrives as that newline
// alone. A token read skips white space and takes characters up to the next white space,
// leaving it unread; a line read takes everything up to the next newline and consumes it.
// Every read first flushes the output, so a prompt is on screen before the program waits.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

namespace tessarin {

// The two streams of one dialogue: the process's own for the programs, any others for tests.
struct Console {
    std::istream& in;
    std::ostream& out;
};

// False at the end of input, when no token is left.
bool read_token(Console& console, std::string& token);

// False at the end of input, when neither a character nor a newline is left. A last line with
// no newline after it is a line read that succeeded.
bool read_line(Console& console, std::string& line);

// Discards exactly one character, whatever it is (a CR LF pair counts as one). False when there
// is none.
bool discard_char(Console& console);

// Writes a fixed text and flushes it.
void say(Console& console, std::string_view text);

// A newline followed by a flush.
void line_end(Console& console);

}  // namespace tessarin
