// Formatting the tools' error messages.
#include "cli/messages.h"

#include <cstdio>
#include <cstring>

namespace tessarin::cli {

namespace {

int width(std::string_view text) {
    return static_cast<int>(text.size());
}

}  // namespace

int usage_error(std::string_view program, std::string_view problem) {
    std::fprintf(stderr, "%.*s: %.*s\nTry '%.*s --help'.\n", width(program), program.data(),
                 width(problem), problem.data(), width(program), program.data());
    return kExitUsage;
}

void report_read_error(std::string_view program, const LineReader& reader) {
    std::fprintf(stderr, "%.*s: %s: %s\n", width(program), program.data(), reader.shown().c_str(),
                 std::strerror(reader.error()));
}

void report_malformed(std::string_view program, const LineReader& reader,
                      std::string_view problem) {
    std::fprintf(stderr, "%.*s: %s:%lld: %.*s\n", width(program), program.data(),
                 reader.shown().c_str(), reader.number(), width(problem), problem.data());
}

}  // namespace tessarin::cli
