/*
 * Checks how FileUtils turns a name into a path on disk and reads what the file holds. Each test
 * gets a temporary root folder with two search paths, writes small files under it and asks for
 * them by name; where copies compete, the content tells which one was found. The root and the
 * search paths may change after a look-up, and later answers must follow.
 */
#include "pond/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// A resource root in a fresh temporary folder, laid out like an installation's data folder.
class FileUtilsTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so it needs a string of its own that it can
        // write to.
        std::string pattern = (fs::temp_directory_path() / "pond-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        files_.setResourceRoot(root_.string());
        files_.setSearchPaths({"data", "textures/sd"});
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path put(const fs::path& relative, const std::string& content) const {
        const fs::path path = root_ / relative;
        fs::create_directories(path.parent_path());
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    fs::path root_;
    pond::FileUtils files_;
};

TEST_F(FileUtilsTest, FirstSearchPathHoldingTheNameWins) {
    put("textures/sd/frog.png", "sd");
    EXPECT_EQ(files_.fullPathForFilename("frog.png"), (root_ / "textures/sd/frog.png").string());
    // The name has already been found in the other folder. The new copy comes earlier in the
    // search order and must win, so a remembered path may not be reused.
    put("data/frog.png", "data");
    EXPECT_EQ(files_.fullPathForFilename("frog.png"), (root_ / "data/frog.png").string());
    EXPECT_EQ(files_.getStringFromFile("frog.png"), "data");

    files_.setSearchPaths({"textures/sd", "data"});
    EXPECT_EQ(files_.getStringFromFile("frog.png"), "sd");
}

TEST_F(FileUtilsTest, NamesInSubfoldersAndAtTheRootResolve) {
    put("data/levels/pattern1.tmx", "a");
    put("fonts/round.ttf", "b");
    EXPECT_EQ(files_.fullPathForFilename("levels/pattern1.tmx"),
              (root_ / "data/levels/pattern1.tmx").string());
    // No search path contains fonts, so this name is found directly below the root.
    EXPECT_EQ(files_.fullPathForFilename("fonts/round.ttf"), (root_ / "fonts/round.ttf").string());
}

TEST_F(FileUtilsTest, AbsoluteSearchPathIgnoresTheRoot) {
    const fs::path elsewhere = put("elsewhere/sound.ogg", "ogg").parent_path();
    files_.setSearchPaths({elsewhere.string()});
    // With the root pointing nowhere, only the absolute search path can lead to the file.
    files_.setResourceRoot("/nonexistent-root");
    EXPECT_EQ(files_.fullPathForFilename("sound.ogg"), (elsewhere / "sound.ogg").string());
}

TEST_F(FileUtilsTest, MissingFilesAndFoldersGiveNothing) {
    put("data/levels/pattern1.tmx", "a");
    // Apart from the first two, these name folders that exist, and a folder does not count as a
    // file. An empty name joined to a search path would also give a folder.
    for (const std::string name : {"nothing.png", "", "levels", "data", "data/levels/"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(files_.fullPathForFilename(name), "");
        EXPECT_FALSE(files_.isFileExist(name));
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(files_.getStringFromFile("nothing.png"), "");
    EXPECT_TRUE(files_.getDataFromFile("nothing.png").empty());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("nothing.png"), std::string::npos);
}

TEST_F(FileUtilsTest, AbsoluteNameIsItsOwnPathWhenItExists) {
    const fs::path outside = put("outside/config.json", "{}");
    EXPECT_EQ(files_.fullPathForFilename(outside.string()), outside.string());
    EXPECT_TRUE(files_.isFileExist(outside.string()));
    EXPECT_EQ(files_.fullPathForFilename((root_ / "outside/missing.json").string()), "");
}

TEST_F(FileUtilsTest, ReadsEveryByte) {
    // The literal contains a nul, so the length of 15 is given by hand. The line endings and the
    // 0xff byte would show any handling as text.
    const std::string bytes("\x89PNG\r\n\x1a\n\0\xff tail", 15);
    put("data/image.png", bytes);
    EXPECT_EQ(files_.getStringFromFile("image.png"), bytes);
    const std::vector<unsigned char> data = files_.getDataFromFile("image.png");
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
    put("data/empty.txt", "");
    // An empty file and a missing one both read as "", so only isFileExist tells them apart.
    EXPECT_TRUE(files_.isFileExist("empty.txt"));
    EXPECT_EQ(files_.getStringFromFile("empty.txt"), "");
}

} // namespace
