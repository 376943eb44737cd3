// The option parser: long options first, then clusters of single letters.
#include "cli/options.h"

#include <algorithm>

namespace tessarin::cli {

namespace {

// Sorts the words of a command line into options and operands by a table of rules. parse_arguments
// walks the words once, left to right, and looks each name up here or in find_letter; an option is
// stored under its rule's long name however it was written, so callers compare one name. The first
// bad word ends the walk, and arguments keeps what came before it.
const OptionRule* find_long(std::span<const OptionRule> rules, std::string_view name) {
    const auto found = std::find_if(rules.begin(), rules.end(),
                                    [&](const OptionRule& s) { return s.name == name; });
    return found == rules.end() ? nullptr : &*found;
}

const OptionRule* find_letter(std::span<const OptionRule> rules, char letter) {
    const auto found = std::find_if(rules.begin(), rules.end(),
                                    [&](const OptionRule& s) { return s.letter == letter; });
    return found == rules.end() ? nullptr : &*found;
}

}  // namespace

std::optional<std::string> parse_arguments(std::span<const OptionRule> rules,
                                           std::span<const char* const> words,
                                           Arguments& arguments) {
    bool options_ended = false;
    for (std::size_t index = 0; index < words.size(); ++index) {
        const std::string_view word = words[index];
        // A lone "-" needs its own test: it starts with '-' too, and the letter loop below would
        // drop it without a word.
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
            // Only the first '=' divides, so --name=a=b has the value "a=b"; without one, substr
            // up to npos takes the whole body as the name.
            const std::size_t equals = body.find('=');
            const std::string_view name = body.substr(0, equals);
            const OptionRule* rule = find_long(rules, name);
            if (rule == nullptr) return "unknown option '--" + std::string(name) + "'";
            if (equals != std::string_view::npos && rule->value_after_equals) {
                // An optional value may be left out together with its '=', but --name= is an
                // error. A rule with takes_value alone accepts that and stores an empty value.
                if (equals + 1 == body.size())
                    return "option '--" + std::string(name) + "' needs a value after '='";
                arguments.options.push_back({rule->name, std::string(body.substr(equals + 1))});
            } else if (equals != std::string_view::npos) {
                if (!rule->takes_value)
                    return "option '--" + std::string(name) + "' takes no value";
                arguments.options.push_back({rule->name, std::string(body.substr(equals + 1))});
            } else if (rule->takes_value) {
                if (index + 1 == words.size())
                    return "option '--" + std::string(name) + "' needs a value";
                // The next word is the value whatever it looks like, even "--"; stepping index
                // here keeps the loop from reading it again as a word of its own.
                arguments.options.push_back({rule->name, words[++index]});
            } else {
                arguments.options.push_back({rule->name, {}});
            }
            continue;
        }
        // A cluster such as -h, or a letter taking the rest of the word or the next word.
        for (std::size_t at = 1; at < word.size(); ++at) {
            const OptionRule* rule = find_letter(rules, word[at]);
            if (rule == nullptr) return "unknown option '-" + std::string(1, word[at]) + "'";
            if (!rule->takes_value) {
                arguments.options.push_back({rule->name, {}});
                continue;
            }
            // If v is a flag and j takes a value, -vj8 gives v and then j with "8", as does -vj 8.
            // The value uses up the rest of the word, hence the break after it.
            if (at + 1 < word.size()) {
                arguments.options.push_back({rule->name, std::string(word.substr(at + 1))});
            } else if (index + 1 < words.size()) {
                arguments.options.push_back({rule->name, words[++index]});
            } else {
                return "option '-" + std::string(1, word[at]) + "' needs a value";
            }
            break;
        }
    }
    return std::nullopt;
}

}  // namespace tessarin::cli
