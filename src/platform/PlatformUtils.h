#pragma once

#include <string>

namespace platform {

// What the device tells about the installed app: its package name and version code (the
// credits show the version code). The base answers for a platform with nothing to ask.
class PlatformUtils {
public:
    virtual ~PlatformUtils() = default;

    // The process-wide instance: the Android one, which falls back to the base answers
    // when there is no Java side.
    static PlatformUtils& shared();

    virtual std::string getPackageName(); // "" when unknown
    virtual std::string getVersionCode(); // decimal; "1" when unknown

protected:
    PlatformUtils() = default;
    PlatformUtils(const PlatformUtils&) = delete;
    PlatformUtils& operator=(const PlatformUtils&) = delete;
};

// Reads the version code from the Java side.
class PlatformUtilsAndroid : public PlatformUtils {
public:
    static constexpr const char* kUtilsClass = "com/morvelan/Utils";

    std::string getPackageName() override;
    std::string getVersionCode() override;

protected:
    friend class PlatformUtils;
    PlatformUtilsAndroid() = default;
};

} // namespace platform
