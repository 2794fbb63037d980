/*
 * Turns a day's record into one JSON text in the settings store and back. A read checks the counts
 * first and the ghost after them; when something is wrong it keeps the old text aside and writes
 * back what was readable, so reading can change the store. WithDailyRun works on values alone: its
 * caller reads the record, passes it in and has to write the result itself.
 */
#include "game/DailyRecords.h"

#include "game/StoredText.h"
#include "serialization/JsonAccess.h"
#include "serialization/JsonText.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {

// A whole number from 0 up, or nothing.
std::optional<int> CountOf(const rapidjson::Value* value) {
    // A number with a fraction, one beyond int and a negative one count as missing: 2.5,
    // 3000000000 and -1 give nothing.
    if (value == nullptr || !value->IsInt() || value->GetInt() < 0) return std::nullopt;
    return value->GetInt();
}

// Why the stored ghost is not one; empty when it is.
std::string GhostProblem(const rapidjson::Value& ghost, DailyGhost& read) {
    const rapidjson::Value* taps = serialization::FirstMember(ghost, "taps");
    const rapidjson::Value* end = serialization::FirstMember(ghost, "end");
    if (taps == nullptr || !taps->IsArray()) return "its ghost has no list of taps";
    if (taps->Size() > DailyGhost::kMaxTaps) return "its ghost has too many taps";
    if (end == nullptr || !end->IsNumber()) return "its ghost has no end";
    float last = 0.f;
    for (const rapidjson::Value& tap : taps->GetArray()) {
        // Anything but a number becomes -1, which the order check below refuses, as `last` starts
        // at 0.
        const double time = tap.IsNumber() ? tap.GetDouble() : -1.0;
        // Equal times pass (1.0, 1.0), falling ones do not (2.0, 1.5). The upper bound keeps the
        // cast to float in range.
        if (!std::isfinite(time) || time < last || time > std::numeric_limits<float>::max())
            return "its ghost's taps are not times in order";
        last = static_cast<float>(time);
        // Filled as it goes: after a refusal `read` still holds the earlier taps, so the caller
        // has to empty it.
        read.taps.push_back(last);
    }
    const double ended = end->GetDouble();
    if (!std::isfinite(ended) || ended < last || ended > std::numeric_limits<float>::max())
        return "its ghost ends before its last tap";
    read.end = static_cast<float>(ended);
    return {};
}

} // namespace

std::string DailyRecordKey(const CalendarDate& date, const bool assist) {
    return (assist ? "daily-assist." : "daily.") + FormatCalendarDate(date);
}

DailyRecord ReadDailyRecord(pond::SettingsStore& store, const CalendarDate& date,
                            const bool assist) {
    const std::string key = DailyRecordKey(date, assist);
    const std::string text = store.getStringForKey(key, "");
    DailyRecord record;
    if (text.empty()) return record;
    std::string problem = StoredTextProblem(text, rapidjson::kObjectType);
    if (problem.empty()) {
        rapidjson::Document document;
        serialization::ParseDocument(document, text.c_str());
        const auto best = CountOf(serialization::FirstMember(document, "best"));
        const auto tries = CountOf(serialization::FirstMember(document, "tries"));
        // One bad count does not cost the other: best 12 with tries -1 gives 12 and 0. The ghost
        // is then dropped without being looked at.
        if (!best || !tries) problem = "its best or its tries are not whole numbers";
        record.best = best.value_or(0);
        record.tries = tries.value_or(0);
        const rapidjson::Value* ghost = serialization::FirstMember(document, "ghost");
        if (ghost != nullptr && problem.empty()) problem = GhostProblem(*ghost, record.ghost);
        if (!problem.empty()) record.ghost = {};
    }
    if (!problem.empty()) {
        // Kept aside once: what still reads takes the damaged text's place.
        KeepUnreadableText(store, key, text, problem);
        WriteDailyRecord(store, date, assist, record);
    }
    return record;
}

void WriteDailyRecord(pond::SettingsStore& store, const CalendarDate& date, const bool assist,
                      const DailyRecord& record) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("best");
    writer.Int(record.best);
    writer.Key("tries");
    writer.Int(record.tries);
    // A ghost without taps is left out, its end included; the reader takes a missing ghost as an
    // empty one.
    if (!record.ghost.empty()) {
        writer.Key("ghost");
        writer.StartObject();
        writer.Key("taps");
        writer.StartArray();
        for (const float tap : record.ghost.taps) writer.Double(tap);
        writer.EndArray();
        writer.Key("end");
        writer.Double(record.ghost.end);
        writer.EndObject();
    }
    writer.EndObject();
    store.setStringForKey(DailyRecordKey(date, assist), buffer.GetString());
}

DailyRecord WithDailyRun(DailyRecord record, const int score, DailyGhost run) {
    // The first run of the day always leaves a ghost; after that only a better score does.
    if (score <= record.best && !record.ghost.empty()) return record;
    record.best = score;
    if (run.taps.size() > DailyGhost::kMaxTaps) {
        run.taps.resize(DailyGhost::kMaxTaps);
        // The end moves back to the last tap kept: of 4100 taps, the ghost ends at the 4000th.
        run.end = run.taps.back();
    }
    // GhostProblem refuses an end before the last tap, so such a ghost would be lost on the next
    // read.
    run.end = std::max(run.end, run.taps.empty() ? 0.f : run.taps.back());
    record.ghost = std::move(run);
    return record;
}

} // namespace game
