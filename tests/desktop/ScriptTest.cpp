/*
 * Feeds script text to shell::ParseScript and checks the commands it yields, or the line and
 * reason of the error that stops it. One table holds a single good line for each case and compares
 * every field of the command, and another holds bad scripts. The tests after them cover what a
 * table row shows poorly: the limits on waiting, the length of quoted input and the counting of
 * skipped lines.
 */
#include "Script.h"
#include "testing/CaseNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Kind = shell::ScriptCommand::Kind;

// The defaults are expectations too. A row that gives just text and kind still requires zero
// seconds, a zero position, no key, no file and no hard press.
struct GoodLine {
    const char* text;
    Kind kind;
    double seconds = 0.0;
    pond::Vec2 at{};
    pond::KeyCode key = pond::KeyCode::None;
    const char* shotFile = "";
    bool hard = false;
};

class ScriptCommands : public testing::TestWithParam<GoodLine> {};

TEST_P(ScriptCommands, ReadsTheCommandAndItsArguments) {
    const GoodLine c = GetParam();
    const shell::ParsedScript script = shell::ParseScript(c.text);
    ASSERT_FALSE(script.error) << script.error->reason;
    // Exactly one command must come out; stopping here also keeps front() from being called on an
    // empty list.
    ASSERT_EQ(script.commands.size(), 1u);
    const shell::ScriptCommand& command = script.commands.front();
    EXPECT_EQ(command.kind, c.kind);
    EXPECT_DOUBLE_EQ(command.seconds, c.seconds);
    EXPECT_EQ(command.at, c.at);
    EXPECT_EQ(command.key, c.key);
    EXPECT_EQ(command.shotFile, c.shotFile);
    EXPECT_EQ(command.hard, c.hard);
}

// Spaces, tabs and a trailing comment around the arguments are accepted, as is a byte order mark
// at the very start. "await" takes no number, yet its command carries 3600 seconds, the same as
// the longest wait. "shot menu" gains ".png", and "shot results.png" does not gain a second one.
INSTANTIATE_TEST_SUITE_P(
    EachCommand, ScriptCommands,
    testing::Values(
        GoodLine{"wait 2.5", Kind::Wait, 2.5},
        GoodLine{"  wait 0   # nothing to wait for", Kind::Wait, 0.0},
        GoodLine{"tap 568 320", Kind::Tap, 0.0, {568.f, 320.f}},
        GoodLine{"down -4 10.5", Kind::Down, 0.0, {-4.f, 10.5f}},
        GoodLine{"move 1 2", Kind::Move, 0.0, {1.f, 2.f}},
        GoodLine{"up\t1\t2", Kind::Up, 0.0, {1.f, 2.f}},
        GoodLine{"down 1 2 hard", Kind::Down, 0.0, {1.f, 2.f}, pond::KeyCode::None, "", true},
        GoodLine{"hard 30 40", Kind::Hard, 0.0, {30.f, 40.f}},
        GoodLine{"key back", Kind::Key, 0.0, {}, pond::KeyCode::Back},
        GoodLine{"key P", Kind::Key, 0.0, {}, pond::KeyCode::P},
        GoodLine{"press space", Kind::Press, 0.0, {}, pond::KeyCode::Space},
        GoodLine{"release enter", Kind::Release, 0.0, {}, pond::KeyCode::Enter},
        GoodLine{"background", Kind::Background}, GoodLine{"foreground", Kind::Foreground},
        GoodLine{"tuning", Kind::Tuning},
        GoodLine{"shot menu", Kind::Shot, 0.0, {}, pond::KeyCode::None, "menu.png"},
        GoodLine{"shot results.png", Kind::Shot, 0.0, {}, pond::KeyCode::None, "results.png"},
        GoodLine{"await ad_video_view_completed", Kind::Await, 3600.0},
        GoodLine{"kill", Kind::Kill},
        GoodLine{"\xEF\xBB\xBFwait 1", Kind::Wait, 1.0},
        GoodLine{"quit", Kind::Quit}),
    casenames::ByMember(&GoodLine::text));

// Lines are counted from 1, and the reason is a fragment to be found in the message.
struct BadScript {
    const char* text;
    int line;
    const char* reason;
};

class ScriptErrors : public testing::TestWithParam<BadScript> {};

TEST_P(ScriptErrors, NamesTheFirstBadLine) {
    const BadScript c = GetParam();
    const shell::ParsedScript script = shell::ParseScript(c.text);
    ASSERT_TRUE(script.error);
    EXPECT_EQ(script.error->line, c.line);
    EXPECT_NE(script.error->reason.find(c.reason), std::string::npos) << script.error->reason;
}

INSTANTIATE_TEST_SUITE_P(
    BadLines, ScriptErrors,
    testing::Values(BadScript{"jump 1 2", 1, "unknown command 'jump'"},
                    BadScript{"# intro\n\nwait 1\nwait -1\njump", 4, "wait takes one number"},
                    BadScript{"wait soon", 1, "wait takes one number"},
                    BadScript{"wait 1 2", 1, "wait takes one number"},
                    BadScript{"wait nan", 1, "wait takes one number"},
                    BadScript{"tap 1", 1, "tap takes two numbers"},
                    BadScript{"tap 1 2 3", 1, "tap takes two numbers"},
                    BadScript{"hard x 2", 1, "hard takes two numbers"},
                    BadScript{"move 1 2 soft", 1,
                              "move takes two numbers, X and Y, and maybe hard"},
                    BadScript{"tap 1 2 hard", 1, "tap takes two numbers"},
                    BadScript{"key escape", 1, "key takes one key"},
                    BadScript{"press", 1, "press takes one key"},
                    BadScript{"quit now", 1, "quit takes no arguments"},
                    BadScript{"shot ../menu", 1, "shot takes one file name"},
                    BadScript{"shot", 1, "shot takes one file name"},
                    BadScript{"Wait 1", 1, "unknown command 'Wait'"},
                    BadScript{"wait 1\r\nwait 1,5", 2, "wait takes one number"},
                    BadScript{"wait 1e300", 1, "wait takes one number of seconds, 0 to 3600"},
                    BadScript{"wait 100000000", 1, "0 to 3600"},
                    BadScript{"wait 3600.5", 1, "0 to 3600"},
                    BadScript{"tap\x01 1 2", 1, "unknown command 'tap\\x01'"},
                    BadScript{"await", 1, "await takes one event name"},
                    BadScript{"await new-rank", 1, "await takes one event name"},
                    BadScript{"kill 9", 1, "kill takes no arguments"},
                    BadScript{"wait 1\n\xEF\xBB\xBFwait 1", 2, "unknown command"}),
    casenames::ByMember(&BadScript::text));

TEST(Script, TheLongestWaitIsAllowed) {
    // The limit is inclusive; the table above has 3600.5 refused.
    const shell::ParsedScript script = shell::ParseScript("wait 3600");
    ASSERT_FALSE(script.error);
    EXPECT_EQ(script.commands.front().seconds, 3600.0);
}

// A script of the largest size, every line the longest wait, would run for ages of game time.
TEST(Script, ItsWaitsTogetherAreBounded) {
    std::string waits;
    for (int i = 0; i < 3000; ++i)
        waits += "wait 3600\n";
    const shell::ParsedScript script = shell::ParseScript(waits);
    ASSERT_TRUE(script.error);
    EXPECT_EQ(script.error->line, 2778); // 2778 hours pass 10 000 000 seconds
    EXPECT_NE(script.error->reason.find("add up to more than 10000000 s"), std::string::npos);
    // Each line is 10 characters with its newline, so this keeps exactly the first 2777 lines, the
    // longest such script that passes.
    EXPECT_FALSE(shell::ParseScript(waits.substr(0, 2777 * 10)).error);
}

TEST(Script, AnErrorQuotesAtMostEightyCharactersOfTheInput) {
    // A word of 10 MiB shows that the message does not grow with the input: 80 characters are kept
    // and three dots mark the cut.
    const std::string word(10 * 1024 * 1024, 'x');
    const shell::ParsedScript script = shell::ParseScript(word + " 1 2\n");
    ASSERT_TRUE(script.error);
    EXPECT_EQ(script.error->reason, "unknown command '" + std::string(80, 'x') + "...'");
    // Bytes outside ASCII are written as hex, one escape for each byte, so the two-byte letter
    // gives two. The backslash is escaped as well, so that one in the input cannot be mistaken for
    // the start of an escape.
    EXPECT_EQ(shell::QuoteInput("caf\xc3\xa9\\"), "caf\\xc3\\xa9\\x5c");
}

TEST(Script, SkipsCommentsAndBlankLinesButCountsThem) {
    const shell::ParsedScript script =
        shell::ParseScript("# a run\n\n   \ntap 1 2 # jump\nwait 1\n#quit\n");
    ASSERT_FALSE(script.error);
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.commands[0].line, 4);
    EXPECT_EQ(script.commands[1].line, 5);
}

} // namespace
