/*
 * Holds the application-wide pointer and the device facts a game asks for: language, version and a
 * way to open links. The setters fill one shared settings record, which the getters consult first
 * or alone; only the language falls back to the environment.
 */
#include "pond/platform/Application.h"

#include <cctype>
#include <cstdlib>

namespace pond {

namespace {

Application* gApplication = nullptr;

struct DeviceSettings {
    std::string language;
    std::string version = "1.0.0";
    std::function<bool(const std::string&)> urlOpener;
};

DeviceSettings& device() {
    static DeviceSettings settings;
    return settings;
}

} // namespace

Application* Application::getInstance() { return gApplication; }

Application::Application() { gApplication = this; }

Application::~Application() {
    // Clears the pointer only if it is still this object's, as a later Application may have
    // replaced it.
    if (gApplication == this) gApplication = nullptr;
}

std::string LanguageCodeFromLocale(const std::string& locale) {
    std::string code;
    for (const char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // "pt_BR.UTF-8" gives "pt", while "C.UTF-8" stops at the dot, gives "c" and so means English.
    if (code.empty() || code == "c" || code == "posix") return "en";
    return code;
}

std::string Application::getCurrentLanguageCode() const {
    if (!device().language.empty()) return device().language;
    // In POSIX order of precedence; an empty variable counts as unset.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return LanguageCodeFromLocale(value);
    }
    return "en";
}

std::string Application::getVersion() const { return device().version; }

bool Application::openURL(const std::string& url) const {
    return device().urlOpener ? device().urlOpener(url) : false;
}

void Application::setLanguageOverride(const std::string& code) { device().language = code; }
void Application::setVersion(const std::string& version) { device().version = version; }
void Application::setUrlOpener(std::function<bool(const std::string&)> opener) {
    device().urlOpener = std::move(opener);
}

} // namespace pond
