#include "DataFiles.h"

#include <fmt/args.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace {

using datafiles::Table;

// What fmt says about a text formatted with exactly these named arguments ("" when it formats):
// stray braces and fields the caller does not pass would throw when the screen shows the text.
std::string formatError(const std::string& text, const std::set<std::string>& names) {
    fmt::dynamic_format_arg_store<fmt::format_context> arguments;
    for (const std::string& name : names) arguments.push_back(fmt::arg(name.c_str(), 7));
    try {
        (void)fmt::vformat(text, arguments);
    } catch (const fmt::format_error& error) {
        return error.what();
    }
    return {};
}

std::string joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

class LanguageTableTest : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        english_ = datafiles::loadTable(datafiles::stringsPath("en"));
        table_ = datafiles::loadTable(datafiles::stringsPath(GetParam()));
        ASSERT_EQ(english_.error, "");
        ASSERT_EQ(table_.error, "");
    }

    Table english_, table_;
};

TEST_P(LanguageTableTest, IsAFlatSortedObjectOfTidyTexts) {
    std::vector<std::string> keys;
    for (const auto& [key, text] : table_.entries) {
        keys.push_back(key);
        EXPECT_FALSE(text.empty()) << key;
        EXPECT_TRUE(datafiles::codePoints(text).has_value()) << key << " is not UTF-8";
        if (text.empty()) continue;
        // Labels are centred on their box: a stray space or newline at either end shifts them.
        EXPECT_FALSE(std::isspace(static_cast<unsigned char>(text.front())) ||
                     std::isspace(static_cast<unsigned char>(text.back())))
            << key << ": \"" << text << "\"";
    }
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end())) << "keys out of order";
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end()) << "a key is repeated";
}

TEST_P(LanguageTableTest, HasExactlyTheEnglishKeys) {
    const auto english = english_.asMap();
    const auto table = table_.asMap();
    std::vector<std::string> missing, extra;
    for (const auto& entry : english) {
        if (!table.count(entry.first)) missing.push_back(entry.first);
    }
    for (const auto& entry : table) {
        if (!english.count(entry.first)) extra.push_back(entry.first);
    }
    EXPECT_TRUE(missing.empty()) << "missing: " << joined(missing);
    EXPECT_TRUE(extra.empty()) << "not in English: " << joined(extra);
}

TEST_P(LanguageTableTest, KeepsTheEnglishPlaceholders) {
    const auto english = english_.asMap();
    for (const auto& [key, text] : table_.entries) {
        const auto reference = english.find(key);
        if (reference == english.end()) continue;
        const std::set<std::string> names = datafiles::placeholders(reference->second);
        EXPECT_EQ(datafiles::placeholders(text), names) << key << ": \"" << text << "\"";
        EXPECT_EQ(formatError(text, names), "") << key << ": \"" << text << "\"";
    }
}

// The language button shows the current language by its own name, so that a player who lands
// in a language they cannot read still finds theirs while stepping through the list.
TEST_P(LanguageTableTest, NamesEveryLanguageInItself) {
    const auto table = table_.asMap();
    for (const std::string& code : datafiles::kLanguageCodes) {
        const Table own = datafiles::loadTable(datafiles::stringsPath(code));
        const std::string key = "language_" + code;
        EXPECT_EQ(table.count(key) ? table.at(key) : "", own.asMap()[key]) << key;
    }
    EXPECT_EQ(table.count("settings_language") ? table.at("settings_language") : "",
              table.count("language_" + GetParam()) ? table.at("language_" + GetParam()) : "?");
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageTableTest, testing::ValuesIn(datafiles::kLanguageCodes),
                         [](const auto& info) { return info.param; });

// Keys the game's code looks up, with the named arguments it formats each text with.
struct Lookup {
    const char* key;
    std::set<std::string> arguments;
};

const Lookup kLookups[] = {
    {"notification_3days", {}}, {"notification_7days", {}},
    {"best_distance", {}}, {"best_score", {}}, {"tap_to_start", {}}, {"press_play_to_start", {}},
    {"perk_magnet_header", {}}, {"perk_magnet_description", {}},
    {"perk_trampoline_header", {}}, {"perk_trampoline_description", {}},
    {"perk_timer_header", {}}, {"perk_timer_description", {}},
    {"result_screen_distance", {"distance"}}, {"result_screen_frogs", {"frogs"}},
    {"score", {"score"}}, {"result_screen_coins", {"coins"}},
    {"out_of_time_offer", {"seconds"}}, {"free", {}}, {"reward", {"reward"}},
    {"sound_on", {}}, {"sound_off", {}}, {"music_on", {}}, {"music_off", {}},
    {"rate_header", {}}, {"rate_us", {}}, {"rate", {}},
    {"quit_dialog_header", {}}, {"quit_dialog_text", {}}, {"yes", {}},
    {"settings_language", {}}, {"credits", {}}, {"settings_header", {}},
    {"thanks_header", {}}, {"thanks_for_watching", {"reward"}}, {"ok", {}},
    {"credits_text", {"version"}},
};

TEST(GameLookupsTest, EnglishHasEveryLookedUpKeyWithItsArguments) {
    const Table english = datafiles::loadTable(datafiles::stringsPath("en"));
    ASSERT_EQ(english.error, "");
    const auto table = english.asMap();
    for (const Lookup& lookup : kLookups) {
        const auto entry = table.find(lookup.key);
        if (entry == table.end()) {
            ADD_FAILURE() << lookup.key << " is missing";
            continue;
        }
        EXPECT_EQ(datafiles::placeholders(entry->second), lookup.arguments) << lookup.key;
    }
}

// Rank names are looked up as "rank_{n}" for every rank a player can hold: one more than the
// configured thresholds, since the rank after the last threshold is the top one.
TEST(GameLookupsTest, EveryReachableRankHasAName) {
    const std::optional<std::string> config = datafiles::readText(datafiles::dataDir() /
                                                                  "gameplay_config.json");
    if (!config) GTEST_SKIP() << "no gameplay configuration yet";
    rapidjson::Document document;
    ASSERT_TRUE(serialization::ParseDocument(document, config->c_str()));
    ASSERT_TRUE(document.IsObject() && document.HasMember("experiences") &&
                document["experiences"].IsArray());
    const auto table = datafiles::loadTable(datafiles::stringsPath("en")).asMap();
    const rapidjson::SizeType ranks = document["experiences"].Size() + 1;
    for (rapidjson::SizeType rank = 1; rank <= ranks; ++rank) {
        const std::string key = fmt::format("rank_{0}", rank);
        const auto name = table.find(key);
        if (name == table.end()) {
            ADD_FAILURE() << key << " is missing";
        } else {
            EXPECT_TRUE(datafiles::placeholders(name->second).empty()) << key;
        }
    }
}

} // namespace
