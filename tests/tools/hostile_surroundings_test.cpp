// The command-line tools in hostile surroundings rather than on hostile input: too little
// address space for the threads asked for, a limit on the size of the file standard output
// goes to, and standard input left non-blocking by a careless parent. Every tool that answers
// lines is run the same way; a tool that cannot start its threads answers on those it could
// start, a limit ends it with "write error" and status 1, and non-blocking input is waited for.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "e2e/run_program.h"
#include "grid/grid.h"

namespace tessarin {
namespace {

using e2e::RunResult;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitized = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitized = false;
#endif
#if defined(__SANITIZE_THREAD__)
constexpr bool kThreadSanitized = true;
#elif defined(__has_feature)
constexpr bool kThreadSanitized = __has_feature(thread_sanitizer);
#else
constexpr bool kThreadSanitized = false;
#endif

const std::string kEmpty(kCells, '0');

std::string lines_of(const std::string& line, int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) lines += line + "\n";
    return lines;
}

struct Tool {
    const char* name;  // as it signs its messages
    std::string program;
    std::vector<std::string> arguments;
    std::string input;
    // What of standard output does not depend on the clock: the whole of it, or for the
    // adversary, whose report shows times, its first words and its number of lines.
    std::string (*stable)(const std::string& out);
};

std::string whole(const std::string& out) {
    return out;
}

std::string without_times(const std::string& out) {
    return out.substr(0, out.find(" in ")) + ", " + std::to_string(std::ranges::count(out, '\n')) +
           " lines";
}

const std::vector<Tool>& tools() {
    static const std::vector<Tool> all = {
        {"tessarin-solve", TESSARIN_SOLVE_PATH, {"--count"}, lines_of(kEmpty, 200), whole},
        {"tessarin-generate", TESSARIN_GENERATE_PATH, {"--rate"}, lines_of(kEmpty, 200), whole},
        {"tessarin-adversary",
         TESSARIN_ADVERSARY_PATH,
         {"--restarts", "64", "--steps", "5", "--top", "3"},
         "",
         without_times},
    };
    return all;
}

std::vector<std::string> with(std::vector<std::string> arguments,
                              const std::vector<std::string>& more) {
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

std::vector<std::string> on_threads(const Tool& tool, const char* count) {
    return with(tool.arguments,
                {tool.program == TESSARIN_ADVERSARY_PATH ? "--threads" : "-j", count});
}

RunResult run(const e2e::Command& given) {
    e2e::TempDir folder;
    e2e::write_files(folder.path, {{"out.txt", ""}});
    e2e::Command command = given;
    command.directory = folder.path;
    if (command.output_path == "out.txt") command.output_path = folder.path + "/out.txt";
    return e2e::run_program(command);
}

// 64 threads asked for where few or none fit. Under a 100 MB address space with the usual
// 8 MB stacks a few threads start; a sanitizer's shadow memory alone needs more than that, so
// that row runs only in a plain build. With stacks of 120 TiB (a thread's stack is as large as
// the stack limit) no thread fits in any address space, and only then does the tool say so; a
// ThreadSanitizer build cannot run with the memory layout so large a stack limit gives.
TEST(HostileSurroundings, ThreadsThatCannotBeStartedLeaveTheWorkToTheOthers) {
    const struct {
        const char* name;
        std::size_t address_space;
        std::size_t stack;
        bool none_started;
        bool runs;
    } limits[] = {
        {"100 MB of address space: a few threads start", 100U << 20U, 8U << 20U, false,
         !kAddressSanitized && !kThreadSanitized},
        {"stacks of 120 TiB: no thread starts", 0, std::size_t{120} << 40U, true,
         !kThreadSanitized},
    };
    for (const Tool& tool : tools()) {
        const RunResult alone =
            run({.program = tool.program, .arguments = on_threads(tool, "1"), .input = tool.input});
        ASSERT_EQ(alone.exit_status, 0) << tool.name << alone.err;
        for (const auto& limit : limits) {
            SCOPED_TRACE(std::string(tool.name) + ", " + limit.name);
            if (!limit.runs) {
                std::cout << "not run (a sanitized build): " << tool.name << ", " << limit.name
                          << "\n";
                continue;
            }
            const RunResult limited = run({.program = tool.program,
                                           .arguments = on_threads(tool, "64"),
                                           .input = tool.input,
                                           .address_space_limit = limit.address_space,
                                           .stack_limit = limit.stack});
            EXPECT_EQ(limited.exit_status, 0);
            EXPECT_EQ(limited.end_signal, 0);
            EXPECT_EQ(tool.stable(limited.out), tool.stable(alone.out));
            EXPECT_EQ(limited.err, limit.none_started
                                       ? std::string(tool.name) +
                                             ": no threads could be started: Resource temporarily "
                                             "unavailable; going on with one\n"
                                       : "");
        }
    }
}

// Output to a file past the limit fails with EFBIG instead of ending the tool by SIGXFSZ.
TEST(HostileSurroundings, AFileSizeLimitIsAWriteError) {
    std::vector<Tool> writers = tools();
    writers.push_back({"tessarin-sample", TESSARIN_SAMPLE_PATH, {"50"}, "", whole});
    for (const Tool& tool : writers) {
        SCOPED_TRACE(tool.name);
        const RunResult limited = run({.program = tool.program,
                                       .arguments = tool.arguments,
                                       .input = tool.input,
                                       .output_path = "out.txt",
                                       .file_size_limit = 100});
        EXPECT_EQ(limited.end_signal, 0);
        EXPECT_EQ(limited.exit_status, 1);
        EXPECT_EQ(limited.err, std::string(tool.name) + ": write error: File too large\n");
    }
}

// Input that arrives after a pause through a pipe left non-blocking is read like any other.
TEST(HostileSurroundings, NonBlockingInputIsWaitedFor) {
    std::vector<Tool> readers = tools();
    readers.back().arguments = {"--measure", "-"};  // the adversary scoring its input
    readers.back().input = lines_of(kEmpty, 2);
    for (const Tool& tool : readers) {
        SCOPED_TRACE(tool.name);
        const RunResult blocking =
            run({.program = tool.program, .arguments = tool.arguments, .input = tool.input});
        ASSERT_EQ(blocking.exit_status, 0) << blocking.err;
        e2e::TempDir folder;
        e2e::RunningProgram program({.program = tool.program,
                                     .arguments = tool.arguments,
                                     .directory = folder.path,
                                     .nonblocking_input = true});
        program.keep_running_for(200);
        EXPECT_TRUE(program.running());
        program.write_input(tool.input);
        program.close_input();
        const RunResult late = program.finish();
        EXPECT_EQ(late.exit_status, 0);
        EXPECT_EQ(late.err, "");
        EXPECT_EQ(std::ranges::count(late.out, '\n'), std::ranges::count(blocking.out, '\n'));
        if (tool.stable == whole) {
            EXPECT_EQ(late.out, blocking.out);
        }
    }
}

}  // namespace
}  // namespace tessarin
