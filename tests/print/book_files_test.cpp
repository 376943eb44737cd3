// tessarin-print's files appear whole or not at all: a write error, a failed page or an
// interrupt leaves every older file of the book as it was and no temporary beside it; a run
// that succeeds replaces the older files (and a link, not what it points to) with new files.
// The interrupts hit the tests' build of the tool, which pauses, when asked, once a number of
// its files are whole but none renamed into place, or once a file's first bytes are written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "e2e/run_program.h"

namespace tessarin {
namespace {

using e2e::RunResult;

const std::string kPuzzle =
    "030060000806943500400002000910000370000000000063000015000300006005186907000090050\n";
const std::string kOlder = "an older page\n";

// Two puzzles a page and their solutions make three SVG pages; the solutions' page, full of
// digits, is the largest (about 43 kB against 23 kB), so a 30 kB limit stops the third.
const std::vector<std::string> kThreeSvgPages = {
    "-f", "svg", "--per-page", "1", "--solutions", "--no-rating", "-o", "book.svg", "puzzles.txt"};
const std::vector<std::string> kPdfBook = {"--no-rating", "-o", "book.pdf", "puzzles.txt"};
const std::vector<std::string> kPages = {"book-1.svg", "book-2.svg", "book-3.svg"};

// The names in the folder, hidden ones included.
std::set<std::string> names_in(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// A folder with the puzzles and an older copy of each named file.
void lay_out(const e2e::TempDir& folder, const std::vector<std::string>& older) {
    std::map<std::string, std::string> files{{"puzzles.txt", kPuzzle + kPuzzle}};
    for (const std::string& name : older) files[name] = kOlder;
    e2e::write_files(folder.path, files);
}

std::set<std::string> expected_names(const std::vector<std::string>& older) {
    std::set<std::string> names{"puzzles.txt"};
    names.insert(older.begin(), older.end());
    return names;
}

// The arguments that run the tool with the seam's environment.
std::vector<std::string> with_environment(const std::vector<std::string>& environment,
                                          const std::vector<std::string>& arguments) {
    std::vector<std::string> words = environment;
    words.emplace_back(TESSARIN_PRINT_SEAMED_PATH);
    words.insert(words.end(), arguments.begin(), arguments.end());
    return words;
}

const std::string kNamedTemporaries = "TESSARIN_PRINT_REFUSE_UNNAMED=1";

// The tests' build of the tool in the folder, to pause where the environment says until its
// standard input is closed. It starts with a shell that says its process number, then becomes
// the tool.
e2e::Command paused_tool(const e2e::TempDir& folder, const std::vector<std::string>& environment,
                         const std::vector<std::string>& arguments) {
    std::vector<std::string> words = {"-c", "echo $$; exec /usr/bin/env \"$@\"", "sh"};
    for (const std::string& word : with_environment(environment, arguments)) words.push_back(word);
    return {.program = "/bin/sh", .arguments = words, .directory = folder.path};
}

TEST(PrintBookFiles, AWriteErrorLeavesTheOlderBookAndNoTemporary) {
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> older;  // the files there before the run
        std::size_t size_limit;
        std::string err;
        std::vector<std::string> environment{};
    };
    const std::string too_large = "write error: File too large\n";
    const Case cases[] = {
        {kPdfBook, {"book.pdf"}, 4000, "tessarin-print: book.pdf: " + too_large},
        {kPdfBook, {}, 4000, "tessarin-print: book.pdf: " + too_large},
        {kPdfBook,
         {"book.pdf"},
         4000,
         "tessarin-print: book.pdf: " + too_large,
         {kNamedTemporaries}},
        // The first two pages are whole when the third fails: none of the three appears.
        {kThreeSvgPages, kPages, 30000, "tessarin-print: book-3.svg: " + too_large},
        {kThreeSvgPages, {}, 30000, "tessarin-print: book-3.svg: " + too_large},
        {kThreeSvgPages,
         kPages,
         30000,
         "tessarin-print: book-3.svg: " + too_large,
         {kNamedTemporaries}},
        {kThreeSvgPages, {"book-2.svg"}, 10000, "tessarin-print: book-1.svg: " + too_large},
    };
    for (const Case& c : cases) {
        const e2e::TempDir folder;
        lay_out(folder, c.older);
        const RunResult result =
            e2e::run_program({.program = "/usr/bin/env",
                              .arguments = with_environment(c.environment, c.arguments),
                              .directory = folder.path,
                              .file_size_limit = c.size_limit});
        EXPECT_EQ(result.exit_status, 1) << c.err;
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(names_in(folder.path), expected_names(c.older)) << c.err;
        for (const std::string& name : c.older)
            EXPECT_EQ(e2e::read_file(folder.path + "/" + name), kOlder) << name;
    }
}

TEST(PrintBookFiles, AnInterruptLeavesTheOlderBookAndNoTemporaryAndEndsTheTool) {
    struct Case {
        int signal;
        std::vector<std::string> arguments;
        std::string pause;  // where the signal comes
        int waiting;        // the hidden temporaries there at that moment
        std::vector<std::string> older;
        std::vector<std::string> environment{};
    };
    const std::string whole = "TESSARIN_PRINT_PAUSE_AFTER_FILES=";
    // An unnamed file being written has no name to see yet; a named one has.
    const std::string writing = "TESSARIN_PRINT_PAUSE_WRITING_FILE=";
    const Case cases[] = {
        {SIGTERM, kPdfBook, whole + "1", 1, {"book.pdf"}},
        {SIGTERM, kPdfBook, writing + "1", 0, {"book.pdf"}},
        {SIGINT, kThreeSvgPages, whole + "1", 1, kPages},
        {SIGHUP, kThreeSvgPages, whole + "3", 3, kPages},
        {SIGQUIT, kThreeSvgPages, whole + "2", 2, {}},
        {SIGALRM, kThreeSvgPages, writing + "3", 2, kPages},
        {SIGUSR1, kThreeSvgPages, whole + "2", 2, kPages, {kNamedTemporaries}},
        {SIGTERM, kThreeSvgPages, writing + "2", 2, kPages, {kNamedTemporaries}},
        {SIGRTMIN + 1, kPdfBook, writing + "1", 1, {"book.pdf"}, {kNamedTemporaries}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pause + " " + std::to_string(c.signal) +
                     (c.environment.empty() ? "" : " named"));
        const e2e::TempDir folder;
        lay_out(folder, c.older);
        std::vector<std::string> environment = c.environment;
        environment.push_back(c.pause);
        e2e::RunningProgram tool{paused_tool(folder, environment, c.arguments)};
        ASSERT_TRUE(tool.wait_for_output("paused\n", 20000)) << tool.out << tool.err;
        const pid_t pid = std::stoi(tool.out);
        // The temporaries wait under hidden names beside the older ones, names no reader of
        // pages would take for a page.
        std::set<std::string> waiting = names_in(folder.path);
        for (const std::string& name : expected_names(c.older)) waiting.erase(name);
        EXPECT_EQ(waiting.size(), static_cast<std::size_t>(c.waiting));
        for (const std::string& name : waiting) {
            EXPECT_TRUE(name.starts_with(".")) << name;
            EXPECT_FALSE(name.ends_with(".svg") || name.ends_with(".pdf")) << name;
        }
        ASSERT_EQ(kill(pid, c.signal), 0);
        const RunResult result = tool.finish();
        EXPECT_EQ(result.end_signal, c.signal) << result.err;
        EXPECT_EQ(names_in(folder.path), expected_names(c.older));
        for (const std::string& name : c.older)
            EXPECT_EQ(e2e::read_file(folder.path + "/" + name), kOlder) << name;
    }
}

TEST(PrintBookFiles, APageThatCannotBePutInPlaceTakesBackThoseBeforeIt) {
    struct Case {
        std::vector<std::string> older;
        std::vector<std::string> environment{};
    };
    const Case cases[] = {{kPages}, {{}}, {kPages, {kNamedTemporaries}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.older.size()) + " older, " +
                     (c.environment.empty() ? "unnamed" : "named"));
        const e2e::TempDir folder;
        lay_out(folder, c.older);
        std::vector<std::string> environment = c.environment;
        environment.emplace_back("TESSARIN_PRINT_PAUSE_AFTER_FILES=3");
        e2e::RunningProgram tool{paused_tool(folder, environment, kThreeSvgPages)};
        ASSERT_TRUE(tool.wait_for_output("paused\n", 20000)) << tool.out << tool.err;
        // The last page's name becomes a folder while the pages wait.
        std::filesystem::remove(folder.path + "/book-3.svg");
        e2e::write_files(folder.path, {{"book-3.svg/inside", "kept\n"}});
        tool.close_input();
        const RunResult result = tool.finish();
        EXPECT_EQ(result.exit_status, 1);
        EXPECT_EQ(result.err, "tessarin-print: book-3.svg: Is a directory\n");
        std::vector<std::string> left = c.older;
        left.emplace_back("book-3.svg");
        EXPECT_EQ(names_in(folder.path), expected_names(left));
        for (const std::string name : {"book-1.svg", "book-2.svg"}) {
            const std::string expected = c.older.empty() ? "<missing>" : kOlder;
            EXPECT_EQ(e2e::read_file(folder.path + "/" + name), expected) << name;
        }
        EXPECT_EQ(e2e::read_file(folder.path + "/book-3.svg/inside"), "kept\n");
    }
}

mode_t mode_of(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
    return status.st_mode;
}

TEST(PrintBookFiles, ASuccessfulRunReplacesTheOlderFilesWithNewOnes) {
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> written;
        std::vector<std::string> environment{};
    };
    const Case cases[] = {
        {kPdfBook, {"book.pdf"}},
        {kPdfBook, {"book.pdf"}, {kNamedTemporaries}},
        {kThreeSvgPages, kPages},
        {kThreeSvgPages, kPages, {kNamedTemporaries}},
    };
    const mode_t mask = umask(0);
    umask(mask);
    for (const Case& c : cases) {
        const e2e::TempDir folder;
        lay_out(folder, c.written);
        // A protected-looking mode stays with the older file: the new one gets a new file's.
        for (const std::string& name : c.written)
            chmod((folder.path + "/" + name).c_str(), S_IRUSR | S_IWUSR | S_IXUSR);
        const RunResult result =
            e2e::run_program({.program = "/usr/bin/env",
                              .arguments = with_environment(c.environment, c.arguments),
                              .directory = folder.path});
        EXPECT_EQ(result.exit_status, 0) << result.err;
        EXPECT_EQ(names_in(folder.path), expected_names(c.written));
        for (const std::string& name : c.written) {
            const std::string page = e2e::read_file(folder.path + "/" + name);
            EXPECT_TRUE(page.starts_with("%PDF") || page.starts_with("<?xml")) << name;
            EXPECT_EQ(mode_of(folder.path + "/" + name), S_IFREG | (0666 & ~mask)) << name;
        }
    }
}

TEST(PrintBookFiles, ALinkIsReplacedAndADeviceWrittenThrough) {
    const e2e::TempDir folder;
    lay_out(folder, {"elsewhere.pdf"});
    ASSERT_EQ(symlink("elsewhere.pdf", (folder.path + "/book.pdf").c_str()), 0);
    const RunResult linked = e2e::run_program(
        {.program = TESSARIN_PRINT_PATH, .arguments = kPdfBook, .directory = folder.path});
    EXPECT_EQ(linked.exit_status, 0) << linked.err;
    EXPECT_TRUE(S_ISREG(mode_of(folder.path + "/book.pdf")));
    EXPECT_TRUE(e2e::read_file(folder.path + "/book.pdf").starts_with("%PDF"));
    EXPECT_EQ(e2e::read_file(folder.path + "/elsewhere.pdf"), kOlder);

    const RunResult device = e2e::run_program({.program = TESSARIN_PRINT_PATH,
                                               .arguments = {"-o", "/dev/null", "puzzles.txt"},
                                               .directory = folder.path});
    EXPECT_EQ(device.exit_status, 0) << device.err;
    EXPECT_TRUE(S_ISCHR(mode_of("/dev/null")));
    EXPECT_EQ(names_in(folder.path), expected_names({"elsewhere.pdf", "book.pdf"}));
}

}  // namespace
}  // namespace tessarin
