// One-character tokens convert; every other length gives -1.
#include <gtest/gtest.h>

#include <string>

#include "console/str2dig.h"

namespace tessarin {
namespace {

// Runs str2dig over a table of tokens, naming the token on each mismatch.
TEST(Str2dig, Table) {
    const struct {
        std::string token;
        // The character's code minus 48: X is 88, giving 40; \x80 counts as -128, giving -176; /
        // gives -1, just like a wrong length.
        int expected;
    } cases[] = {
        {"0", 0},      {"1", 1},   {"9", 9},   {"X", 40},      {"x", 72},
        {"S", 35},     {"s", 67},  {"/", -1},  {"!", -15},     {"", -1},
        {"10", -1},    {"xx", -1}, {"01", -1}, {"\x80", -176}, {std::string(1, '\0'), -48},
        {"\xff", -49},
    };
    for (const auto& c : cases) EXPECT_EQ(str2dig(c.token), c.expected) << "token: " << c.token;
}

}  // namespace
}  // namespace tessarin
