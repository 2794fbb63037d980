#include "SaveFolder.h"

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
                    Case{"", "", ""}));

} // namespace
