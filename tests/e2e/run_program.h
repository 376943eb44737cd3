// Runs a built program as a user would: with arguments, in a temporary working directory of
// the test's own, standard input from a pipe (or a path), standard output and standard error
// captured whole. The one way the tests start a child process.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tessarin::e2e {

// A user and group to run a program as.
struct Account {
    uid_t user = 0;
    gid_t group = 0;
};

struct Command {
    std::string program{};
    std::vector<std::string> arguments{};
    std::string directory{};  // the working directory
    std::string input{};      // the whole standard input, through a pipe
    // When set, the path opened as standard input or standard output instead of a pipe, such
    // as a directory or /dev/full.
    std::string input_path{};
    std::string output_path{};
    // A hard limit on the program's address space in bytes (0: none); past it an allocation
    // fails as it would on a machine out of memory.
    std::size_t address_space_limit = 0;
    // When set, the program runs as this account (switching to it takes root's privilege).
    std::optional<Account> run_as{};
    // Hard limits on the size of a file the program writes (RLIMIT_FSIZE) and on its stack
    // (RLIMIT_STACK, which also sets the stack its threads get) in bytes; 0: as the tests have
    // them.
    std::size_t file_size_limit = 0;
    std::size_t stack_limit = 0;
    // Standard input left non-blocking, as a careless parent may leave a pipe.
    bool nonblocking_input = false;
    // Standard output closed, not a pipe.
    bool close_output = false;
};

struct RunResult {
    std::string out;
    std::string err;
    int exit_status = -1;  // -1 when the program did not exit normally (or was killed)
    bool timed_out = false;
    int end_signal = 0;  // the signal that ended the program, if one did
    // The most memory the program held at once (its peak resident set in kB), as last read
    // while it ran; each wake of the loop that feeds and reads it reads it again.
    long max_resident_kb = 0;
};

// A fresh temporary directory, removed with its contents when the object goes.
struct TempDir {
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string path;
};

// Writes each file (a relative path, directories made as needed) below the directory.
void write_files(const std::string& directory, const std::map<std::string, std::string>& files);

// The content of a file, or "<missing>" when it cannot be read.
std::string read_file(const std::string& path);

// Where two long outputs part, for a failure message that stays short: the number of the first
// line that differs and that line in each. Empty when they are the same.
std::string first_difference(const std::string& expected, const std::string& actual);

// Runs the command to its end; a run that takes longer than the time limit is killed and
// reported as timed out.
RunResult run_program(const Command& command, int time_limit_seconds = 20);

// A program still running, for tests that watch its output arrive while it works.
class RunningProgram {
  public:
    // Starts the command; its standard input is a pipe left open (see close_input).
    explicit RunningProgram(const Command& command);
    ~RunningProgram();  // kills the program if it is still running
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // Queues text for standard input; it is written while the outputs are read, so neither
    // side can block the other.
    void write_input(const std::string& text);
    // Closes standard input once the queued text is written.
    void close_input();
    // Reads standard output and standard error until standard output holds the text at or
    // after the position given, or the time runs out; false in that case or when the program
    // ended first.
    bool wait_for_output(const std::string& text, int milliseconds, std::size_t from = 0);
    // Goes on feeding and reading for the time given.
    void keep_running_for(int milliseconds);
    // Whether the program is still running (it has not exited and was not reaped).
    bool running();
    // Waits for the end, reading both outputs; the status as in RunResult.
    RunResult finish(int milliseconds = 20000);

    std::string out;
    std::string err;

  private:
    bool pump(int milliseconds);

    pid_t child_ = -1;
    std::string input_text_;
    std::size_t input_written_ = 0;
    bool closing_input_ = false;
    int input_ = -1;
    int output_ = -1;
    int errors_ = -1;
    bool reaped_ = false;
    int status_ = 0;
    long max_resident_kb_ = 0;
};

// In a child process just forked: goes to the command's directory and runs its program with
// its arguments; never returns.
[[noreturn]] void exec_command(const Command& command);

}  // namespace tessarin::e2e
