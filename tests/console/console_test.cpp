// The console input layer: token, line and one-character reads, CR LF folding, end of input.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"

namespace tessarin {
namespace {

// Runs a script of reads over the input and records each result as text: "T:<token>",
// "L:<line>", "D" for a discard, or "EOF" when the read met the end of input.
std::vector<std::string> reads(const std::string& input, const std::string& script) {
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
            ok = read_line(console, text);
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
    };
    const Case cases[] = {
        {"token skips all white space", " \t\v\f\r\n 12x  rest\n", "tl", {"T:12x", "L:  rest"}},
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
        {"long token", std::string(5000, 'z') + "\n", "t", {"T:" + std::string(5000, 'z')}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reads(c.input, c.script), c.expected) << c.name;
    }
}

TEST(Console, ReadsFlushPendingOutputFirst) {
    // A prompt without a line end must reach the screen before the program waits.
    std::istringstream in("1\n");
    std::stringbuf sink;
    std::ostream out(&sink);
    Console console{in, out};
    say(console, "Choice:");
    EXPECT_EQ(sink.str(), "Choice:");
    std::string token;
    EXPECT_TRUE(read_token(console, token));
    EXPECT_EQ(token, "1");
}

}  // namespace
}  // namespace tessarin
