// Xvfb and the child run: the parent keeps the offscreen rows, the child adds the xcb ones.
#include "bench/XcbRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Measures processor time from /proc and runs this program a second time against a private X
// server. RunOnXvfb starts Xvfb, learns its display number through a pipe, puts it in the
// environment with the server's pid, and then starts the same executable with kChildFlag added. In
// that second run TakeChildFlag removes the flag and XServerPid reads the pid back, so
// ProcessSeconds can be asked about the server.
extern char** environ;

namespace xcbbench {

namespace {

constexpr const char* kChildFlag = "--xcb-child";
constexpr const char* kServerPidVariable = "SKRIVO_BENCH_XSERVER_PID";

// The pointers borrow the strings' storage, so program and args must outlive the result. The
// closing null is what ends the list for posix_spawnp.
std::vector<char*> Argv(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// Kills and reaps a process when the scope ends, however the run went.
struct Reaped {
    pid_t pid;
    ~Reaped() {
        // A pid of 0 or -1 would make kill signal a whole group of processes instead of one.
        if (pid <= 0) return;
        ::kill(pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
};

}  // namespace

double ProcessSeconds(pid_t pid) {
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    double seconds = 0;
    bool any = false;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream in(task.path() / "schedstat");
        unsigned long long ns = 0;
        // The first number in schedstat is the time spent on the processor in nanoseconds: 2500000
        // adds 0.0025 s.
        if (in >> ns) {
            seconds += double(ns) * 1e-9;
            any = true;
        }
    }
    return any ? seconds : -1;
}

pid_t XServerPid() {
    const char* text = std::getenv(kServerPidVariable);
    return text ? pid_t(std::atol(text)) : 0;
}

bool TakeChildFlag(int& argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], kChildFlag) == 0) {
            // The shift includes the null at argv[argc], so the shortened list still ends in one.
            for (int j = i; j + 1 <= argc; ++j) argv[j] = argv[j + 1];
            --argc;
            return true;
        }
    return false;
}

std::string Beside(const char* name) {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (self.parent_path() / name).string();
}

pid_t Start(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv = Argv(program, args);
    pid_t pid = -1;
    return ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) == 0 ? pid
                                                                                              : -1;
}

bool Ended(pid_t pid, int& status) {
    int raw = 0;
    // A true result also reaps the process, so its status can be collected only once.
    if (::waitpid(pid, &raw, WNOHANG) != pid) return false;
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return true;
}

int RunOnXvfb(int argc, char** argv) {
    int ready[2];
    if (::pipe(ready) != 0) return 1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The pipe's write end becomes descriptor 3 in the server, the number given to -displayfd
    // below.
    posix_spawn_file_actions_adddup2(&actions, ready[1], 3);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args;
    if (const char* display = std::getenv("SKRIVO_BENCH_DISPLAY")) args.push_back(display);
    for (const char* a : {"-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"})
        args.push_back(a);
    std::vector<char*> xArgv = Argv("Xvfb", args);
    pid_t server = -1;
    const int spawned = ::posix_spawnp(&server, "Xvfb", &actions, nullptr, xArgv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ready[1]);
    if (spawned != 0) {
        ::close(ready[0]);
        std::printf(
            "\nThe xcb rows are skipped: there is no Xvfb (scripts/setup.sh installs it).\n");
        return 0;
    }
    // From here every return ends the server, after the child has been waited for.
    Reaped serverGuard{server};
    // Xvfb writes its display number once it takes clients, and nothing if it fails.
    std::string number;
    // With the parent's write end closed, a server that exits early gives end of file here rather
    // than a read that blocks forever.
    char c = 0;
    while (::read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(ready[0]);
    if (number.empty()) {
        std::printf("\nThe xcb rows are skipped: Xvfb did not start.\n");
        return 0;
    }
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::setenv(kServerPidVariable, std::to_string(server).c_str(), 1);
    // argv[0] is left out because Start puts the program's path there.
    std::vector<std::string> childArgs(argv + 1, argv + argc);
    childArgs.push_back(kChildFlag);
    std::error_code error;
    const pid_t child = Start(std::filesystem::read_symlink("/proc/self/exe", error), childArgs);
    if (child < 0) return 1;
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal counts as a failure.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace xcbbench
