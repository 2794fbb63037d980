#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// Programs started from the outside and a virtual X display for windows, shared by the tests that
// play the real program in a window and the start-up benchmark.
namespace testing {

// Starts `args` (found on the path) in the background with its output in `log`; the process id.
inline pid_t Start(const std::vector<std::string>& args, const std::filesystem::path& log) {
    const pid_t child = fork();
    if (child != 0) return child;
    std::freopen(log.c_str(), "w", stdout);
    std::freopen(log.c_str(), "a", stderr);
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

// Asks a program started by Start to end and waits for it; its exit status (-1 when killed).
inline int Stop(pid_t child) {
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A virtual display of its own (Xvfb), on a free number (or on `number` when one is given), with
// a screen of `screen` ("WIDTHxHEIGHTxDEPTH"), for as long as this lives; its log goes to `log`.
// The name is empty when the server did not start.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::filesystem::path& log,
                            const std::string& screen = "1280x720x24", int number = -1) {
        int fds[2];
        if (pipe(fds) != 0) return;
        std::vector<std::string> args{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                      screen, "-nolisten", "tcp"};
        if (number >= 0) args.insert(args.begin() + 1, ":" + std::to_string(number));
        server_ = Start(args, log);
        close(fds[1]);
        // The server writes its number and a newline, not always in one piece.
        std::string given;
        char byte = 0;
        while (read(fds[0], &byte, 1) == 1 && byte != '\n')
            given += byte;
        close(fds[0]);
        if (byte == '\n' && !given.empty()) name_ = ":" + given;
    }
    ~VirtualDisplay() {
        if (server_ > 0) Stop(server_);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& name() const { return name_; }

private:
    pid_t server_ = -1;
    std::string name_;
};

} // namespace testing
