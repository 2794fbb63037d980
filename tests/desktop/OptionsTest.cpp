/*
 * Pins down how a list of arguments becomes either a filled shell::Options or an error with a
 * message. Tests that expect success go through Parse, which unwraps the options and reports any
 * error as a test failure. The table of refusals calls ParseOptions itself, because there the
 * error is the result wanted. A second table feeds locale spellings to --lang and compares the
 * code derived from each.
 */
#include "Options.h"
#include "testing/CaseNames.h"

#include <gtest/gtest.h>

namespace {

// An unexpected error is recorded without ending the test: the caller gets default options and its
// own expectations still run, so one parse error can bring several failures with it.
shell::Options Parse(const std::vector<std::string>& args) {
    const auto parsed = shell::ParseOptions(args);
    if (const auto* error = std::get_if<shell::OptionsError>(&parsed)) {
        ADD_FAILURE() << error->message;
        return {};
    }
    return std::get<shell::Options>(parsed);
}

TEST(Options, ReadsAHeadlessRun) {
    // Values are given in both accepted forms, as the next argument ("--step", "0.02") and after
    // an equals sign ("--script=run.txt").
    const shell::Options o = Parse({"--headless", "--step", "0.02", "--script=run.txt", "--shots",
                                    "out", "--size", "800x600", "--seed", "7", "--lang", "de",
                                    "--store", "s.db", "--audio-log", "a.jsonl", "--fake-ads"});
    EXPECT_EQ(o.mode, shell::Options::Mode::Headless);
    EXPECT_FLOAT_EQ(o.step, 0.02f);
    EXPECT_EQ(o.scriptPath, "run.txt");
    EXPECT_EQ(o.shotsDir, "out");
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.language, "de");
    EXPECT_EQ(o.storePath, "s.db");
    EXPECT_EQ(o.audioLog, "a.jsonl");
    EXPECT_TRUE(o.fakeAds);
}

TEST(Options, DeveloperToolsAreAskedForInEitherMode) {
    EXPECT_TRUE(Parse({"--developer"}).developer);
    EXPECT_TRUE(Parse({"--headless", "--developer"}).developer);
}

TEST(Options, DefaultsToAWindowAtTheLaunchSize) {
    const shell::Options o = Parse({});
    EXPECT_FALSE(o.developer);
    EXPECT_EQ(o.mode, shell::Options::Mode::Window);
    EXPECT_FLOAT_EQ(o.step, 1.f / 120.f);
    EXPECT_EQ(o.width, 1136);
    EXPECT_EQ(o.height, 640);
    EXPECT_FALSE(o.fakeAds);
}

struct Bad {
    std::vector<std::string> args;
    const char* message;
};

class BadOptions : public testing::TestWithParam<Bad> {};

TEST_P(BadOptions, AreRefusedWithAReason) {
    const auto parsed = shell::ParseOptions(GetParam().args);
    const auto* error = std::get_if<shell::OptionsError>(&parsed);
    ASSERT_NE(error, nullptr);
    // The message is matched as a fragment, so a row can name just the part it cares about:
    // "--step takes seconds" also matches the fuller "--step takes seconds from 0.001".
    EXPECT_NE(error->message.find(GetParam().message), std::string::npos) << error->message;
}

// Some rows sit on an edge: 1e-7 is positive but below the least step of 0.001, and "--lang="
// counts as having no value. The --bogus rows show that --help and --version do not hide an
// unknown argument, whichever comes first.
INSTANTIATE_TEST_SUITE_P(
    Arguments, BadOptions,
    testing::Values(Bad{{"--fast"}, "unknown argument '--fast'"},
                    Bad{{"--headless", "--step"}, "--step needs a value"},
                    Bad{{"--headless", "--step", "0"}, "--step takes seconds"},
                    Bad{{"--headless", "--step", "1e-7"}, "--step takes seconds from 0.001"},
                    Bad{{"--headless", "--seconds", "-1"}, "--seconds takes seconds"},
                    Bad{{"--headless", "--size", "800"}, "--size takes WIDTHxHEIGHT"},
                    Bad{{"--headless", "--seed", "-4"}, "--seed takes a whole number"},
                    Bad{{"--headless", "--seconds", "1", "--script", "x"}, "exclude each other"},
                    Bad{{"--seconds", "1"}, "--seconds needs --headless"},
                    Bad{{"--headless", "--record", "r.txt"}, "--record needs the window"},
                    Bad{{"--fake-ads=yes"}, "unknown argument '--fake-ads=yes'"},
                    Bad{{"--print-settings", "--fake-ads"}, "--fake-ads does not go with"},
                    Bad{{"--print-settings", "--lang", "de"},
                        "--lang does not go with --print-settings"},
                    Bad{{"--headless", "--print-settings"}, "exclude each other"},
                    Bad{{"--version", "--bogus"}, "unknown argument '--bogus'"},
                    Bad{{"--help", "--bogus"}, "unknown argument '--bogus'"},
                    Bad{{"--bogus", "--help"}, "unknown argument '--bogus'"},
                    Bad{{"--headless", "--lang="}, "--lang needs a value"}),
    [](const testing::TestParamInfo<Bad>& info) {
        // gtest needs a distinct name for each case, so the whole argument list goes into it:
        // "--help --bogus " and "--bogus --help " stay apart, where the first argument alone would
        // repeat.
        std::string args;
        for (const std::string& arg : info.param.args) args += arg + " ";
        return casenames::Identifier(args);
    });

// --help and --version answer whatever valid arguments stand beside them; help wins.
TEST(Options, HelpAndVersionAnswerBesideValidArguments) {
    EXPECT_EQ(Parse({"--headless", "--version"}).mode, shell::Options::Mode::Version);
    EXPECT_EQ(Parse({"--version", "--help"}).mode, shell::Options::Mode::Help);
    // Without --help these arguments are refused, since --seconds needs --headless; asking for
    // help lifts that demand.
    EXPECT_EQ(Parse({"--seconds", "1", "--help"}).mode, shell::Options::Mode::Help);
}

struct Locale {
    const char* given;
    const char* code;
};

class LanguageArgument : public testing::TestWithParam<Locale> {};

// --lang takes what a player's locale says as well as a bare code, in any case.
TEST_P(LanguageArgument, GivesTheLanguageCode) {
    const shell::Options o = Parse({"--headless", "--lang", GetParam().given});
    EXPECT_EQ(o.language, GetParam().code);
    // The text as typed is kept beside the code: "pt_BR" gives language "pt" and languageAsked
    // "pt_BR".
    EXPECT_EQ(o.languageAsked, GetParam().given);
}

// Territory, encoding and modifier are cut off and case is lowered. "C" names no language and
// gives "en", while a code such as "xx" passes through unchanged rather than being refused.
INSTANTIATE_TEST_SUITE_P(
    Locales, LanguageArgument,
    testing::Values(Locale{"de", "de"}, Locale{"pt_BR", "pt"}, Locale{"de_DE.UTF-8", "de"},
                    Locale{"de-AT", "de"}, Locale{"JA", "ja"}, Locale{"zh-Hans", "zh"},
                    Locale{"ru_RU@latin", "ru"}, Locale{"C", "en"}, Locale{"xx", "xx"}),
    casenames::ByMember(&Locale::given));

} // namespace
