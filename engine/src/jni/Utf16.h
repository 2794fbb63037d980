#pragma once

#include <string>
#include <string_view>

namespace pond::jni {

// Java strings are UTF-16; the JNI "UTF" calls use a modified UTF-8 that garbles characters
// outside the basic plane, so text crosses the bridge as UTF-16. Broken input becomes U+FFFD.
std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);

} // namespace pond::jni
