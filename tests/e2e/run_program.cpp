// Process plumbing for the end-to-end tests: fork, pipes, a poll loop with a deadline.
#include "e2e/run_program.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace tessarin::e2e {

namespace fs = std::filesystem;

// Feeds a child process and collects its output through pipes, with the deadlines kept on the
// parent's side. The RunningProgram constructor forks, sets the child up and returns once the exec
// has happened or the child has given up. From then on pump alone moves bytes, and the calls that
// queue input, wait or finish all work by calling it. The child is waited for once: reaped_
// records that, and status_ keeps the result for finish. run_program strings these steps together
// for a run with fixed input, and the file helpers prepare and check its directory.
TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "tessarin-e2e-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the pattern must be a writable buffer and holds the
    // real name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // A directory without the owner's write permission cannot be emptied, so the permissions are
    // added back before the removal. Both calls take an error_code because a destructor must not
    // throw.
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path, ignored);
}

void write_files(const std::string& directory, const std::map<std::string, std::string>& files) {
    for (const auto& [name, content] : files) {
        // The names must be relative: joining an absolute path would drop the directory.
        const fs::path target = fs::path(directory) / name;
        fs::create_directories(target.parent_path());
        std::ofstream(target, std::ios::binary) << content;
    }
}

std::string read_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return "<missing>";
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

std::string first_difference(const std::string& expected, const std::string& actual) {
    if (expected == actual) return {};
    const auto [at_expected, at_actual] = std::ranges::mismatch(expected, actual);
    const auto offset = static_cast<std::size_t>(at_expected - expected.begin());
    const std::size_t start = expected.rfind('\n', offset == 0 ? 0 : offset - 1);
    const std::size_t line_start = start == std::string::npos || offset == 0 ? 0 : start + 1;
    const auto line_of = [line_start](const std::string& text) {
        if (line_start >= text.size()) return std::string("<end>");
        return text.substr(line_start, text.find('\n', line_start) - line_start);
    };
    const auto line =
        std::count(expected.begin(), expected.begin() + static_cast<long>(line_start), '\n') + 1;
    return "line " + std::to_string(line) + ": expected '" + line_of(expected) + "', got '" +
           line_of(actual) + "'";
}

void exec_command(const Command& command) {
    // The directory changes before execv, so a relative program path is resolved from the new one.
    // Failures leave through _exit, which runs none of the exit handlers and flushes none of the
    // stream buffers copied from the parent.
    if (!command.directory.empty() && chdir(command.directory.c_str()) != 0) _exit(127);
    std::vector<char*> words;
    words.push_back(const_cast<char*>(command.program.c_str()));
    for (const std::string& argument : command.arguments) {
        words.push_back(const_cast<char*>(argument.c_str()));
    }
    words.push_back(nullptr);
    execv(command.program.c_str(), words.data());
    _exit(127);
}

namespace {

// The most memory the process has held at once so far, in kB (0 once it has ended). Read from
// the process while it runs: the kernel's own figure for a child, reported at its end, also
// counts the memory of the test process that forked it.
long peak_resident_kb(pid_t process) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    std::string field;
    while (status >> field) {
        if (field == "VmHWM:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
    }
    return 0;
}

// Waits until the child has replaced itself with the program: the pipe's write end closes on
// exec. Only then is the memory read from /proc the program's own.
void wait_for_exec(int exec_done) {
    char ignored = 0;
    // Nothing is ever written to this pipe, so read returns 0 once the last write end closes. That
    // also happens when the child exits during its setup, so a failed start does not hang here.
    while (read(exec_done, &ignored, 1) < 0 && errno == EINTR) {
    }
    close(exec_done);
}

// Puts the path in place of the standard stream, or exits the child with 127.
void redirect(const std::string& path, int flags, int stream) {
    const int fd = open(path.c_str(), flags);
    if (fd < 0 || dup2(fd, stream) < 0) _exit(127);
    close(fd);
}

}  // namespace

RunningProgram::RunningProgram(const Command& command) {
    int to_child[2];
    int from_child[2];
    int errors_from_child[2];
    int exec_done[2];
    if (pipe(to_child) != 0 || pipe(from_child) != 0 || pipe(errors_from_child) != 0 ||
        pipe2(exec_done, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    child_ = fork();
    if (child_ < 0) throw std::runtime_error("fork failed");
    if (child_ == 0) {
        // Soft and hard limit are set alike, so an unprivileged program cannot raise them again; 0
        // leaves the inherited limit.
        for (const auto& [resource, bytes] : {std::pair{RLIMIT_AS, command.address_space_limit},
                                              std::pair{RLIMIT_FSIZE, command.file_size_limit},
                                              std::pair{RLIMIT_STACK, command.stack_limit}}) {
            const rlimit limit{bytes, bytes};
            if (bytes != 0 && setrlimit(resource, &limit) != 0) _exit(127);
        }
        dup2(to_child[0], STDIN_FILENO);
        dup2(from_child[1], STDOUT_FILENO);
        dup2(errors_from_child[1], STDERR_FILENO);
        // A leftover copy of to_child[1] would keep the child from ever seeing the end of its own
        // input. exec_done[1] is left out of the list on purpose: its closing at exec is the
        // signal the parent waits for.
        for (const int fd : {to_child[0], to_child[1], from_child[0], from_child[1],
                             errors_from_child[0], errors_from_child[1], exec_done[0]}) {
            close(fd);
        }
        if (!command.input_path.empty()) redirect(command.input_path, O_RDONLY, STDIN_FILENO);
        // There is no O_CREAT or O_TRUNC, so the output path must already exist and keeps its old
        // content.
        if (!command.output_path.empty()) redirect(command.output_path, O_WRONLY, STDOUT_FILENO);
        if (command.close_output) close(STDOUT_FILENO);
        if (command.nonblocking_input &&
            fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK) != 0) {
            _exit(127);
        }
        // The user is switched last, because without root's privilege the groups could no longer
        // be changed. The redirected paths above are opened as the original account, while chdir
        // and execv run as the new one.
        if (command.run_as && (setgroups(0, nullptr) != 0 || setgid(command.run_as->group) != 0 ||
                               setuid(command.run_as->user) != 0)) {
            _exit(127);
        }
        exec_command(command);
    }
    // The parent must drop the child's ends, or its reads would never reach end of file; with
    // exec_done[1] still open, wait_for_exec would block forever.
    close(to_child[0]);
    close(from_child[1]);
    close(errors_from_child[1]);
    close(exec_done[1]);
    wait_for_exec(exec_done[0]);
    // Writing to a program that has gone then fails with an error pump can handle, instead of
    // killing the test process.
    signal(SIGPIPE, SIG_IGN);
    input_ = to_child[1];
    // A blocking write of a long input could stall while the child waits for its output to be
    // read.
    fcntl(input_, F_SETFL, O_NONBLOCK);
    output_ = from_child[0];
    errors_ = errors_from_child[0];
}

RunningProgram::~RunningProgram() {
    if (!reaped_) {
        kill(child_, SIGKILL);
        waitpid(child_, &status_, 0);
    }
    for (const int fd : {input_, output_, errors_}) {
        if (fd >= 0) close(fd);
    }
}

void RunningProgram::write_input(const std::string& text) {
    input_text_ += text;
    pump(0);
}

void RunningProgram::close_input() {
    closing_input_ = true;
    pump(0);
}

// Writes what it can of the queued input, reads what has arrived on either output, waiting at
// most the time given; false once both outputs are closed.
bool RunningProgram::pump(int milliseconds) {
    // Tested before writing, so when the last bytes go out in one call, the pipe is closed by the
    // next.
    if (input_ >= 0 && closing_input_ && input_written_ == input_text_.size()) {
        close(input_);
        input_ = -1;
    }
    if (output_ < 0 && errors_ < 0) return false;
    const bool feeding = input_ >= 0 && input_written_ < input_text_.size();
    // poll skips negative descriptors, so a closed output keeps its slot. The input is passed only
    // while text is queued, since an idle writable pipe would wake the loop at once every time.
    pollfd fds[3] = {{output_, POLLIN, 0}, {errors_, POLLIN, 0}, {input_, POLLOUT, 0}};
    const int ready = poll(fds, feeding ? 3 : 2, milliseconds);
    // Not read after reaping, when the process id may belong to another process. The maximum keeps
    // a later 0 from erasing the peak.
    if (!reaped_) max_resident_kb_ = std::max(max_resident_kb_, peak_resident_kb(child_));
    if (ready <= 0) return true;
    for (int i = 0; i < 2; ++i) {
        // A hang-up still goes through read, which hands over the remaining bytes first and
        // returns 0 only after them.
        if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
        int& fd = i == 0 ? output_ : errors_;
        char buffer[4096];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got > 0) {
            (i == 0 ? out : err).append(buffer, static_cast<std::size_t>(got));
        } else {
            close(fd);
            fd = -1;
        }
    }
    if (feeding && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
        const ssize_t sent =
            write(input_, input_text_.data() + input_written_, input_text_.size() - input_written_);
        // A write may take only part of the text; the rest goes out in later calls.
        if (sent > 0) input_written_ += static_cast<std::size_t>(sent);
        if (sent < 0) {
            // The program closed its input: the rest cannot be delivered.
            close(input_);
            input_ = -1;
        }
    }
    return true;
}

bool RunningProgram::wait_for_output(const std::string& text, int milliseconds, std::size_t from) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (out.find(text, from) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !pump(static_cast<int>(left.count()))) {
            return out.find(text, from) != std::string::npos;
        }
    }
    return true;
}

void RunningProgram::keep_running_for(int milliseconds) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !pump(static_cast<int>(left.count()))) return;
    }
}

bool RunningProgram::running() {
    if (reaped_) return false;
    // The status is kept for finish. Nothing is read here, so a program stuck on a full output
    // pipe goes on counting as running.
    if (waitpid(child_, &status_, WNOHANG) == 0) return true;
    reaped_ = true;
    return false;
}

RunResult RunningProgram::finish(int milliseconds) {
    RunResult run;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            run.timed_out = true;
            break;
        }
        // The loop ends when both outputs are closed, not at the exit, so text still in the pipes
        // is collected.
        if (!pump(static_cast<int>(left.count()))) break;
    }
    if (!reaped_) {
        if (run.timed_out) kill(child_, SIGKILL);
        waitpid(child_, &status_, 0);
        reaped_ = true;
    }
    run.out = out;
    run.err = err;
    run.max_resident_kb = max_resident_kb_;
    // After a timeout both fields keep their defaults, so the SIGKILL sent above is not reported
    // as the program's own end.
    if (!run.timed_out && WIFEXITED(status_)) run.exit_status = WEXITSTATUS(status_);
    if (!run.timed_out && WIFSIGNALED(status_)) run.end_signal = WTERMSIG(status_);
    return run;
}

RunResult run_program(const Command& command, int time_limit_seconds) {
    RunningProgram program{command};
    program.write_input(command.input);
    // Without this, a program that reads to the end of its input would run into the time limit.
    program.close_input();
    return program.finish(time_limit_seconds * 1000);
}

}  // namespace tessarin::e2e
