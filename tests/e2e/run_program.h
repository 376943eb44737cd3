// Runs a built program as a user would: in a fresh temporary working directory, standard input
// from a pipe (or a file), standard output and standard error captured whole.
#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tessarin::e2e {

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

// A user and group to run a program as.
struct Account {
    uid_t user = 0;
    gid_t group = 0;
};

struct RunOptions {
    int time_limit_seconds = 20;
    // A hard limit on the program's address space in bytes (0: none); past it an allocation
    // fails as it would on a machine out of memory.
    std::size_t address_space_limit = 0;
    // When set, standard input is this file (/dev/zero, say) instead of the input text.
    std::string input_file;
    // When set, the program runs as this account (which needs the privilege to switch to it).
    std::optional<Account> run_as{};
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

// Runs the program in the directory with the input as its whole standard input; a run that
// takes longer than the time limit is killed and reported as timed out.
RunResult run_program(const std::string& program, const std::string& directory,
                      const std::string& input, const RunOptions& options = {});

// One exchange of a conversation with a program: the answer is written once the prompt has
// arrived, after the prompts of the turns before it.
struct Turn {
    std::string prompt;
    std::string answer;
};

// Runs the program as run_program does, but holds each answer back until its prompt arrives,
// as a player at the keyboard would: a prompt left in the program's buffer stalls the
// conversation until the time limit. The input ends after the last answer.
RunResult converse(const std::string& program, const std::string& directory,
                   const std::vector<Turn>& turns, const RunOptions& options = {});

}  // namespace tessarin::e2e
