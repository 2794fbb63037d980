#include "platform/PlatformUtils.h"

#include <pond/jni/JniHelper.h>

namespace platform {

PlatformUtils& PlatformUtils::shared() {
    static PlatformUtilsAndroid utils;
    return utils;
}

std::string PlatformUtils::getPackageName() {
    return {};
}

std::string PlatformUtils::getVersionCode() {
    return "1";
}

// The engine's bridge knows no package name, so the base answer stands.
std::string PlatformUtilsAndroid::getPackageName() {
    return PlatformUtils::getPackageName();
}

std::string PlatformUtilsAndroid::getVersionCode() {
    // "()I": the signature follows from no arguments and an int result.
    const auto code = pond::jni::JniHelper::callStaticInt(kUtilsClass, "GetVersionCode");
    return code ? std::to_string(*code) : PlatformUtils::getVersionCode();
}

} // namespace platform
