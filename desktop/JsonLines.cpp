/*
 * Appends JSON objects to a log file, one per line, and makes the callbacks that feed it sound
 * calls and analytics events. Each callback reads the game clock when it is called and escapes its
 * strings, so a newline in a name cannot split a line.
 */
#include "JsonLines.h"

#include "Json.h"

#include <pond/base/Log.h>

#include <cerrno>
#include <cstring>

namespace shell {

bool JsonLinesFile::open(const std::string& path) {
    file_.reset(std::fopen(path.c_str(), "a"));
    if (!file_) pond::logWarning("cannot open the log " + path + ": " + std::strerror(errno));
    return isOpen();
}

void JsonLinesFile::write(const std::string& objectJson) {
    // After a failed open, or before any, writing does nothing, so the sinks need no check of
    // their own.
    if (!file_) return;
    std::fputs(objectJson.c_str(), file_.get());
    std::fputc('\n', file_.get());
    std::fflush(file_.get());
}

std::function<void(std::string_view, std::string_view)> AudioLogSink(JsonLinesFile& log,
                                                                     GameClock clock) {
    // The log is held by reference and must outlive the returned function; the clock is moved in
    // and belongs to it.
    return [&log, clock = std::move(clock)](std::string_view op, std::string_view file) {
        log.write("{\"t\":" + JsonSeconds(clock()) + ",\"op\":" + JsonString(op) +
                  ",\"file\":" + JsonString(file) + "}");
    };
}

AnalyticsSink AnalyticsLogSink(JsonLinesFile& log, GameClock clock) {
    return [&log, clock = std::move(clock)](const std::string& event,
                                            const std::map<std::string, std::string>& params) {
        // Two objects are left open here, the line's own and "params"; the "}}" at the write
        // closes both.
        std::string line =
            "{\"t\":" + JsonSeconds(clock()) + ",\"event\":" + JsonString(event) + ",\"params\":{";
        bool first = true;
        for (const auto& [key, value] : params) {
            if (!first) line += ',';
            first = false;
            line += JsonString(key) + ":" + JsonString(value);
        }
        log.write(line + "}}");
    };
}

} // namespace shell
