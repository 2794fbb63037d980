/*
 * Swaps the standard error descriptor for a temporary file and later reads that file back as one
 * line. Working at descriptor level also catches writes that bypass the C stream. saved_ holds the
 * real stderr while capturing and is -1 otherwise, so restore() can run from both finish() and the
 * destructor.
 */
#include "audio/StderrCapture.h"

#include <unistd.h>

namespace pond {

namespace {

constexpr std::size_t kLongest = 400; // of the one line given back

std::string OneLine(const std::string& text) {
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) line += (line.empty() ? "" : "; ") + text.substr(start, end - start);
        start = end + 1;
    }
    if (line.size() > kLongest) line = line.substr(0, kLongest - 3) + "...";
    return line;
}

} // namespace

StderrCapture::StderrCapture() {
    // Text buffered earlier must go to the real stderr, not into the scratch file.
    std::fflush(stderr);
    scratch_ = std::tmpfile();
    if (scratch_ == nullptr) return;
    saved_ = ::dup(STDERR_FILENO);
    if (saved_ < 0 || ::dup2(::fileno(scratch_), STDERR_FILENO) < 0) {
        if (saved_ >= 0) ::close(saved_);
        saved_ = -1;
        std::fclose(scratch_);
        scratch_ = nullptr;
    }
}

StderrCapture::~StderrCapture() {
    restore();
    if (scratch_ != nullptr) std::fclose(scratch_);
}

void StderrCapture::restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
}

std::string StderrCapture::finish() {
    restore();
    if (scratch_ == nullptr) return {};
    std::string text;
    // The duplicated descriptor shares its file offset with scratch_, which therefore stands after
    // the captured text.
    std::rewind(scratch_);
    char buffer[512];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, scratch_)) > 0;)
        text.append(buffer, n);
    std::fclose(scratch_);
    scratch_ = nullptr;
    return OneLine(text);
}

} // namespace pond
