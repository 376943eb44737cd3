// Whole numbers by std::from_chars, which takes no sign, space or base prefix unless asked.
#include "cli/numbers.h"

#include <charconv>

namespace tessarin::cli {

namespace {

// Turns the text of an option into a number, or into nothing when any part of it does not fit.
// Both forms of whole_number parse through read_all, and read_jobs sets jobs only on success.
template <typename Number>
std::optional<Number> read_all(std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // "12x" parses as 12 with stop at the x, so only the comparison with end turns it down; empty
    // text and overflow come back as an error.
    if (error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

}  // namespace

std::optional<long long> whole_number(std::string_view text, long long low, long long high) {
    const std::optional<long long> value = read_all<long long>(text);
    if (!value || *value < low || *value > high) return std::nullopt;
    return value;
}

std::optional<std::uint64_t> whole_number(std::string_view text) {
    return read_all<std::uint64_t>(text);
}

std::optional<std::string> read_jobs(std::string_view text, int& jobs) {
    if (const auto value = whole_number(text, 1, kMostJobs)) {
        jobs = static_cast<int>(*value);
        return std::nullopt;
    }
    return "--jobs needs a whole number from 1 to " + std::to_string(kMostJobs) + ", not '" +
           std::string(text) + "'";
}

}  // namespace tessarin::cli
