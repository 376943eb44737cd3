// The option parser: long options first, then clusters of single letters.
#include "cli/options.h"

#include <algorithm>

namespace tessarin::cli {

namespace {

const OptionSpec* find_long(std::span<const OptionSpec> specs, std::string_view name) {
    const auto found = std::find_if(specs.begin(), specs.end(),
                                    [&](const OptionSpec& s) { return s.name == name; });
    return found == specs.end() ? nullptr : &*found;
}

const OptionSpec* find_letter(std::span<const OptionSpec> specs, char letter) {
    const auto found = std::find_if(specs.begin(), specs.end(),
                                    [&](const OptionSpec& s) { return s.letter == letter; });
    return found == specs.end() ? nullptr : &*found;
}

}  // namespace

std::optional<std::string> parse_arguments(std::span<const OptionSpec> specs,
                                           std::span<const char* const> words,
                                           Arguments& arguments) {
    bool options_ended = false;
    for (std::size_t index = 0; index < words.size(); ++index) {
        const std::string_view word = words[index];
        if (options_ended || word == "-" || !word.starts_with('-')) {
            arguments.operands.emplace_back(word);
            continue;
        }
        if (word == "--") {
            options_ended = true;
            continue;
        }
        if (word.starts_with("--")) {
            const std::string_view body = word.substr(2);
            const std::size_t equals = body.find('=');
            const std::string_view name = body.substr(0, equals);
            const OptionSpec* spec = find_long(specs, name);
            if (spec == nullptr) return "unknown option '--" + std::string(name) + "'";
            if (equals != std::string_view::npos) {
                if (!spec->takes_value)
                    return "option '--" + std::string(name) + "' takes no value";
                arguments.options.push_back({spec->name, std::string(body.substr(equals + 1))});
            } else if (spec->takes_value) {
                if (index + 1 == words.size())
                    return "option '--" + std::string(name) + "' needs a value";
                arguments.options.push_back({spec->name, words[++index]});
            } else {
                arguments.options.push_back({spec->name, {}});
            }
            continue;
        }
        // A cluster such as -h, or a letter taking the rest of the word or the next word.
        for (std::size_t at = 1; at < word.size(); ++at) {
            const OptionSpec* spec = find_letter(specs, word[at]);
            if (spec == nullptr) return "unknown option '-" + std::string(1, word[at]) + "'";
            if (!spec->takes_value) {
                arguments.options.push_back({spec->name, {}});
                continue;
            }
            if (at + 1 < word.size()) {
                arguments.options.push_back({spec->name, std::string(word.substr(at + 1))});
            } else if (index + 1 < words.size()) {
                arguments.options.push_back({spec->name, words[++index]});
            } else {
                return "option '-" + std::string(1, word[at]) + "' needs a value";
            }
            break;
        }
    }
    return std::nullopt;
}

}  // namespace tessarin::cli
