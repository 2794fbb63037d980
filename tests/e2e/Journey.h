#pragma once

#include "serialization/JsonText.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace testing {

// A player's journey through the real program (DORVANEL_BINARY), run from a fresh folder of
// its own so that no journey shares a store or a log; the settings store and the logs are read
// back from outside, the way a player's files would be found.
class Journey : public Test {
protected:
    Journey() {
        const auto* info = UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::path(TempDir()) /
               (std::string("dorvanel_journey_") + info->name() + "_" + std::to_string(getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~Journey() override { std::filesystem::remove_all(dir_); }

    static std::string ReadAll(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Exit status; the program's standard output lands in `out`.
    int run(const std::string& args, std::string& out) const {
        const std::string command =
            "cd '" + dir_.string() + "' && '" DORVANEL_BINARY "' " + args + " >out.txt 2>err.txt";
        const int raw = std::system(command.c_str());
        out = ReadAll(dir_ / "out.txt");
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::string errors() const { return ReadAll(dir_ / "err.txt"); }
    std::filesystem::path file(const std::string& name) const { return dir_ / name; }

    // The store as --print-settings shows it.
    bool readStore(const std::string& store, rapidjson::Document& settings) const {
        std::string out;
        if (run("--print-settings --store " + store, out) != 0) return false;
        return serialization::ParseDocument(settings, out.c_str()) && settings.IsObject();
    }

    // Every line of a JSON-lines log, parsed; lines that are not objects are left out.
    std::vector<rapidjson::Document> logLines(const std::string& name) const {
        std::istringstream lines(ReadAll(dir_ / name));
        std::vector<rapidjson::Document> parsed;
        for (std::string line; std::getline(lines, line);) {
            rapidjson::Document entry;
            if (serialization::ParseDocument(entry, line.c_str()) && entry.IsObject())
                parsed.push_back(std::move(entry));
        }
        return parsed;
    }

    // The parameters of the last analytics event of that name, as a JSON object.
    static bool LastEvent(const std::string& log, const std::string& name,
                          rapidjson::Document& params) {
        std::istringstream lines(log);
        bool found = false;
        for (std::string line; std::getline(lines, line);) {
            rapidjson::Document event;
            if (!serialization::ParseDocument(event, line.c_str()) || !event.IsObject()) continue;
            if (!event.HasMember("event") || event["event"] != name.c_str()) continue;
            params.CopyFrom(event["params"], params.GetAllocator());
            found = true;
        }
        return found;
    }

    // The times of the audio log's effects whose file ends in `name`, in order.
    static std::vector<double> EffectTimes(const std::vector<rapidjson::Document>& audio,
                                           const std::string& name) {
        std::vector<double> times;
        for (const rapidjson::Document& call : audio)
            if (call["op"] == "effect" && std::string(call["file"].GetString()).ends_with(name))
                times.push_back(call["t"].GetDouble());
        return times;
    }

    // The time of the first analytics event of that name; -1 when there is none.
    static double EventTime(const std::vector<rapidjson::Document>& events,
                            const std::string& name) {
        for (const rapidjson::Document& event : events)
            if (event["event"] == name.c_str()) return event["t"].GetDouble();
        return -1.0;
    }

    std::filesystem::path dir_;
};

} // namespace testing
