// Writing the levels paragraph: the help phrases of each level's rows joined into a list, the
// levels one after another, then the words wrapped to the width.
#include "rater/ladder_help.h"

#include <sstream>
#include <string_view>
#include <vector>

#include "rater/ladder_table.h"
#include "rater/word_list.h"

namespace tessarin::rater {

namespace {

std::string wrapped(const std::string& text, std::size_t width) {
    std::istringstream words{text};
    std::string word;
    std::string out;
    std::size_t line_length = 0;
    while (words >> word) {
        if (line_length > 0 && line_length + 1 + word.size() > width) {
            out += '\n';
            line_length = 0;
        } else if (line_length > 0) {
            out += ' ';
            ++line_length;
        }
        out += word;
        line_length += word.size();
    }
    return out + '\n';
}

}  // namespace

std::string levels_help(std::size_t width) {
    std::string text = "Levels:";
    bool first = true;
    for (int number = 0; number < static_cast<int>(Level::kUnrated); ++number) {
        const auto level = static_cast<Level>(number);
        std::vector<std::string_view> phrases;
        for (const Rung& rung : kLadder) {
            if (rung.level == level && !rung.help.empty()) phrases.push_back(rung.help);
        }
        if (phrases.empty()) continue;
        text += first ? " " : "; ";
        text += level_name(level);
        text += first ? " needs " : " also ";
        text += listed(phrases);
        if (first) text += " only";
        first = false;
    }
    return wrapped(text + ".", width);
}

}  // namespace tessarin::rater
