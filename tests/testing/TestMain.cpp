// The main of every test program: each run gets a scratch folder of its own, made with mkdtemp
// under the caller's TMPDIR (or /tmp), and every temporary file of the run (the tests', and the
// programs they start) goes inside it, through TMPDIR and TEST_TMPDIR. The folder is removed
// when the run ends, so runs side by side never share a name and a finished run leaves nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

std::string& Scratch() {
    static std::string folder;
    return folder;
}

// Runs at exit, after every handler the tests registered later (those may still use the folder).
void RemoveScratch() {
    std::error_code ignored;
    std::filesystem::remove_all(Scratch(), ignored);
}

std::string MakeScratchFolder() {
    const char* parent = std::getenv("TMPDIR");
    std::string pattern = (parent != nullptr && *parent == '/' ? std::string(parent) : "/tmp");
    pattern += "/dorvanel-test-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return {};
    // Tests that run the game as another user need it to reach their files inside.
    std::error_code ignored;
    std::filesystem::permissions(pattern, std::filesystem::perms::owner_all |
                                              std::filesystem::perms::group_read |
                                              std::filesystem::perms::group_exec |
                                              std::filesystem::perms::others_read |
                                              std::filesystem::perms::others_exec,
                                 ignored);
    return pattern;
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    Scratch() = MakeScratchFolder();
    if (Scratch().empty()) {
        std::fprintf(stderr, "cannot make a scratch folder for the tests\n");
        return 1;
    }
    std::atexit(RemoveScratch);
    setenv("TMPDIR", Scratch().c_str(), 1);
    setenv("TEST_TMPDIR", Scratch().c_str(), 1);
    return RUN_ALL_TESTS();
}
