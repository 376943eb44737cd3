// Fuzz target: the input bytes are the whole standard input of the main menu of either
// edition (the first byte picks it), run in a fresh working directory holding puzzle files and
// saved games. The run must end, change nothing outside Paused/, and leave in Paused/ only
// saved games of exactly 162 digits.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "console/console.h"
#include "console/edition.h"
#include "console/main_menu.h"

namespace {

namespace fs = std::filesystem;

const std::string kSolution =
    "123456789456789123789123456214365897365897214897214365531642978642978531978531642";
const std::string kPuzzle = "0" + kSolution.substr(1, 79) + "0";

// The files of the play directory before every run: a good puzzle, a clashing one, a damaged
// one, and saved games good and damaged.
std::map<std::string, std::string> play_files() {
    std::map<std::string, std::string> files;
    for (int number = 1; number <= 20; ++number) {
        const std::string name = "/" + std::to_string(number) + ".txt";
        files["Easy" + name] = kPuzzle + "\n";
        files["Medium" + name] = "55" + std::string(79, '0') + "\n";
        files["Hard" + name] = kPuzzle.substr(0, 60) + "\n";
    }
    files["Paused/a.txt"] = kPuzzle + kPuzzle;
    files["Paused/b.txt"] = kPuzzle + kSolution;
    files["Paused/c.txt"] = kPuzzle + std::string(81, '0');  // damaged: givens emptied
    return files;
}

std::string content_of(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

void fail(const std::string& why) {
    fprintf(stderr, "dialogue fuzz: %s\n", why.c_str());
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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const std::map<std::string, std::string> files = play_files();
    static const fs::path play =
        fs::temp_directory_path() / ("tessarin-fuzz-" + std::to_string(getpid()));
    // The directory is made once; a run can change only Paused/, which is put back after it.
    static const bool made = [] {
        fs::remove_all(play);
        write_play_files(play, files, false);
        fs::current_path(play);
        return true;
    }();
    (void)made;

    const auto edition =
        (data[0] & 1U) != 0 ? tessarin::Edition::kBellwick : tessarin::Edition::kCorvala;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    std::ostringstream out;
    tessarin::Console console{in, out};
    if (tessarin::main_menu(console, edition) != 0) fail("exit status not 0");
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
