#pragma once

#include "serialization/JsonText.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The real program, started from a test in a folder of its own and checked from outside: its
// exit, its lines on stderr and its settings store as --print-settings shows it.
namespace storetest {

namespace fs = std::filesystem;

inline std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline int LineCount(const std::string& text) {
    int lines = 0;
    for (const char c : text)
        lines += c == '\n';
    return lines;
}

// The program under test: this build's, or the one DORVANEL_GAME names (a copy kept apart for a
// long run while the build changes).
inline std::string Program() {
    const char* other = std::getenv("DORVANEL_GAME");
    return other != nullptr && *other != '\0' ? other : DORVANEL_BINARY;
}

// Whether the nobody user can start the program (a build in a private folder it cannot enter).
inline bool NobodyCanRun() {
    const pid_t child = fork();
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(1);
        _exit(access(Program().c_str(), X_OK) == 0 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// One started program. Its standard output and error go to files in `folder`.
class GameProcess {
public:
    // `unprivileged`: run as the nobody user when the test runs as root, so that file
    // permissions apply to the program.
    GameProcess(const fs::path& folder, const std::vector<std::string>& args,
                const std::string& name = "game", bool unprivileged = false)
        : out_(folder / (name + ".out")), err_(folder / (name + ".err")) {
        pid_ = fork();
        if (pid_ != 0) return;
        if (chdir(folder.c_str()) != 0) _exit(126);
        const int out = open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(err, 2);
        constexpr uid_t kNobody = 65534;
        if (unprivileged && geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(125);
        const std::string program = Program();
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;
    ~GameProcess() {
        if (pid_ > 0 && !reaped_) kill();
    }

    // Kills the program at once; true when it was still running.
    bool kill() {
        ::kill(pid_, SIGKILL);
        const int status = wait();
        return status == -SIGKILL;
    }
    // The exit status, or minus the signal that ended it.
    int wait() {
        if (!reaped_) {
            int raw = 0;
            waitpid(pid_, &raw, 0);
            status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw);
            reaped_ = true;
        }
        return status_;
    }
    std::string out() const { return ReadAll(out_); }
    std::string err() const { return ReadAll(err_); }

private:
    fs::path out_, err_;
    pid_t pid_ = -1;
    bool reaped_ = false;
    int status_ = -1;
};

// What --print-settings shows of a store; `ok` is false when it could not be shown.
struct StoreView {
    bool printed = false; // the store was shown as a JSON object
    bool ok = false;      // and its profile text, if any, is a JSON object too
    std::string text;
    rapidjson::Document settings;
    rapidjson::Document profile; // the "profile" text, parsed; null when absent

    bool has(const char* key) const { return settings.IsObject() && settings.HasMember(key); }
    bool flag(const char* key) const { return has(key) && settings[key].IsTrue(); }
    double number(const char* key) const {
        return profile.IsObject() && profile.HasMember(key) && profile[key].IsNumber()
                   ? profile[key].GetDouble()
                   : 0.0;
    }
};

inline StoreView ViewStore(const fs::path& folder, const std::string& store) {
    GameProcess print(folder, {"--print-settings", "--store", store}, "print");
    StoreView view;
    const int status = print.wait();
    view.text = print.out() + print.err();
    const bool printed = status == 0 &&
                         serialization::ParseDocument(view.settings, view.text.c_str()) &&
                         view.settings.IsObject();
    view.printed = printed;
    view.ok = printed;
    if (printed && view.has("profile") && view.settings["profile"].IsString())
        view.ok =
            serialization::ParseDocument(view.profile, view.settings["profile"].GetString()) &&
            view.profile.IsObject();
    return view;
}

// A fresh folder under the test's temporary folder, removed again at the end.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name)
        : path_(fs::path(testing::TempDir()) / (name + "_" + std::to_string(getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

} // namespace storetest
