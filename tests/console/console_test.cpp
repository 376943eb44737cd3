// The console input layer: token, line and one-character reads, CR LF folding, end of input.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"

namespace tessarin {
namespace {

// Runs a script of reads over the input and records each result as text: "T:<token>",
// "L:<line>", "D" for a discard, or "EOF" when the read met the end of input. Line reads keep
// at most line_kept characters.
std::vector<std::string> reads(const std::string& input, const std::string& script,
                               std::size_t line_kept = 1000) {
    std::istringstream in(input);
    std::ostringstream out;
    Console console{in, out};
    std::vector<std::string> results;
    std::string text;
    for (const char step : script) {
        bool ok = false;
        std::string result;
        if (step == 't') {
            ok = read_token(console, text);
            result = "T:" + text;
        } else if (step == 'l') {
            ok = read_line(console, text, line_kept);
            result = "L:" + text;
        } else {
            ok = discard_char(console);
            result = "D";
        }
        results.push_back(ok ? result : "EOF");
    }
    return results;
}

using Reads = std::vector<std::string>;

TEST(Console, ReadsTable) {
    struct Case {
        const char* name;
        std::string input;
        std::string script;
        Reads expected;
        std::size_t line_kept = 1000;
    };
    const Case cases[] = {
        {"token skips all white space", " \t\v\f\r\n 12  rest\n", "tl", {"T:12", "L:  rest"}},
        {"token leaves its line end", "1\n", "tdt", {"T:1", "D", "EOF"}},
        {"token at end of input", "  \n\t ", "t", {"EOF"}},
        {"token without a line end", "3", "tt", {"T:3", "EOF"}},
        {"discard takes a space", "1 5\n\n", "tdll", {"T:1", "D", "L:5", "L:"}},
        {"CR LF is one line end",
         "1\r\nab\r\n\r\nc\r\n",
         "tdlll",
         {"T:1", "D", "L:ab", "L:", "L:c"}},
        {"lone CR stays a character", "a\rb\n", "l", {"L:a\rb"}},
        {"CR ends a token", "7\r\n8", "tdt", {"T:7", "D", "T:8"}},
        {"last line without newline", "ab", "ll", {"L:ab", "EOF"}},
        {"empty line then end", "\n", "ll", {"L:", "EOF"}},
        {"discard at end of input", "", "d", {"EOF"}},
        // Only the start of a long token or line is kept; the rest is read and dropped, and the
        // next read starts after it.
        {"long token keeps two characters", std::string(5000, 'z') + " 5\n", "tt", {"T:zz", "T:5"}},
        {"short token kept whole", "7 x\n", "tt", {"T:7", "T:x"}},
        {"long line keeps its start", "abcdefghij\nxy\n", "ll", {"L:abc", "L:xy"}, 3},
        {"dropped part holds CR LF", "abcdef\r\nxy", "ll", {"L:ab", "L:xy"}, 2},
        {"line of exactly the kept length", "abc\nd\n", "ll", {"L:abc", "L:d"}, 3},
        {"nothing kept still reads the line", "abc\nd", "lll", {"L:", "L:", "EOF"}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reads(c.input, c.script, c.line_kept), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace tessarin
