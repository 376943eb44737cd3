// The whole numbers of the tools' options and operands, read one way: decimal digits and the
// whole text, within a range; and the --jobs option that every threaded tool takes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessarin::cli {

// The number, when the text is one from low to high and nothing else.
std::optional<long long> whole_number(std::string_view text, long long low, long long high);

// The same for the full range of 0 to 2^64-1 (seeds).
std::optional<std::uint64_t> whole_number(std::string_view text);

// More threads than this is a typing error, not a machine.
inline constexpr int kMostJobs = 1024;

// Reads the value of --jobs into jobs; on a bad one returns the problem.
std::optional<std::string> read_jobs(std::string_view text, int& jobs);

}  // namespace tessarin::cli
