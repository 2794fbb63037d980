/*
 * Checks which save folder is chosen from two values passed in directly, so the process
 * environment is neither read nor changed. An absolute data home wins, an empty or relative one
 * falls back to the home folder, and without either the answer is an empty path.
 */
#include "SaveFolder.h"
#include "testing/CaseNames.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* xdgDataHome; // null: unset
    const char* home;
    const char* folder; // "" when there is nowhere to save
};

class SaveFolderLookup : public testing::TestWithParam<Case> {};

TEST_P(SaveFolderLookup, FollowsTheBaseDirectoryRules) {
    const Case c = GetParam();
    EXPECT_EQ(shell::SaveFolderFor(c.xdgDataHome, c.home).string(), c.folder);
}

INSTANTIATE_TEST_SUITE_P(
    Variables, SaveFolderLookup,
    testing::Values(Case{"/data/me", "/home/me", "/data/me/dorvanel"},
                    Case{nullptr, "/home/me", "/home/me/.local/share/dorvanel"},
                    Case{"", "/home/me", "/home/me/.local/share/dorvanel"}, // empty counts as unset
                    Case{"relative/dir", "/home/me", "/home/me/.local/share/dorvanel"},
                    Case{"/data/me", nullptr, "/data/me/dorvanel"}, Case{nullptr, nullptr, ""},
                    Case{"", "", ""}),
    [](const testing::TestParamInfo<Case>& info) {
        // Null is handled before the value is turned into text. Both values go into the name
        // because one alone, such as /home/me, occurs in several rows.
        const auto describe = [](const char* value) -> std::string {
            return value == nullptr ? "unset" : casenames::Identifier(value);
        };
        return "data_home_" + describe(info.param.xdgDataHome) + "_home_" +
               describe(info.param.home);
    });

} // namespace
