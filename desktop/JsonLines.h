#pragma once

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace shell {

// A log of one JSON object per line, appended to a file and flushed line by line, so a run that
// dies keeps everything it wrote before.
class JsonLinesFile {
public:
    // Opens (creating) the file for appending; false and one line on stderr when it cannot.
    bool open(const std::string& path);
    bool isOpen() const { return file_ != nullptr; }
    void write(const std::string& objectJson);

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
};

// Game time in seconds, for the "t" of every line.
using GameClock = std::function<double()>;

// Writes {"t":..,"op":..,"file":..} for each sound call (the audio back end's logging sink).
std::function<void(std::string_view op, std::string_view file)> AudioLogSink(JsonLinesFile& log,
                                                                             GameClock clock);

using AnalyticsSink =
    std::function<void(const std::string& event, const std::map<std::string, std::string>& params)>;

// Writes {"t":..,"event":..,"params":{..}} for each analytics event.
AnalyticsSink AnalyticsLogSink(JsonLinesFile& log, GameClock clock);

} // namespace shell
