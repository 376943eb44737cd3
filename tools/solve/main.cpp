// tessarin-solve: reads puzzles one a line from the files named (standard input when none or
// for "-") and writes one line for each: its smallest completion as 81 digits, the same the
// solver gives, or "no solution"; with --count, the number of completions (2 meaning two or
// more). --stats adds a last line on standard error: puzzles, seconds solving, puzzles a second.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle_line.h"
#include "solver/engine.h"
#include "solver/solver.h"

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
    "  --stats  write puzzles, seconds solving and puzzles per second to standard error\n"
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
    std::ostream discard{nullptr};  // the solver's message on failure is not wanted here

    void flush() {
        std::fwrite(output.data(), 1, output.size(), stdout);
        output.clear();
    }

    void solve(Grid& grid) {
        const auto start = std::chrono::steady_clock::now();
        if (options.count) {
            output += static_cast<char>('0' + tessarin::count_solutions(grid, 2, nullptr));
        } else if (tessarin::solver(grid, discard) == tessarin::kSolved) {
            for (const auto& row : grid) {
                for (const int value : row) output += static_cast<char>('0' + value);
            }
        } else {
            output += "no solution";
        }
        output += '\n';
        solving += std::chrono::steady_clock::now() - start;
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
        solve(grid);
        return true;
    }

    // Returns the exit status for this input: 0, or the error's.
    int input(const std::string& name) {
        const bool standard = name == "-";
        std::FILE* file = standard ? stdin : std::fopen(name.c_str(), "rb");
        const std::string shown = standard ? "<stdin>" : name;
        if (file == nullptr) {
            std::fprintf(stderr, "tessarin-solve: %s: %s\n", shown.c_str(), std::strerror(errno));
            return kReadError;
        }
        std::string pending;
        std::vector<char> chunk(kChunk);
        long long number = 0;
        int status = 0;
        for (;;) {
            const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), file);
            if (got == 0) break;
            pending.append(chunk.data(), got);
            std::size_t begin = 0;
            for (std::size_t end; (end = pending.find('\n', begin)) != std::string::npos;
                 begin = end + 1) {
                if (!line(std::string_view(pending).substr(begin, end - begin), shown, ++number)) {
                    status = kUsageError;
                    break;
                }
            }
            if (status != 0) break;
            pending.erase(0, begin);
        }
        if (status == 0 && std::ferror(file) != 0) {
            std::fprintf(stderr, "tessarin-solve: %s: read error\n", shown.c_str());
            status = kReadError;
        }
        if (status == 0 && !pending.empty() && !line(pending, shown, ++number))
            status = kUsageError;
        if (!standard) std::fclose(file);
        return status;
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
        const double seconds = std::chrono::duration<double>(run.solving).count();
        std::fprintf(stderr, "%lld puzzles, %.6f s solving, %.0f puzzles/s\n", run.puzzles, seconds,
                     seconds > 0 ? static_cast<double>(run.puzzles) / seconds : 0.0);
    }
    return status;
}
