// The console: the one input layer every read of the dialogue goes through, and the writes.
//
// Input is text: a carriage return directly followed by a newline arrives as that newline
// alone. A token read skips white space and takes characters up to the next white space,
// leaving it unread; a line read takes everything up to the next newline and consumes it.
// Every read first flushes the output, so a prompt is on screen before the program waits; once
// the output cannot be written, every read finds the end of input.
//
// Input may be endless (a file of zeros, a pasted gigabyte): a read keeps only the first
// characters that its caller can use and discards the rest as it arrives, so memory stays
// small whatever comes in.
#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

namespace tessarin {

// The two streams of one dialogue: the process's own for the programs, any others for tests.
struct Console {
    std::istream& in;
    std::ostream& out;
    // The errno of the first failed write of out; from then on every read finds the end.
    int write_error = 0;
};

// The most of a token that a read keeps. Every token the dialogue acts on is one character
// long, and a second character is enough to tell such a token from any longer one: a longer
// token means the same to the dialogue whatever its length.
inline constexpr std::size_t kKeptTokenBytes = 2;

// False at the end of input, when no token is left. The token's first kKeptTokenBytes
// characters are kept; the rest of it is read and dropped.
bool read_token(Console& console, std::string& token);

// False at the end of input, when neither a character nor a newline is left. A last line with
// no newline after it is a line read that succeeded. At most kept_bytes characters of the line
// are kept; the rest of it, up to and including its newline, is read and dropped.
bool read_line(Console& console, std::string& line, std::size_t kept_bytes);

// Discards exactly one character, whatever it is (a CR LF pair counts as one). False when there
// is none.
bool discard_char(Console& console);

// Writes a fixed text and flushes it.
void say(Console& console, std::string_view text);

// A newline followed by a flush.
void line_end(Console& console);

}  // namespace tessarin
