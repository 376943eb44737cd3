// Formatting the tools' error messages.
#include "cli/messages.h"

#include <cstdio>
#include <cstring>

namespace tessarin::cli {

namespace {

// Words the errors that end or hamper a run. usage_error prints at once and hands back the exit
// status, while the others return the text, newline included, for the caller to write. A
// string_view need not end in a null, so usage_error prints with "%.*s", which takes the length as
// an int.
int width(std::string_view text) {
    return static_cast<int>(text.size());
}

}  // namespace

int usage_error(std::string_view program, std::string_view problem) {
    std::fprintf(stderr, "%.*s: %.*s\nTry '%.*s --help'.\n", width(program), program.data(),
                 width(problem), problem.data(), width(program), program.data());
    return kExitUsage;
}

std::string read_error_message(std::string_view program, const LineReader& reader) {
    return std::string(program) + ": " + reader.shown() + ": " + std::strerror(reader.error()) +
           "\n";
}

std::string malformed_message(std::string_view program, const LineReader& reader,
                              std::string_view problem) {
    // number() is that of the line handed out last, so the message must be made before the reader
    // moves on.
    return malformed_message(program, reader.shown(), reader.number(), problem);
}

std::string malformed_message(std::string_view program, std::string_view shown, long long line,
                              std::string_view problem) {
    return std::string(program) + ": " + std::string(shown) + ":" + std::to_string(line) + ": " +
           std::string(problem) + "\n";
}

std::string no_threads_message(std::string_view program, int error) {
    return std::string(program) + ": no threads could be started: " + std::strerror(error) +
           "; going on with one\n";
}

}  // namespace tessarin::cli
