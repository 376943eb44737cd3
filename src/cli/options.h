// The command-line option parser both tools share, so that they follow one set of conventions:
// --name=value and --name value, single-letter flags, "--" ending the options, and "-" or any
// word not starting with "-" taken as an operand wherever it stands.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessarin::cli {

struct OptionRule {
    std::string_view name;  // the long name, without its "--"
    char letter = 0;        // the single-letter form, 0 for none
    bool takes_value = false;
    // The value is optional and given only as --name=value: a bare --name takes none, and the
    // next word stays a word of its own.
    bool value_after_equals = false;
};

struct GivenOption {
    std::string_view name;  // the long name of the rule that matched
    std::string value;      // empty for an option that takes none
};

struct Arguments {
    std::vector<GivenOption> options;  // in the order given
    std::vector<std::string> operands;
};

// Splits the arguments after the program name; on a bad one returns the one-line problem
// (an unknown option, a missing value, a value given to a flag).
std::optional<std::string> parse_arguments(std::span<const OptionRule> rules,
                                           std::span<const char* const> words,
                                           Arguments& arguments);

}  // namespace tessarin::cli
