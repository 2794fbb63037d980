/*
 * Prints warnings, debug lines and failed checks to stderr, the last followed by an abort.
 */
#include "pond/base/Check.h"
#include "pond/base/Log.h"

#include <cstdio>
#include <cstdlib>

namespace pond {

void logWarning(std::string_view message) {
    std::fprintf(stderr, "dorvanel: %.*s\n", static_cast<int>(message.size()), message.data());
}

void logDebug(std::string_view tag, std::string_view message) {
    // The environment is read once, at the first call; setting POND_DEBUG later changes nothing,
    // and even an empty value turns output on.
    static const bool enabled = std::getenv("POND_DEBUG") != nullptr;
    if (!enabled) return;
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(tag.size()), tag.data(),
                 static_cast<int>(message.size()), message.data());
}

namespace detail {
void checkFailed(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: check failed (%s): %s\n", file, line, condition, message);
    std::abort();
}
} // namespace detail

} // namespace pond
