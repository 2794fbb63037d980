#pragma once

#include <cstdio>
#include <string>

namespace pond {

// Keeps what is written to the process's standard error while it captures, so that a library's
// own messages can be shown only when they matter. Starts capturing on construction; without a
// scratch file to capture into, it captures nothing and stderr stays as it was.
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Ends the capture and gives what was written, its lines joined by "; " into one.
    std::string finish();

private:
    void restore();

    int saved_ = -1;
    std::FILE* scratch_ = nullptr;
};

} // namespace pond
