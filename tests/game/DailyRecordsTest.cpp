/*
 * Checks calendar dates and the records kept for each day's course. Dates are parsed, formatted,
 * derived from UTC seconds and turned into a course seed. WithDailyRun works out the record that
 * follows a run from values alone, while ReadDailyRecord and WriteDailyRecord move a record to and
 * from a settings store, under a key made of the date and the assist flag. The damage tests put
 * raw text under that key and check what can still be read.
 */
#include "game/CalendarDate.h"
#include "game/DailyRecords.h"
#include "testing/CaseNames.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace game {
// It has to stand in the namespace of CalendarDate, where googletest finds it by
// argument-dependent lookup.
void PrintTo(const CalendarDate& date, std::ostream* out) { *out << FormatCalendarDate(date); }
} // namespace game

namespace {

using game::CalendarDate;
using game::DailyGhost;
using game::DailyRecord;

struct DateCase {
    std::string name;
    std::string text;
    // Empty when the text must be refused.
    std::optional<CalendarDate> date;
};

class CalendarDateTest : public testing::TestWithParam<DateCase> {};

TEST_P(CalendarDateTest, ReadsOnlyRealDaysInTheOneForm) {
    EXPECT_EQ(game::ParseCalendarDate(GetParam().text), GetParam().date);
    if (GetParam().date) {
        // An accepted text must come back unchanged, so each date has just one written form.
        EXPECT_EQ(game::FormatCalendarDate(*GetParam().date), GetParam().text);
    }
}

// 2028 is divisible by 4 and has a leap day; 2100 is divisible by 100 but not by 400 and has none.
INSTANTIATE_TEST_SUITE_P(
    Texts, CalendarDateTest,
    testing::Values(DateCase{"AnOrdinaryDay", "2027-01-04", CalendarDate{2027, 1, 4}},
                    DateCase{"ALeapDay", "2028-02-29", CalendarDate{2028, 2, 29}},
                    DateCase{"NoLeapDayInACentury", "2100-02-29", std::nullopt},
                    DateCase{"NoThirteenthMonth", "2027-13-01", std::nullopt},
                    DateCase{"NoThirtyFirstOfApril", "2027-04-31", std::nullopt},
                    DateCase{"NoDayZero", "2027-01-00", std::nullopt},
                    DateCase{"OneDigitMonth", "2027-1-04", std::nullopt},
                    DateCase{"SignedDay", "2027-01-+4", std::nullopt},
                    DateCase{"TrailingText", "2027-01-04x", std::nullopt},
                    DateCase{"Empty", "", std::nullopt}),
    casenames::ByMember(&DateCase::name));

TEST(DailyCourseSeedTest, IsTheSameEverywhereAndDiffersFromDayToDay) {
    // A changed seed would give players of one day different courses: it is pinned.
    EXPECT_EQ(game::DailyCourseSeed({2027, 1, 4}), game::DailyCourseSeed({2027, 1, 4}));
    EXPECT_EQ(game::DailyCourseSeed({2027, 1, 4}), 230161469u);
    EXPECT_NE(game::DailyCourseSeed({2027, 1, 4}), game::DailyCourseSeed({2027, 1, 5}));
    EXPECT_NE(game::DailyCourseSeed({2027, 1, 4}), game::DailyCourseSeed({2028, 1, 4}));
    EXPECT_EQ(game::UtcDateOf(1830556799), (CalendarDate{2028, 1, 3}));   // just before midnight
    // 1830556800 is exactly 21187 days of 86400 seconds, so it is the first second of a UTC day,
    // and one second less still belongs to the day before.
    EXPECT_EQ(game::UtcDateOf(1830556800), (CalendarDate{2028, 1, 4}));
}

class DailyRecordsTest : public testing::Test {
protected:
    static constexpr CalendarDate kDay{2027, 1, 4};

    std::string stored(bool assist = false) const {
        return store_.getStringForKey(game::DailyRecordKey(kDay, assist), "");
    }
    std::size_t keptAside() const {
        std::size_t count = 0;
        for (const auto& [key, value] : store_.entries())
            count += key.find(".unreadable-") != std::string::npos;
        return count;
    }

    pond::SettingsStore store_; // memory only
};

TEST_F(DailyRecordsTest, ABestAndItsGhostComeBackExactlyAndApartFromAssistMode) {
    // Values like 0.1f and a third have no short exact decimal form, so a record written with too
    // few digits would not come back equal.
    const DailyGhost ghost{{0.f, 0.1f, 1.f / 3.f, 12.508333f}, 47.25f};
    game::WriteDailyRecord(store_, kDay, false, {420, 3, ghost});
    EXPECT_EQ(game::ReadDailyRecord(store_, kDay, false), (DailyRecord{420, 3, ghost}));
    // A key with nothing stored reads as a default record. Assist mode and other days have keys of
    // their own and see nothing of this one.
    EXPECT_EQ(game::ReadDailyRecord(store_, kDay, true), DailyRecord{});
    EXPECT_EQ(game::ReadDailyRecord(store_, {2027, 1, 5}, false), DailyRecord{});
    EXPECT_EQ(game::DailyRecordKey(kDay, true), "daily-assist.2027-01-04");
}

TEST_F(DailyRecordsTest, OnlyTheFirstRunOrABetterScoreLeavesTheGhost) {
    const DailyGhost first{{0.f, 1.f}, 20.f};
    const DailyGhost second{{0.f, 2.f}, 25.f};
    // Even a first run that scores 0 leaves its ghost. The second 0 only ties and changes nothing
    // about it, and the 90 then replaces both best and ghost.
    DailyRecord record = game::WithDailyRun({}, 0, first);
    EXPECT_EQ(record.ghost, first);
    record = game::WithDailyRun(record, 0, second);
    EXPECT_EQ(record.ghost, first);
    record = game::WithDailyRun(record, 90, second);
    EXPECT_EQ(record.best, 90);
    EXPECT_EQ(record.ghost, second);
}

TEST_F(DailyRecordsTest, AGhostOfTooManyTapsIsCutWhereItsLastTapIs) {
    DailyGhost run;
    // Ten taps more than a ghost may hold, in steps of 0.25, which a float holds exactly.
    for (std::size_t i = 0; i < DailyGhost::kMaxTaps + 10; ++i) run.taps.push_back(0.25f * i);
    run.end = 5000.f;
    const DailyRecord record = game::WithDailyRun({}, 10, run);
    EXPECT_EQ(record.ghost.taps.size(), DailyGhost::kMaxTaps);
    // The end moves back from 5000 to the last tap kept, so the shortened ghost does not run on
    // without taps.
    EXPECT_EQ(record.ghost.end, record.ghost.taps.back());
}

struct DamageCase {
    std::string name;
    std::string text;
    // What reading must still give once the damaged part is dropped.
    DailyRecord kept;
};

class DamagedDailyRecordTest : public DailyRecordsTest,
                               public testing::WithParamInterface<DamageCase> {};

// Damage is kept aside once, with one line, and whatever still reads is kept.
TEST_P(DamagedDailyRecordTest, IsKeptAsideAndCostsOnlyWhatIsDamaged) {
    store_.setStringForKey(game::DailyRecordKey(kDay, false), GetParam().text);
    EXPECT_EQ(game::ReadDailyRecord(store_, kDay, false), GetParam().kept);
    // The second read gives the same record and makes no further copy, which is why one kept-aside
    // key is expected after both.
    EXPECT_EQ(game::ReadDailyRecord(store_, kDay, false), GetParam().kept);
    EXPECT_EQ(keptAside(), 1u);
}

// Text that is not a JSON object loses the whole record. A bad ghost, with taps 1 then 0.5 or an
// end of 1 before a tap at 3, loses only the ghost, while best 40 and tries 2 stay. Tries of -2
// read as 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, DamagedDailyRecordTest,
    testing::Values(
        DamageCase{"NotJson", "{\"best\":4", {}},
        DamageCase{"NotAnObject", "[1,2]", {}},
        DamageCase{"TapsOutOfOrder", R"({"best":40,"tries":2,"ghost":{"taps":[1,0.5],"end":9}})",
                   {40, 2, {}}},
        DamageCase{"TapsNotNumbers", R"({"best":40,"tries":2,"ghost":{"taps":["a"],"end":9}})",
                   {40, 2, {}}},
        DamageCase{"EndBeforeTheLastTap", R"({"best":40,"tries":2,"ghost":{"taps":[3],"end":1}})",
                   {40, 2, {}}},
        DamageCase{"NegativeTries", R"({"best":40,"tries":-2})", {40, 0, {}}}),
    casenames::ByMember(&DamageCase::name));

} // namespace
