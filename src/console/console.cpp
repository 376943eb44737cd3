// The console input layer: character reads with CR LF folded into LF, and the three reads
// built on them.
#include "console/console.h"

#include <streambuf>

namespace tessarin {

namespace {

using Traits = std::char_traits<char>;

bool is_white_space(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The next character without taking it. A carriage return is reported as itself: every caller
// that peeks treats it as white space, exactly like the newline it may stand for.
int peek_char(std::streambuf& input) {
    return input.sgetc();
}

// Takes the next character, folding a carriage return directly followed by a newline into
// that newline.
int take_char(std::streambuf& input) {
    const int c = input.sbumpc();
    if (c == '\r' && input.sgetc() == '\n') return input.sbumpc();
    return c;
}

std::streambuf& input_of(Console& console) {
    console.out.flush();
    return *console.in.rdbuf();
}

}  // namespace

bool read_token(Console& console, std::string& token) {
    std::streambuf& input = input_of(console);
    token.clear();
    int c = peek_char(input);
    while (c != Traits::eof() && is_white_space(c)) {
        input.sbumpc();
        c = peek_char(input);
    }
    while (c != Traits::eof() && !is_white_space(c)) {
        if (token.size() < kKeptTokenBytes) token.push_back(Traits::to_char_type(c));
        input.sbumpc();
        c = peek_char(input);
    }
    return !token.empty();
}

bool read_line(Console& console, std::string& line, std::size_t kept_bytes) {
    std::streambuf& input = input_of(console);
    line.clear();
    int c = take_char(input);
    if (c == Traits::eof()) return false;
    while (c != Traits::eof() && c != '\n') {
        if (line.size() < kept_bytes) line.push_back(Traits::to_char_type(c));
        c = take_char(input);
    }
    return true;
}

bool discard_char(Console& console) {
    return take_char(input_of(console)) != Traits::eof();
}

void say(Console& console, std::string_view text) {
    console.out << text << std::flush;
}

void line_end(Console& console) {
    console.out << '\n' << std::flush;
}

}  // namespace tessarin
