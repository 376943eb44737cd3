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
#include <vector>

namespace tessarin::e2e {

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "tessarin-e2e-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path, ignored);
}

void write_files(const std::string& directory, const std::map<std::string, std::string>& files) {
    for (const auto& [name, content] : files) {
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
    while (read(exec_done, &ignored, 1) < 0 && errno == EINTR) {
    }
    close(exec_done);
}

}  // namespace

RunResult converse(const std::string& program, const std::string& directory,
                   const std::vector<Turn>& turns, const RunOptions& options) {
    int to_child[2];
    int from_child[2];
    int errors_from_child[2];
    int exec_done[2];
    if (pipe(to_child) != 0 || pipe(from_child) != 0 || pipe(errors_from_child) != 0 ||
        pipe2(exec_done, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        if (options.address_space_limit != 0) {
            const rlimit limit{options.address_space_limit, options.address_space_limit};
            if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(127);
        }
        const int input_source =
            options.input_file.empty() ? to_child[0] : open(options.input_file.c_str(), O_RDONLY);
        if (input_source < 0) _exit(127);
        dup2(input_source, STDIN_FILENO);
        dup2(from_child[1], STDOUT_FILENO);
        dup2(errors_from_child[1], STDERR_FILENO);
        for (const int fd : {to_child[0], to_child[1], from_child[0], from_child[1],
                             errors_from_child[0], errors_from_child[1], exec_done[0]}) {
            close(fd);
        }
        if (options.run_as && (setgroups(0, nullptr) != 0 || setgid(options.run_as->group) != 0 ||
                               setuid(options.run_as->user) != 0)) {
            _exit(127);
        }
        if (chdir(directory.c_str()) != 0) _exit(127);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(to_child[0]);
    close(from_child[1]);
    close(errors_from_child[1]);
    close(exec_done[1]);
    wait_for_exec(exec_done[0]);
    signal(SIGPIPE, SIG_IGN);
    fcntl(to_child[1], F_SETFL, O_NONBLOCK);

    RunResult run;
    std::string released;  // the answers whose prompts have arrived
    std::size_t written = 0;
    std::size_t next_turn = 0;
    std::size_t matched = 0;  // the output before this is matched to prompts already
    int input_fd = to_child[1];
    if (!options.input_file.empty()) close(input_fd), input_fd = -1;
    int open_outputs = 2;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(options.time_limit_seconds);
    while (open_outputs > 0) {
        while (next_turn < turns.size()) {
            const std::size_t at = run.out.find(turns[next_turn].prompt, matched);
            if (at == std::string::npos) break;
            matched = at + turns[next_turn].prompt.size();
            released += turns[next_turn].answer;
            ++next_turn;
        }
        // Every answer written: the input ends.
        if (input_fd >= 0 && next_turn == turns.size() && written == released.size()) {
            close(input_fd), input_fd = -1;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            run.timed_out = true;
            kill(child, SIGKILL);
            break;
        }
        const bool to_write = input_fd >= 0 && written < released.size();
        pollfd fds[3] = {{from_child[0], POLLIN, 0},
                         {errors_from_child[0], POLLIN, 0},
                         {to_write ? input_fd : -1, POLLOUT, 0}};
        poll(fds, 3, static_cast<int>(left.count()));
        run.max_resident_kb = std::max(run.max_resident_kb, peak_resident_kb(child));
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || (fds[i].revents & (POLLIN | POLLHUP)) == 0) continue;
            char buffer[4096];
            const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                (i == 0 ? run.out : run.err).append(buffer, static_cast<std::size_t>(got));
            } else {
                close(fds[i].fd);
                (i == 0 ? from_child[0] : errors_from_child[0]) = -1;
                --open_outputs;
            }
        }
        if (to_write && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
            const ssize_t sent =
                write(input_fd, released.data() + written, released.size() - written);
            if (sent > 0) written += static_cast<std::size_t>(sent);
            if (sent < 0) close(input_fd), input_fd = -1;
        }
    }
    if (input_fd >= 0) close(input_fd);
    if (from_child[0] >= 0) close(from_child[0]);
    if (errors_from_child[0] >= 0) close(errors_from_child[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!run.timed_out && WIFEXITED(status)) run.exit_status = WEXITSTATUS(status);
    if (!run.timed_out && WIFSIGNALED(status)) run.end_signal = WTERMSIG(status);
    return run;
}

RunResult run_program(const std::string& program, const std::string& directory,
                      const std::string& input, const RunOptions& options) {
    // The empty prompt has always arrived: the whole input is written from the start.
    return converse(program, directory, {Turn{"", input}}, options);
}

}  // namespace tessarin::e2e
