#include "Encoder.h"

#include "Output.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace artgen {

namespace {

// Feeds all of `bytes` to the pipe; false when the reader went away.
bool feed(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

void encodeMp3(std::span<const std::uint8_t> wav, const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    // Constant 128 kbit/s mono, no replay-gain analysis. The info tag is kept: it tells
    // decoders the encoder delay and padding, so players that honour it loop without a gap.
    const std::string out = path.string();
    std::vector<std::string> args = {"lame", "--quiet", "--noreplaygain", "-b", "128", "-m", "m",
                                     "-q", "2", "-", out};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    int pipeFds[2];   // close-on-exec, so a second encoder never holds this one's input open
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw Failure("cannot make a pipe for lame");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[0], STDIN_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "lame", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[0]);
    if (spawned != 0) {
        ::close(pipeFds[1]);
        throw Failure("cannot run lame (install the Debian package lame)");
    }
    const bool fed = feed(pipeFds[1], wav);
    ::close(pipeFds[1]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    if (!fed || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw Failure("lame failed to encode " + out);
    }
}

} // namespace artgen
