#pragma once

// Guard checks for programming errors inside the engine: they print the message and abort.
#define POND_CHECK(condition, message)                                                           \
    do {                                                                                         \
        if (!(condition)) ::pond::detail::checkFailed(#condition, message, __FILE__, __LINE__);  \
    } while (false)

namespace pond::detail {
[[noreturn]] void checkFailed(const char* condition, const char* message, const char* file,
                              int line);
} // namespace pond::detail
