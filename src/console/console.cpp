// The console input layer: character reads with CR LF folded into LF, and the three reads
// built on them.
#include "console/console.h"

#include <cerrno>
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

// The input, once the output is flushed; none when the output can no longer be written (a
// full device, a closed descriptor): a dialogue whose prompts nobody can see ends there, as at
// the end of its input, and the error is kept for the program's exit.
std::streambuf* input_of(Console& console) {
    console.out.flush();
    if (!console.out) {
        if (console.write_error == 0) console.write_error = errno != 0 ? errno : EIO;
        return nullptr;
    }
    return console.in.rdbuf();
}

}  // namespace

bool read_token(Console& console, std::string& token) {
    token.clear();
    std::streambuf* const source = input_of(console);
    if (source == nullptr) return false;
    std::streambuf& input = *source;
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
    line.clear();
    std::streambuf* const source = input_of(console);
    if (source == nullptr) return false;
    std::streambuf& input = *source;
    int c = take_char(input);
    if (c == Traits::eof()) return false;
    while (c != Traits::eof() && c != '\n') {
        if (line.size() < kept_bytes) line.push_back(Traits::to_char_type(c));
        c = take_char(input);
    }
    return true;
}

bool discard_char(Console& console) {
    std::streambuf* const input = input_of(console);
    return input != nullptr && take_char(*input) != Traits::eof();
}

void say(Console& console, std::string_view text) {
    console.out << text << std::flush;
}

void line_end(Console& console) {
    console.out << '\n' << std::flush;
}

}  // namespace tessarin
