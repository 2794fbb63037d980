/*
 * Turns the text of a headless script into a list of checked commands, stopping at the first line
 * it cannot accept. ParseScript cuts the text into lines, splits each into words and looks the
 * first up in a table, which gives the command's kind and the shape of its arguments; ReadArgs
 * then checks the other words against that shape and stores them. Words stay views into the
 * caller's text until they are stored as numbers, key codes or strings, so the result does not
 * depend on that text.
 */
#include "Script.h"

#include <pond/base/Numbers.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>

namespace shell {

const char* const kScriptHelp =
    "A --script file has one command a line; # starts a comment. X Y are design units, the\n"
    "origin at the bottom left of the 1136-wide design screen:\n"
    "  wait S                        advance S seconds of game time, at most 3600\n"
    "  tap X Y                       touch down, one frame, touch up\n"
    "  down X Y | move X Y | up X Y  one touch step; \"hard\" at the end presses at full force\n"
    "  hard X Y                      a hard press: down, a move at full force, up\n"
    "  key K                         press and release K: back enter left right up down space p\n"
    "  press K | release K           hold a key down, let it go\n"
    "  background | foreground       the game leaves the screen, comes back\n"
    "  tuning                        F2: the tuning screen over a run (with --developer)\n"
    "  shot NAME                     write NAME.png into the --shots folder\n"
    "  await EVENT                   advance game time until the analytics event EVENT has been\n"
    "                                logged (the second await of EVENT waits for its second\n"
    "                                one); at most 3600 s, the run fails without it\n"
    "  kill                          the program dies at once, as if killed: nothing after it\n"
    "                                is saved or closed (for tests of what a kill leaves)\n"
    "  quit                          end the run here\n"
    "With --shots and no shot command, the run writes final.png when it ends. A script is at\n"
    "most 16 MiB, its waits together at most 10000000 s; an error quotes at most 80 characters\n"
    "of it.\n";

namespace {

using Kind = ScriptCommand::Kind;

// The shapes of argument lists, so that one case of ReadArgs can serve several commands. Touch is
// Point with an optional "hard" after the numbers.
enum class Args { None, Seconds, Point, Touch, Key, Name, Event };

struct CommandSpec {
    std::string_view word;
    Kind kind;
    Args args;
};

// Words match exactly, case included, so "Wait" is an unknown command. A new entry also needs
// handling in ScriptRunner's execute or queue.
constexpr std::array kCommands{
    CommandSpec{"wait", Kind::Wait, Args::Seconds},
    CommandSpec{"tap", Kind::Tap, Args::Point},
    CommandSpec{"down", Kind::Down, Args::Touch},
    CommandSpec{"move", Kind::Move, Args::Touch},
    CommandSpec{"up", Kind::Up, Args::Touch},
    CommandSpec{"hard", Kind::Hard, Args::Point},
    CommandSpec{"key", Kind::Key, Args::Key},
    CommandSpec{"press", Kind::Press, Args::Key},
    CommandSpec{"release", Kind::Release, Args::Key},
    CommandSpec{"background", Kind::Background, Args::None},
    CommandSpec{"foreground", Kind::Foreground, Args::None},
    CommandSpec{"tuning", Kind::Tuning, Args::None},
    CommandSpec{"daily", Kind::Daily, Args::None},
    CommandSpec{"shot", Kind::Shot, Args::Name},
    CommandSpec{"await", Kind::Await, Args::Event},
    CommandSpec{"kill", Kind::Kill, Args::None},
    CommandSpec{"quit", Kind::Quit, Args::None},
};

// The words are views into the text behind `line`, which must outlive them. A line of nothing but
// whitespace gives an empty list.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        // The cast matters because isspace is undefined for a negative char, which a byte above
        // 0x7f can be. A carriage return counts as space, so CRLF files read the same.
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::optional<double> Number(std::string_view word) {
    double value = 0.0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = pond::FromChars(word.data(), end, value);
    // The whole word has to be used up: "12x" stops at the x and is refused, not read as 12.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Fills the command's arguments from the words after the command word; the reason on failure.
std::optional<std::string> ReadArgs(const CommandSpec& entry,
                                    const std::vector<std::string_view>& words,
                                    ScriptCommand& command) {
    const std::string name(entry.word);
    // words[0] is the command itself, so `words` must not be empty; "tap 5 7" gives a count of 2.
    const std::size_t count = words.size() - 1;
    switch (entry.args) {
    case Args::None:
        if (count != 0) return name + " takes no arguments";
        return std::nullopt;
    case Args::Seconds: {
        // The count is tested before words[1] is touched. A missing, extra or malformed number
        // ends in the same message; both bounds, 0 and 3600, pass.
        const auto seconds = count == 1 ? Number(words[1]) : std::nullopt;
        if (!seconds || *seconds < 0.0 || *seconds > kMaxWaitSeconds)
            return name + " takes one number of seconds, 0 to " +
                   std::to_string(static_cast<int>(kMaxWaitSeconds));
        command.seconds = *seconds;
        return std::nullopt;
    }
    case Args::Point:
    case Args::Touch: {
        // A touch step may end in "hard": the finger presses at full force (a hard press).
        command.hard = entry.args == Args::Touch && count == 3 && words[3] == "hard";
        // "down 5 7 hard" fits; "down 5 7 soft" and "tap 5 7 hard" do not, so x and y stay empty
        // and the error below covers them.
        const bool fits = count == 2 || command.hard;
        const auto x = fits ? Number(words[1]) : std::nullopt;
        const auto y = fits ? Number(words[2]) : std::nullopt;
        if (!x || !y)
            return name + (entry.args == Args::Touch ? " takes two numbers, X and Y, and maybe hard"
                                                     : " takes two numbers, X and Y");
        command.at = {static_cast<float>(*x), static_cast<float>(*y)};
        return std::nullopt;
    }
    case Args::Key:
        command.key = count == 1 ? KeyFromName(words[1]) : pond::KeyCode::None;
        if (command.key == pond::KeyCode::None)
            return name + " takes one key: back enter left right up down space p";
        return std::nullopt;
    case Args::Event: {
        const std::string_view event = count == 1 ? words[1] : std::string_view{};
        // all_of is true for an empty range, hence the separate test for an empty name.
        const bool word = !event.empty() && std::all_of(event.begin(), event.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
        });
        if (!word) return name + " takes one event name (letters, digits and _)";
        command.event = std::string(event);
        // An await keeps its time limit in the field a wait uses, so ParseScript adds it to the
        // script's total: 2777 awaits alone make 9997200 s and pass, one more exceeds the limit.
        command.seconds = kMaxWaitSeconds;
        return std::nullopt;
    }
    case Args::Name: {
        const std::string_view file = count == 1 ? words[1] : std::string_view{};
        if (file.empty() || file == "." || file == ".." || file.find('/') != std::string_view::npos)
            return name + " takes one file name (no folders)";
        command.shotFile = std::string(file);
        // "start" becomes "start.png"; the test minds case, so "start.PNG" becomes
        // "start.PNG.png".
        if (!command.shotFile.ends_with(".png")) command.shotFile += ".png";
        return std::nullopt;
    }
    }
    return std::nullopt;
}

} // namespace

namespace {

// Names must be in lower case, since KeyFromName lowers its input before comparing. The key lists
// in kScriptHelp and in ReadArgs's message are written out by hand and have to follow this table.
constexpr std::array<std::pair<std::string_view, pond::KeyCode>, 8> kKeys{{
    {"back", pond::KeyCode::Back},
    {"enter", pond::KeyCode::Enter},
    {"left", pond::KeyCode::Left},
    {"right", pond::KeyCode::Right},
    {"up", pond::KeyCode::Up},
    {"down", pond::KeyCode::Down},
    {"space", pond::KeyCode::Space},
    {"p", pond::KeyCode::P},
}};

} // namespace

std::string QuoteInput(std::string_view input) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string quoted;
    // The limit counts input bytes, not output: 80 bytes that all need escaping give 320
    // characters, plus the dots.
    const std::size_t shown = std::min(input.size(), kMaxQuotedChars);
    for (const char c : input.substr(0, shown)) {
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped too, so it cannot be mistaken for the start of an escape: a tab
        // becomes \x09, a backslash \x5c.
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            quoted += c;
        } else {
            quoted += "\\x";
            quoted += kHex[byte >> 4];
            quoted += kHex[byte & 0xf];
        }
    }
    if (shown < input.size()) quoted += "...";
    return quoted;
}

pond::KeyCode KeyFromName(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [word, key] : kKeys)
        if (word == lower) return key;
    return pond::KeyCode::None;
}

std::string_view KeyName(pond::KeyCode key) {
    for (const auto& [word, code] : kKeys)
        if (code == key) return word;
    return {};
}

ParsedScript ParseScript(std::string_view text) {
    ParsedScript script;
    // Left in place, the mark would stick to the first word and make it an unknown command.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int lineNumber = 0;
    double totalSeconds = 0.0;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        // Without a newline the rest of the text is the last line, and emptying `text` ends the
        // loop.
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        // Blank and comment lines count too, so the number matches what an editor shows.
        ++lineNumber;
        // The cut ignores word boundaries: "shot a#b" names a.png.
        line = line.substr(0, line.find('#'));
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) continue;
        const auto entry = std::find_if(kCommands.begin(), kCommands.end(),
                                        [&](const CommandSpec& s) { return s.word == words[0]; });
        if (entry == kCommands.end()) {
            script.error =
                ScriptError{lineNumber, "unknown command '" + QuoteInput(words[0]) + "'"};
            return script;
        }
        ScriptCommand command;
        command.kind = entry->kind;
        command.line = lineNumber;
        if (auto reason = ReadArgs(*entry, words, command)) {
            script.error = ScriptError{lineNumber, std::move(*reason)};
            return script;
        }
        // Kinds other than Wait and Await leave seconds at 0, so the frames a tap or a key runs
        // are not counted. A total of exactly the maximum passes.
        totalSeconds += command.seconds;
        if (totalSeconds > kMaxScriptSeconds) {
            script.error = ScriptError{lineNumber, "the script's waits add up to more than " +
                                                       std::to_string(static_cast<long>(
                                                           kMaxScriptSeconds)) +
                                                       " s of game time"};
            return script;
        }
        script.commands.push_back(std::move(command));
    }
    return script;
}

} // namespace shell
