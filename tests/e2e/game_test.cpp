// Whole games through the built programs, in working directories whose twenty puzzle files of a
// difficulty hold the same puzzle, so that the random draw does not matter; a conversation
// that answers each prompt only once it has arrived; then special files
// where puzzles and saved games should be, saves over protected games, and endless input under
// a hard memory limit.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>

#include "e2e/run_program.h"
#include "e2e/transcript.h"

namespace tessarin::e2e {
namespace {

using Files = std::map<std::string, std::string>;

// The smallest completion of the empty grid with its first and last cells blanked: a puzzle
// with one solution that two moves win.
const std::string kSolution = kEmptyCompletion;
const std::string kPuzzle = "0" + kSolution.substr(1, 79) + "0";
const std::string kClash = "55" + std::string(79, '0');

std::string with_cell(std::string cells, int cell, char digit) {
    cells[static_cast<std::size_t>(cell)] = digit;
    return cells;
}

// The twenty files of one difficulty, all holding the content.
Files difficulty(const std::string& directory, const std::string& content) {
    Files files;
    for (int number = 1; number <= 20; ++number) {
        files[directory + "/" + std::to_string(number) + ".txt"] = content;
    }
    return files;
}

Files merged(std::initializer_list<Files> parts) {
    Files all;
    for (const Files& part : parts) all.insert(part.begin(), part.end());
    return all;
}

const Files kPlayDirectory = merged({difficulty("Easy", kPuzzle + "\n"),
                                     difficulty("Medium", kClash + "\n"),
                                     difficulty("Hard", kPuzzle.substr(0, 80) + "\n"),
                                     {{"Paused/.keep", ""}}});

// The board of the puzzle as the player has filled it: only the puzzle's givens are marked.
std::string board(const std::string& cells) {
    return shown(cells, givens_of(kPuzzle));
}

// The main menu, the difficulty menu and the two line ends before the file is read.
std::string opening(const std::string& after_choice = "") {
    return kMenu + kDifficultyMenu + after_choice + kTwoLineEnds;
}

const std::string kEnd = kMenu + kFarewell;
const std::string kStart = opening() + board(kPuzzle);  // an Easy game on screen
const std::string kTurnRow = kTurn + kRow;
const std::string kFirstMove = with_cell(kPuzzle, 0, '1');

// A save that goes through: the name prompt and the success message.
std::string saved() {
    return kEnterName + kSaveSuccessful;
}

struct Case {
    const char* name;
    std::string input;
    std::string expected;
    Files files = kPlayDirectory;  // the working directory before the run
    Files expected_files = {};     // paths and their content afterwards ("<missing>": absent)
    const char* program = CORVALA_PATH;
};

TEST(Game, TranscriptsMatchByteForByte) {
    const std::string long_name(200, 'L');
    const std::string saved_game = kPuzzle + kFirstMove;
    const Case cases[] = {
        {"win in two moves", "2\n1\n1\n1\n1\n9\n9\n2\n3\n",
         kStart + kTurnRow + kColumn + kNumber + board(kFirstMove) + kTurnRow + kColumn + kNumber +
             board(kSolution) + kCorrect + kEnd},
        {"a row, column and number on one line", "2\n1\n1 1 1\n9 9 2\n3\n",
         kStart + kTurnRow + kColumn + kNumber + board(kFirstMove) + kTurnRow + kColumn + kNumber +
             board(kSolution) + kCorrect + kEnd},
        {"a given cell is refused and the test still runs", "2\n1\n1 2\ns\n3\n",
         kStart + kTurnRow + kColumn + kNotEmpty + kTurnRow + kGameSolution +
             shown(kSolution, givens_of(kPuzzle)) + kEnd},
        {"out-of-range tokens at each prompt",
         "2\n1\n0\n10\nxx\nX2\n1\nx\ns\n0\n1\n10\na\n7\ns\n3\n",
         kStart + kTurnRow + kRowOut + kRow + kRowOut + kRow + kRowOut + kRow + kRowOut + kRow +
             kColumn + kColumnOut + kColumn + kColumnOut + kColumn + kColumnOut + kColumn +
             kNumber + kWrongNumberCorvala + kNumber + kWrongNumberCorvala + kNumber +
             board(with_cell(kPuzzle, 0, '7')) + kTurnRow + kGameSolution + board(kSolution) +
             kEnd},
        {"Corvala empties a cell with 0", "2\n1\n1 1 4\n1 1 0\nS\n3\n",
         kStart + kTurnRow + kColumn + kNumber + board(with_cell(kPuzzle, 0, '4')) + kTurnRow +
             kColumn + kNumber + board(kPuzzle) + kTurnRow + kGameSolution + board(kSolution) +
             kEnd},
        {"Bellwick refuses 0 with its shorter message",
         "2\n1\n1 1 4\n1 1 0\n5\ns\n3\n",
         kStart + kTurnRow + kColumn + kNumber + board(with_cell(kPuzzle, 0, '4')) + kTurnRow +
             kColumn + kNumber + kWrongNumberBellwick + kNumber +
             board(with_cell(kPuzzle, 0, '5')) + kTurnRow + kGameSolution + board(kSolution) + kEnd,
         kPlayDirectory,
         {},
         BELLWICK_PATH},
        {"save, then resume in the same run with the player's digit in place",
         "2\n1\n1 1 1\nx\nmy game\n2\n4\nmy game\n9 9 2\n3\n",
         kStart + kTurnRow + kColumn + kNumber + board(kFirstMove) + kTurnRow + saved() +
             opening(kEnterSavedName) + board(kFirstMove) + kTurnRow + kColumn + kNumber +
             board(kSolution) + kCorrect + kEnd,
         kPlayDirectory,
         {{"Paused/my game.txt", saved_game}}},
        {"the resumed board marks only its puzzle's givens after a solved grid",
         "1\n" + std::string(9, '\n') + "2\n4\ng\ns\n3\n",
         kMenu + kEnterGrid + kGivenInput + shown(std::string(81, '0')) + kSolving +
             kSolutionHeading + shown(kEmptyCompletion) + opening(kEnterSavedName) +
             board(kFirstMove) + kTurnRow + kGameSolution + board(kSolution) + kEnd,
         merged({kPlayDirectory, {{"Paused/g.txt", saved_game}}})},
        {"an empty name and a long name",
         "2\n1\nx\n\n2\n1\nx\n" + long_name + "\n3\n",
         kStart + kTurnRow + saved() + kStart + kTurnRow + saved() + kEnd,
         kPlayDirectory,
         {{"Paused/.txt", kPuzzle + kPuzzle}, {"Paused/" + long_name + ".txt", kPuzzle + kPuzzle}}},
        {"refused names: the game goes on",
         "2\n1\nx\n../Easy/1\nx\n" + long_name + "L\ns\n3\n",
         kStart + kTurnRow + kEnterName + kInvalidName + kRow + kEnterName + kInvalidName + kRow +
             kGameSolution + board(kSolution) + kEnd,
         kPlayDirectory,
         {{"Easy/1.txt", kPuzzle + "\n"}, {"Paused/" + long_name + "L.txt", "<missing>"}}},
        {"names with a carriage return or an escape byte are refused",
         "2\n1\nx\nab\rcd\nx\nred\x1b[31m\ns\n3\n",
         kStart + kTurnRow + kEnterName + kInvalidName + kRow + kEnterName + kInvalidName + kRow +
             kGameSolution + board(kSolution) + kEnd,
         kPlayDirectory,
         {{"Paused/ab\rcd.txt", "<missing>"}, {"Paused/red\x1b[31m.txt", "<missing>"}}},
        {"save failure: no Paused/",
         "2\n1\nx\nlost\ns\n3\n",
         kStart + kTurnRow + kEnterName + kSaveFailed + kRow + kGameSolution + board(kSolution) +
             kEnd,
         difficulty("Easy", kPuzzle),
         {{"Paused/lost.txt", "<missing>"}}},
        {"a refused resume name opens nothing", "2\n4\n../Easy/1\n3\n",
         opening(kEnterSavedName) + kNoSavedGame + kEnd},
        {"a missing saved game", "2\n4\nnobody\n3\n",
         opening(kEnterSavedName) + kNoSavedGame + kEnd},
        {"a damaged saved game",
         "2\n4\nbad\n3\n",
         opening(kEnterSavedName) + kDamagedSave + kEnd,
         merged({kPlayDirectory, {{"Paused/bad.txt", kPuzzle + kSolution.substr(0, 80)}}}),
         {{"Paused/bad.txt", kPuzzle + kSolution.substr(0, 80)}}},
        {"a wrong choice", "2\n7\n3\n", opening(kWrongInput) + kCouldNotOpen + kEnd},
        {"a missing puzzle file", "2\n1\n3\n", opening() + kCouldNotOpen + kEnd, {}},
        {"a damaged puzzle file", "2\n3\n3\n", opening() + kDamagedPuzzle + kEnd},
        {"a rejected puzzle ends the game", "2\n2\n3\n",
         opening() + shown(kClash, givens_of(kClash)) + kIncorrect + kEnd},
        {"a complete valid puzzle is won at the end of the first turn", "2\n1\n5 5\n3\n",
         opening() + shown(kSolution, givens_of(kSolution)) + kTurnRow + kColumn + kNotEmpty +
             kCorrect + kEnd,
         difficulty("Easy", kSolution)},
        {"end of input at the difficulty discard", "2", kMenu + kDifficultyMenu + kEnd},
        {"end of input at the difficulty token", "2\n", kMenu + kDifficultyMenu + kEnd},
        {"end of input at the resume discard", "2\n4",
         kMenu + kDifficultyMenu + kEnterSavedName + kEnd},
        {"end of input at the resume name", "2\n4\n",
         kMenu + kDifficultyMenu + kEnterSavedName + kEnd},
        {"end of input at the Row prompt", "2\n1\n", kStart + kTurnRow + kEnd},
        {"end of input at the Column prompt", "2\n1\n1", kStart + kTurnRow + kColumn + kEnd},
        {"end of input at the number prompt", "2\n1\n1 1",
         kStart + kTurnRow + kColumn + kNumber + kEnd},
        {"end of input at the save discard",
         "2\n1\nx",
         kStart + kTurnRow + kEnterName + kEnd,
         kPlayDirectory,
         {{"Paused/.txt", "<missing>"}}},
        {"end of input at the save name",
         "2\n1\nx\n",
         kStart + kTurnRow + kEnterName + kEnd,
         kPlayDirectory,
         {{"Paused/.txt", "<missing>"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir directory;
        write_files(directory.path, c.files);
        const RunResult run =
            run_program({.program = c.program, .directory = directory.path, .input = c.input});
        EXPECT_FALSE(run.timed_out);
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(run.out, c.expected);
        EXPECT_EQ(run.err, "");
        for (const auto& [path, content] : c.expected_files) {
            EXPECT_EQ(read_file(directory.path + "/" + path), content) << path;
        }
    }
}

// A player answers a prompt only once it is on screen: every prompt must leave the program
// before it waits for input, whatever kind of read follows (a token, a line, the discarded
// character before a line), or the conversation stalls.
TEST(Game, EachPromptArrivesBeforeTheProgramWaitsForItsAnswer) {
    const struct {
        std::string prompt;
        std::string answer;
    } turns[] = {
        {kMenu, "2\n"},
        {kDifficultyMenu, "1\n"},
        {kTurnRow, "1\n"},
        {kColumn, "1\n"},
        {kNumber, "1\n"},
        {kTurnRow, "x\n"},
        {kEnterName, "g\n"},
        {kMenu, "2\n"},
        {kDifficultyMenu, "4\n"},
        {kEnterSavedName, "g\n"},
        {kTurnRow, "s\n"},
        {kMenu, "1\n"},
        {kEnterGrid, std::string(9, '\n')},
        {kMenu, "3\n"},
    };
    TempDir directory;
    write_files(directory.path, kPlayDirectory);
    RunningProgram program({.program = CORVALA_PATH, .directory = directory.path});
    std::size_t answered = 0;  // the output up to the end of the prompt answered last
    for (const auto& turn : turns) {
        ASSERT_TRUE(program.wait_for_output(turn.prompt, 5000, answered))
            << "the prompt " << turn.prompt << " did not arrive after:\n"
            << program.out.substr(answered);
        answered = program.out.find(turn.prompt, answered) + turn.prompt.size();
        program.write_input(turn.answer);
    }
    program.close_input();
    const RunResult run = program.finish();
    EXPECT_FALSE(run.timed_out);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, kStart + kTurnRow + kColumn + kNumber + board(kFirstMove) + kTurnRow +
                           saved() + opening(kEnterSavedName) + board(kFirstMove) + kTurnRow +
                           kGameSolution + board(kSolution) + kMenu + kEnterGrid + kGivenInput +
                           shown(std::string(81, '0')) + kSolving + kSolutionHeading +
                           shown(kEmptyCompletion) + kEnd);
    EXPECT_EQ(run.err, "");
}

// FIFOs, directories and devices where a puzzle file or a saved game should be, directly or
// through a symbolic link: each is a file that cannot be opened, and the game says so at once
// instead of hanging on the FIFO or reading the device.
enum class Special {
    kFifo,
    kDirectory,
    kZeroDevice,
};

// Makes the special file at the path; false when this machine does not allow it.
bool make_special(Special kind, const std::string& path) {
    switch (kind) {
        case Special::kFifo:
            return mkfifo(path.c_str(), 0644) == 0;
        case Special::kDirectory:
            return mkdir(path.c_str(), 0755) == 0;
        case Special::kZeroDevice:
            return mknod(path.c_str(), S_IFCHR | 0644, makedev(1, 5)) == 0;
    }
    return false;
}

// The special file at the path, or a symbolic link there to one made elsewhere (the device's
// link goes to /dev/zero itself).
bool place_special(Special kind, bool through_link, const std::string& path,
                   const std::string& elsewhere) {
    if (!through_link) return make_special(kind, path);
    const std::string target = kind == Special::kZeroDevice ? "/dev/zero" : elsewhere;
    if (kind != Special::kZeroDevice && !make_special(kind, target)) return false;
    return symlink(target.c_str(), path.c_str()) == 0;
}

TEST(Game, SpecialFilesCannotBeOpened) {
    const struct {
        const char* name;
        Special kind;
    } kinds[] = {
        {"FIFO", Special::kFifo},
        {"directory", Special::kDirectory},
        {"zero device", Special::kZeroDevice},
    };
    const std::string no_saved_game = opening(kEnterSavedName) + kNoSavedGame + kEnd;
    const std::string no_puzzle_file = opening() + kCouldNotOpen + kEnd;
    for (const auto& kind : kinds) {
        for (const bool through_link : {false, true}) {
            for (const bool saved_game : {false, true}) {
                const std::string name = std::string(kind.name) +
                                         (through_link ? " through a link" : "") +
                                         (saved_game ? " as a saved game" : " as a puzzle file");
                SCOPED_TRACE(name);
                TempDir directory;
                write_files(directory.path,
                            saved_game ? kPlayDirectory : Files{{"Easy/.keep", ""}});
                std::filesystem::create_directory(directory.path + "/elsewhere");
                bool placed = true;
                if (saved_game) {
                    placed =
                        place_special(kind.kind, through_link, directory.path + "/Paused/s.txt",
                                      directory.path + "/elsewhere/s");
                } else {
                    for (int number = 1; number <= 20 && placed; ++number) {
                        const std::string file = std::to_string(number) + ".txt";
                        placed =
                            place_special(kind.kind, through_link, directory.path + "/Easy/" + file,
                                          directory.path + "/elsewhere/" + file);
                    }
                }
                if (!placed) {
                    std::cout << "not run (this machine cannot make it): " << name << "\n";
                    continue;
                }
                const RunResult run =
                    run_program({.program = CORVALA_PATH,
                                 .directory = directory.path,
                                 .input = saved_game ? "2\n4\ns\n3\n" : "2\n1\n3\n"},
                                5);
                EXPECT_FALSE(run.timed_out);
                EXPECT_EQ(run.exit_status, 0);
                EXPECT_EQ(run.out, saved_game ? no_saved_game : no_puzzle_file);
                EXPECT_EQ(run.err, "");
            }
        }
    }
}

// Whether the account may run the program: a build tree inside a private directory is out of
// its reach.
bool may_run(const Account& account, const std::string& program) {
    const pid_t child = fork();
    if (child == 0) {
        const bool switched =
            setgroups(0, nullptr) == 0 && setgid(account.group) == 0 && setuid(account.user) == 0;
        _exit(switched && access(program.c_str(), X_OK) == 0 ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// An account without root's privilege to run the program as when the tests run as root (root
// may write any file, so a protected game would not stop it); none when the tests do not run as
// root (the program then runs as the tests do), or when no such account can run the program.
std::optional<Account> unprivileged_account(const std::string& program) {
    if (geteuid() != 0) return std::nullopt;
    const passwd* nobody = getpwnam("nobody");
    if (nobody == nullptr || nobody->pw_uid == 0) return std::nullopt;
    const Account account{nobody->pw_uid, nobody->pw_gid};
    if (!may_run(account, program)) return std::nullopt;
    return account;
}

// Hands the directory and everything in it to the account.
void give_to(const std::string& directory, const Account& account) {
    ASSERT_EQ(lchown(directory.c_str(), account.user, account.group), 0);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
        ASSERT_EQ(lchown(entry.path().c_str(), account.user, account.group), 0);
    }
}

// Saving over a game keeps its permission bits, and a game its owner may not write is refused
// as opening it for writing would refuse it: "save failed", and the game goes on.
TEST(Game, SavingOverAGameKeepsItsPermissionsAndRefusesAProtectedOne) {
    const bool as_root = geteuid() == 0;
    const std::optional<Account> player = unprivileged_account(CORVALA_PATH);
    const bool refusal_observable = !as_root || player.has_value();
    if (!refusal_observable) {
        std::cout << "not run (running as root, with no unprivileged account that can run the "
                     "game): the refusal of a protected saved game\n";
    }
    const std::string old_game = kPuzzle + kSolution;
    const std::string new_game = kPuzzle + kPuzzle;
    const struct {
        const char* name;
        mode_t mode;
        bool refused;
    } cases[] = {
        {"read-only", 0444, true},
        {"private", 0600, false},
        {"readable by the group", 0640, false},
        {"write-only", 0200, false},
    };
    const std::string refused = kStart + kTurnRow + kEnterName + kSaveFailed + kRow +
                                kGameSolution + board(kSolution) + kEnd;
    const std::string replaced = kStart + kTurnRow + saved() + kEnd;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.refused && !refusal_observable) continue;
        TempDir directory;
        write_files(directory.path, merged({kPlayDirectory, {{"Paused/g.txt", old_game}}}));
        const std::string game = directory.path + "/Paused/g.txt";
        ASSERT_EQ(chmod(game.c_str(), c.mode), 0);
        if (player) give_to(directory.path, *player);
        const RunResult run =
            run_program({.program = CORVALA_PATH,
                         .directory = directory.path,
                         .input = c.refused ? "2\n1\nx\ng\ns\n3\n" : "2\n1\nx\ng\n3\n",
                         .run_as = player});
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(run.out, c.refused ? refused : replaced);
        EXPECT_EQ(run.err, "");
        struct stat status {};
        ASSERT_EQ(stat(game.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, c.mode);
        chmod(game.c_str(), 0600);  // so that the tests can read it back
        EXPECT_EQ(read_file(game), c.refused ? old_game : new_game);
        EXPECT_EQ(
            std::distance(std::filesystem::directory_iterator(directory.path + "/Paused"), {}),
            2);  // .keep and the game: no temporary left
    }
}

// A saved game that is a symbolic link is replaced by a game of its own with the permissions of
// a new file; the file the link led to, whatever its bits, is left as it was.
TEST(Game, SavingOverALinkGivesTheGameTheModeOfANewFile) {
    const mode_t mask = umask(0);
    umask(mask);
    const std::string old_game = kPuzzle + kSolution;
    const std::string replaced = kStart + kTurnRow + saved() + kEnd;
    for (const mode_t target_mode : {mode_t{0777}, mode_t{0755}}) {
        SCOPED_TRACE("a link to a file of mode " + std::to_string(target_mode));
        TempDir directory;
        write_files(directory.path, merged({kPlayDirectory, {{"elsewhere/theirs", old_game}}}));
        const std::string target = directory.path + "/elsewhere/theirs";
        const std::string game = directory.path + "/Paused/g.txt";
        ASSERT_EQ(chmod(target.c_str(), target_mode), 0);
        ASSERT_EQ(symlink(target.c_str(), game.c_str()), 0);
        const RunResult run = run_program(
            {.program = CORVALA_PATH, .directory = directory.path, .input = "2\n1\nx\ng\n3\n"});
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(run.out, replaced);
        struct stat status {};
        ASSERT_EQ(lstat(game.c_str(), &status), 0);
        EXPECT_TRUE(S_ISREG(status.st_mode));
        EXPECT_EQ(status.st_mode & 07777, 0666 & ~mask);
        EXPECT_EQ(read_file(game), kPuzzle + kPuzzle);
        ASSERT_EQ(stat(target.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, target_mode);
        EXPECT_EQ(read_file(target), old_game);
    }
}

// What the process is given, not what the player types: a file-size limit below a saved game
// makes the save fail like a full disk and the game goes on; standard output that cannot be
// written (a full device, a closed descriptor) stops the game at once with a message on
// standard error, however much input follows.
TEST(Game, ALimitOrABrokenOutputIsReportedAndTheGameStopsOrGoesOn) {
    // Input that would play game after game for as long as it lasts.
    std::string endless;
    for (int game = 0; game < 2000; ++game) endless += "2\n1\n1 1 1\nx\ng\n";
    const struct {
        const char* name;
        Command command;
        int status;
        std::string out;
        std::string err;
    } cases[] = {
        {"a file-size limit below a saved game",
         {.program = CORVALA_PATH,
          .input = "2\n1\nx\ng\ns\n3\n",
          .file_size_limit = 100},  // a saved game is 162 bytes
         0,
         kStart + kTurnRow + kEnterName + kSaveFailed + kRow + kGameSolution + board(kSolution) +
             kEnd,
         ""},
        {"Corvala on a full device",
         {.program = CORVALA_PATH, .input = endless, .output_path = "/dev/full"},
         1,
         "",
         "Corvala: write error: No space left on device\n"},
        {"Bellwick on a full device",
         {.program = BELLWICK_PATH, .input = endless, .output_path = "/dev/full"},
         1,
         "",
         "Bellwick: write error: No space left on device\n"},
        {"Corvala with its output closed",
         {.program = CORVALA_PATH, .input = endless, .close_output = true},
         1,
         "",
         "Corvala: write error: Bad file descriptor\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir directory;
        write_files(directory.path, kPlayDirectory);
        Command command = c.command;
        command.directory = directory.path;
        const RunResult run = run_program(command, 10);
        EXPECT_FALSE(run.timed_out);
        EXPECT_EQ(run.exit_status, c.status);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(
            std::distance(std::filesystem::directory_iterator(directory.path + "/Paused"), {}),
            1);  // only .keep: no game saved, no temporary left
    }
}

// A parent may leave the input pipe non-blocking: the game still waits for what is typed.
TEST(Game, WaitsForInputThatANonBlockingPipeHasNotBroughtYet) {
    const std::string expected = kStart + kTurnRow + kGameSolution + board(kSolution) + kEnd;
    for (const char* program : {CORVALA_PATH, BELLWICK_PATH}) {
        SCOPED_TRACE(program);
        TempDir directory;
        write_files(directory.path, kPlayDirectory);
        RunningProgram running(
            {.program = program, .directory = directory.path, .nonblocking_input = true});
        ASSERT_TRUE(running.wait_for_output(kMenu, 5000)) << running.out;
        running.keep_running_for(200);
        EXPECT_TRUE(running.running());
        running.write_input("2\n");
        ASSERT_TRUE(running.wait_for_output(kDifficultyMenu, 5000)) << running.out;
        running.keep_running_for(200);
        running.write_input("1\ns\n3\n");
        running.close_input();
        const RunResult run = running.finish();
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(run.out, expected);
        EXPECT_EQ(run.err, "");
    }
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

// Endless input, as far as a read can tell: far more than the memory limit below allows, in
// one token, one line or one name. A sanitized build keeps its shadow memory, so it runs a
// smaller input and only the transcripts are checked.
constexpr std::size_t kEndless = kSanitized ? 1U << 20U : 24U << 20U;
constexpr std::size_t kAddressSpaceLimit = 16U << 20U;
constexpr long kMemoryGoalKb = 8L * 1024;

TEST(Game, EndlessInputKeepsMemorySmallAndTheTranscriptUnchanged) {
    const std::string row = "12345678.";
    const std::string typed_row = row + std::string(72, '0');
    const struct {
        const char* name;
        std::string input;
        std::string expected;
        std::string input_file{};  // standard input, when not the input text
    } cases[] = {
        {"a token at the main menu", std::string(kEndless, '1') + "\n3\n", kMenu + kEnd},
        {"a grid row", "1\n" + row + std::string(kEndless, '7') + "\n\n\n\n\n\n\n\n\n3\n",
         kMenu + kEnterGrid + kGivenInput + shown(typed_row) + kSolving + kSolutionHeading +
             shown(kEmptyCompletion, givens_of(typed_row)) + kEnd},
        {"a token at the Row prompt", "2\n1\n" + std::string(kEndless, '5') + "\ns\n3\n",
         kStart + kTurnRow + kRowOut + kRow + kGameSolution + board(kSolution) + kEnd},
        {"a name at the save prompt", "2\n1\nx\n" + std::string(kEndless, 'n') + "\ns\n3\n",
         kStart + kTurnRow + kEnterName + kInvalidName + kRow + kGameSolution + board(kSolution) +
             kEnd},
        {"a name at the resume prompt", "2\n4\n" + std::string(kEndless, 'n') + "\n3\n",
         opening(kEnterSavedName) + kNoSavedGame + kEnd},
        // Zeros are no white space: the menu's token never ends, and the program reads on.
        {"zeros for ever", "", kMenu, "/dev/zero"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir directory;
        write_files(directory.path, kPlayDirectory);
        // Endless zeros are cut off after two seconds of reading.
        const RunResult run =
            run_program({.program = CORVALA_PATH,
                         .directory = directory.path,
                         .input = c.input,
                         .input_path = c.input_file,
                         .address_space_limit = kSanitized ? 0 : kAddressSpaceLimit},
                        c.input_file.empty() ? 60 : 2);
        EXPECT_EQ(run.timed_out, !c.input_file.empty());
        if (c.input_file.empty()) {
            EXPECT_EQ(run.exit_status, 0);
        }
        EXPECT_EQ(run.out, c.expected);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(
            std::distance(std::filesystem::directory_iterator(directory.path + "/Paused"), {}),
            1);  // only .keep
        if (!kSanitized) {
            EXPECT_LT(run.max_resident_kb, kMemoryGoalKb);
        }
    }
}

}  // namespace
}  // namespace tessarin::e2e
