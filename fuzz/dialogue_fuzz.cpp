// Fuzz target: the input bytes are the whole standard input of the main menu of either
// edition (the first byte picks it), run in a fresh working directory holding puzzle files and
// saved games. The run must end, change nothing outside Paused/, and leave in Paused/ only
// saved games of exactly 162 digits.
//
// The dialogue finds its files through the working directory, so each input is played with the
// play directory as the working directory and the fuzzer is back in its own before it touches
// its corpus again; a relative corpus or artifact path means what it meant at the start.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/edition.h"
#include "console/main_menu.h"
#include "scratch_space.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSolution =
    "123456789456789123789123456214365897365897214897214365531642978642978531978531642";
constexpr std::string_view kPuzzle =
    "023456789456789123789123456214365897365897214897214365531642978642978531978531640";
// The puzzle is the solution with its first and last cells emptied.
static_assert(kPuzzle.size() == kSolution.size() && kPuzzle.front() == '0' &&
              kPuzzle.back() == '0' && kPuzzle.substr(1, 79) == kSolution.substr(1, 79));

// The files of the play directory before every run: a good puzzle, a clashing one, a damaged
// one, and saved games good and damaged.
std::map<std::string, std::string> play_files() {
    std::map<std::string, std::string> files;
    for (int number = 1; number <= 20; ++number) {
        const std::string name = "/" + std::to_string(number) + ".txt";
        files["Easy" + name] = std::string(kPuzzle) + "\n";
        files["Medium" + name] = "55" + std::string(79, '0') + "\n";
        files["Hard" + name] = std::string(kPuzzle.substr(0, 60)) + "\n";
    }
    files["Paused/a.txt"] = std::string(kPuzzle) + std::string(kPuzzle);
    files["Paused/b.txt"] = std::string(kPuzzle) + std::string(kSolution);
    files["Paused/c.txt"] = std::string(kPuzzle) + std::string(81, '0');  // damaged: givens emptied
    return files;
}

std::string content_of(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// The play directory, made under the temporary directory at the first input.
const fs::path& play_directory() {
    static const tessarin::fuzz::ScratchDirectory scratch("tessarin-fuzz");
    return scratch.path();
}

// Each input starts from the same files, so the input alone reproduces a failure: the play
// directory goes with the process.
void fail(const std::string& why) {
    fprintf(stderr, "dialogue fuzz: %s\n", why.c_str());
    std::error_code ignored;
    fs::remove_all(play_directory(), ignored);
    abort();
}

// Writes the play directory's files under the folder; only those under Paused/ when asked.
void write_play_files(const fs::path& play, const std::map<std::string, std::string>& files,
                      bool paused_only) {
    for (const auto& [name, content] : files) {
        if (paused_only && !name.starts_with("Paused/")) continue;
        fs::create_directories((play / name).parent_path());
        std::ofstream(play / name, std::ios::binary) << content;
    }
}

}  // namespace

// A crash inside the dialogue happens while the play directory is the working directory, and
// the fuzzer writes the crashing input relative to the working directory: every artifact path
// is made absolute, from the directory the fuzzer was started in, before the fuzzer reads its
// flags.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static std::vector<std::string> arguments(*argv, *argv + *argc);
    static std::vector<char*> pointers;
    const std::string start = fs::current_path().string() + "/";
    constexpr std::string_view kPrefixFlag = "-artifact_prefix=";
    bool prefix_given = false;
    for (std::string& argument : arguments) {
        for (const std::string_view flag :
             {kPrefixFlag, std::string_view("-exact_artifact_path=")}) {
            if (argument.starts_with(flag) &&
                (argument.size() == flag.size() || argument[flag.size()] != '/')) {
                argument.insert(flag.size(), start);
            }
        }
        prefix_given = prefix_given || argument.starts_with(kPrefixFlag);
    }
    if (!prefix_given) arguments.push_back(std::string(kPrefixFlag) + start);
    pointers.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    *argc = static_cast<int>(arguments.size());
    *argv = pointers.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const std::map<std::string, std::string> files = play_files();
    static const int start = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    static const fs::path& play = play_directory();
    // The directory is made once; a run can change only Paused/, which is put back after it.
    static const bool made = [] {
        write_play_files(play, files, false);
        return true;
    }();
    (void)made;
    if (chdir(play.c_str()) != 0) fail("cannot enter the play directory");

    const auto edition =
        (data[0] & 1U) != 0 ? tessarin::Edition::kBellwick : tessarin::Edition::kCorvala;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    std::ostringstream out;
    tessarin::Console console{in, out};
    const int status = tessarin::main_menu(console, edition);
    if (fchdir(start) != 0) fail("cannot return to the starting directory");
    if (status != 0) fail("exit status not 0");
    if (!out.str().ends_with("\nThank You for Using Tessarin\n\n")) fail("no farewell");

    for (const auto& entry : fs::recursive_directory_iterator(play)) {
        const std::string name = fs::relative(entry.path(), play).string();
        if (entry.is_directory()) continue;
        if (name.starts_with("Paused/")) {
            const std::string content = content_of(entry.path());
            if (content.size() != 162 ||
                content.find_first_not_of("0123456789") != std::string::npos) {
                fail("not a saved game: " + name);
            }
        } else if (files.count(name) == 0 || content_of(entry.path()) != files.at(name)) {
            fail("changed outside Paused/: " + name);
        }
    }
    for (const auto& [name, content] : files) {
        if (!name.starts_with("Paused/") && !fs::exists(play / name)) fail("removed: " + name);
    }
    fs::remove_all(play / "Paused");
    write_play_files(play, files, true);
    return 0;
}
