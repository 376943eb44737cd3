// tessarin-solve: reads puzzles one a line from the files named (standard input when none or
// for "-") and writes one line for each: its smallest completion as 81 digits, the same the
// solver gives, or "no solution"; with --count, the number of completions (2 meaning two or
// more). --stats adds on standard error a line naming the slowest puzzle and its time, then a
// last line with puzzles, seconds solving and puzzles a second.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "grid/puzzle_line.h"

namespace {

using tessarin::Grid;

constexpr int kUsageError = 2;
constexpr int kReadError = 1;
constexpr std::size_t kChunk = 1 << 16;    // bytes read at a time
constexpr std::size_t kFlushAt = 1 << 16;  // output bytes gathered before each write

constexpr const char* kUsage =
    "usage: tessarin-solve [--count] [--stats] [file...]\n"
    "Reads puzzles, one a line of 81 cells in row-major order (1-9 a given, 0 or . empty),\n"
    "from the files named, or from standard input when none is named or for \"-\".\n"
    "Empty lines and lines starting with # are skipped.\n"
    "Writes for each puzzle its smallest completion as 81 digits, or \"no solution\".\n"
    "  --count  write the number of completions instead: 0, 1 or 2 (two or more)\n"
    "  --stats  write puzzles, seconds solving, puzzles per second and the slowest puzzle\n"
    "           to standard error\n"
    "  --help   show this text\n";

struct Options {
    bool count = false;
    bool stats = false;
    std::vector<std::string> files;
};

struct Run {
    explicit Run(const Options& chosen) : options(chosen) {}

    const Options& options;
    std::string output;
    long long puzzles = 0;
    std::chrono::steady_clock::duration solving{};
    std::chrono::steady_clock::duration slowest{};
    std::string slowest_at;  // "file:line" of the slowest puzzle

    void flush() {
        std::fwrite(output.data(), 1, output.size(), stdout);
        output.clear();
    }

    void solve(Grid& grid, const std::string& name, long long number) {
        const auto start = std::chrono::steady_clock::now();
        if (options.count) {
            output += static_cast<char>('0' + tessarin::count_solutions(grid, 2, nullptr));
        } else if (const auto completion = tessarin::smallest_completion(grid)) {
            tessarin::append_digits(*completion, output);
        } else {
            output += "no solution";
        }
        output += '\n';
        const auto took = std::chrono::steady_clock::now() - start;
        solving += took;
        if (options.stats && took > slowest) {
            slowest = took;
            slowest_at = name + ":" + std::to_string(number);
        }
        ++puzzles;
        if (output.size() >= kFlushAt) flush();
    }

    // False after reporting a malformed line.
    bool line(std::string_view text, const std::string& name, long long number) {
        Grid grid;
        const tessarin::ParsedLine parsed = tessarin::parse_puzzle_line(text, grid);
        if (parsed.kind == tessarin::LineKind::kSkipped) return true;
        if (parsed.kind == tessarin::LineKind::kMalformed) {
            flush();
            std::fflush(stdout);
            std::fprintf(stderr, "tessarin-solve: %s:%lld: %s\n", name.c_str(), number,
                         parsed.problem.c_str());
            return false;
        }
        solve(grid, name, number);
        return true;
    }

    // Returns the exit status for this input: 0, or the error's. The whole input is read at
    // once, then cut into lines in place.
    int input(const std::string& name) {
        const bool standard = name == "-";
        std::FILE* file = standard ? stdin : std::fopen(name.c_str(), "rb");
        const std::string shown = standard ? "<stdin>" : name;
        if (file == nullptr) {
            std::fprintf(stderr, "tessarin-solve: %s: %s\n", shown.c_str(), std::strerror(errno));
            return kReadError;
        }
        std::string text;
        for (std::size_t size = 0;;) {
            text.resize(size + kChunk);
            const std::size_t got = std::fread(text.data() + size, 1, kChunk, file);
            size += got;
            if (got < kChunk) {
                text.resize(size);
                break;
            }
        }
        const bool failed = std::ferror(file) != 0;
        if (!standard) std::fclose(file);
        if (failed) {
            std::fprintf(stderr, "tessarin-solve: %s: read error\n", shown.c_str());
            return kReadError;
        }
        const std::string_view all = text;
        long long number = 0;
        for (std::size_t begin = 0; begin < all.size();) {
            std::size_t end = all.find('\n', begin);
            if (end == std::string_view::npos) end = all.size();
            if (!line(all.substr(begin, end - begin), shown, ++number)) return kUsageError;
            begin = end + 1;
        }
        return 0;
    }
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (argument == "--count") {
            options.count = true;
        } else if (argument == "--stats") {
            options.stats = true;
        } else if (argument.size() > 1 && argument.front() == '-') {
            std::fprintf(stderr, "tessarin-solve: unknown option %s\n%s", argv[i], kUsage);
            return kUsageError;
        } else {
            options.files.emplace_back(argument);
        }
    }
    if (options.files.empty()) options.files.emplace_back("-");

    Run run{options};
    int status = 0;
    for (const std::string& name : options.files) {
        status = run.input(name);
        if (status != 0) break;
    }
    run.flush();
    std::fflush(stdout);
    if (options.stats) {
        // The summary stays the last line, so scripts can take it with tail -n 1.
        if (run.puzzles > 0) {
            std::fprintf(stderr, "slowest puzzle: %s, %.3f ms\n", run.slowest_at.c_str(),
                         std::chrono::duration<double, std::milli>(run.slowest).count());
        }
        const double seconds = std::chrono::duration<double>(run.solving).count();
        std::fprintf(stderr, "%lld puzzles, %.6f s solving, %.0f puzzles/s\n", run.puzzles, seconds,
                     seconds > 0 ? static_cast<double>(run.puzzles) / seconds : 0.0);
    }
    return status;
}
