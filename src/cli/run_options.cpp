// The shared options of the puzzle-answering tools.
#include "cli/run_options.h"

namespace tessarin::cli {

// An option that is not one of these two also returns nullopt, so the result alone does not tell
// whether it was taken. A bad --format value leaves the format as it was.
std::optional<std::string> take_run_option(const GivenOption& given, RunSettings& settings) {
    if (given.name == kKeepGoingRule.name) settings.keep_going = true;
    if (given.name == kFormatRule.name) {
        if (given.value == "text") {
            settings.format = Format::kText;
        } else if (given.value == "json") {
            settings.format = Format::kJson;
        } else {
            return "--format needs text or json, not '" + given.value + "'";
        }
    }
    return std::nullopt;
}

}  // namespace tessarin::cli
