// The check of --title's text, which cairo draws only when it is well-formed UTF-8: every
// ill-formed sequence and every control character is refused, every well-formed character
// taken.
#include <gtest/gtest.h>

#include <string>

#include "utf8.h"

namespace tessarin::print_tool {
namespace {

TEST(TitleText, TakesWellFormedUtf8AndRefusesTheRest) {
    struct Case {
        std::string text;
        bool taken;
    };
    const Case cases[] = {
        {"", true},
        {"Winter puzzles 2026", true},
        {"caf\xc3\xa9", true},        // U+00E9
        {"\xe2\x9d\x84 snow", true},  // U+2744
        {"\xf0\x9f\x8e\x84", true},   // U+1F384
        {"\xf4\x8f\xbf\xbf", true},   // U+10FFFF, the last code point
        {"\xed\x9f\xbf", true},       // U+D7FF, just below the surrogates
        {"tab\there", false},         // a control character
        {"line\n", false},
        {"del\x7f", false},
        {"\xc2\x85", false},  // U+0085, a C1 control
        {"\xff", false},      // never in UTF-8
        {"\x80", false},      // a continuation byte alone
        {"\xc3", false},      // cut short
        {"\xe2\x9d", false},
        {"\xc0\xaf", false},          // overlong "/"
        {"\xe0\x80\xaf", false},      // overlong "/"
        {"\xf0\x80\x80\xaf", false},  // overlong "/"
        {"\xed\xa0\x80", false},      // U+D800, a surrogate
        {"\xf4\x90\x80\x80", false},  // past U+10FFFF
        {"\xf5\x80\x80\x80", false},
        {"\xe2\x28\xa1", false},  // a bad second byte
        {"\xe2\x82\x28", false},  // a bad third byte
        {std::string("nul\0byte", 8), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_utf8_text(c.text), c.taken) << testing::PrintToString(c.text);
    }
}

}  // namespace
}  // namespace tessarin::print_tool
