/*
 * Checks how the localization manager maps language codes, loads text and resource tables, tells
 * its listeners, and falls back when an entry or a whole table cannot be read. The fixture writes
 * a small data folder and points the file utilities at it, and the tests then load languages from
 * there. The manager is shared by the whole process, so tests begin with a forced load and undo
 * the listener or wording they set.
 */
#include "l10n/LocalizationManager.h"

#include <pond/platform/FileUtils.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using l10n::Language;
using l10n::LocalizationManager;

// A data folder with German strings and resources, Italian strings only, and shared resources.
class LocalizationTest : public testing::Test {
protected:
    // root_ has its value before this body runs, so the files can be written here. The French
    // table is broken on purpose and Korean has no files at all, which gives the two ways a table
    // can fail.
    LocalizationTest() {
        write("l10n/de/strings.json", R"({"play": "Spielen"})");
        write("l10n/de/resources.json", R"({"fonts.default": "fonts/de.ttf"})");
        write("l10n/it/strings.json",
              R"({"play": "Gioca", "tap": "Tocca la rana", "tap@mouse": "Clicca sulla rana"})");
        write("l10n/resources.json", R"({"fonts.default": "fonts/shared.ttf"})");
        write("l10n/fr/strings.json", "{ not json");
        pond::FileUtils::getInstance().setResourceRoot(root_.string());
        pond::FileUtils::getInstance().setSearchPaths({""});
    }
    ~LocalizationTest() override { std::filesystem::remove_all(root_); }

    // An output stream does not create missing folders, so they are made first. The temporary
    // stream closes at the end of its statement, which leaves the file complete before anything
    // loads it.
    void write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((root_ / name).parent_path());
        std::ofstream(root_ / name) << text;
    }
    LocalizationManager& manager() { return LocalizationManager::instance(); }

    // The process id keeps test processes running at the same time out of each other's folder.
    std::filesystem::path root_ =
        std::filesystem::temp_directory_path() / ("dorvanel-l10n-" + std::to_string(::getpid()));
};

TEST(LanguageTableTest, CodesMatchExactly) {
    EXPECT_EQ(LocalizationManager::GetLanguage("pt"), Language::Portuguese);
    // A region suffix or capital letters make a code unknown, and unknown codes give English.
    EXPECT_EQ(LocalizationManager::GetLanguage("pt-BR"), Language::English);
    EXPECT_EQ(LocalizationManager::GetLanguage("DE"), Language::English);
    EXPECT_EQ(LocalizationManager::GetLanguage("zh"), Language::ChineseSimplified);
    EXPECT_EQ(LocalizationManager::GetLanguageCode(Language::English), "en");
    EXPECT_EQ(LocalizationManager::GetLanguageCode(Language::ChineseSimplified), "zh-Hans");
    EXPECT_EQ(LocalizationManager::GetLanguageCode(static_cast<Language>(42)), "en");
}

TEST_F(LocalizationTest, LoadingNotifiesOnceUnlessForced) {
    std::vector<Language> heard;
    const int id = manager() += [&](Language language) { heard.push_back(language); };
    // Forced, so that the listener hears English whatever language an earlier test left loaded. Of
    // the four loads only the third is silent: German is already loaded and nothing forces it.
    manager().load(Language::English, true);
    manager().load(Language::German, false);
    manager().load(Language::German, false);
    manager().load(Language::German, true);
    manager() -= id;
    EXPECT_EQ(heard,
              (std::vector<Language>{Language::English, Language::German, Language::German}));
    EXPECT_EQ(l10n::tr("play"), "Spielen");
    EXPECT_EQ(l10n::res("fonts.default"), "fonts/de.ttf");
}

TEST_F(LocalizationTest, MissingEntriesFallBackToTheKeyOrNothing) {
    manager().load(Language::Italian, true);
    EXPECT_EQ(l10n::tr("play"), "Gioca");
    EXPECT_EQ(l10n::res("fonts.default"), "fonts/shared.ttf"); // no Italian resource file
    EXPECT_EQ(l10n::tr("missing_key"), "missing_key");
    EXPECT_EQ(l10n::res("missing_key"), "");
}

TEST_F(LocalizationTest, AMouseWordingReadsItsOwnTextWhereTheTableHasOne) {
    manager().load(Language::Italian, true);
    EXPECT_EQ(l10n::tr("tap"), "Tocca la rana");
    // The wording picks the entry "tap@mouse" over "tap" at once, without loading the table again.
    manager().setWording("mouse");
    EXPECT_EQ(l10n::tr("tap"), "Clicca sulla rana");
    EXPECT_EQ(l10n::tr("play"), "Gioca") << "a text with one wording for every device";
    EXPECT_EQ(l10n::tr("missing_key"), "missing_key");
    manager().setWording("");
    EXPECT_EQ(l10n::tr("tap"), "Tocca la rana");
}

TEST_F(LocalizationTest, ABrokenOrMissingTableShowsKeysAndSaysSoOnce) {
    for (const Language language : {Language::French, Language::Korean}) {
        testing::internal::CaptureStderr();
        manager().load(language, true);
        const std::string warnings = testing::internal::GetCapturedStderr();
        // Neither language has a resource file of its own either, yet one line is expected: only
        // the text table is reported.
        EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
        const std::string file = "l10n/" + LocalizationManager::GetLanguageCode(language);
        EXPECT_NE(warnings.find(file + "/strings.json"), std::string::npos) << warnings;
        EXPECT_EQ(l10n::tr("play"), "play");
    }
}

} // namespace
