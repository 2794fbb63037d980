#pragma once

#include <functional>
#include <string>

namespace pond {

// The game's application object: the engine (or the activity layer) calls its launch,
// background and foreground callbacks. Constructing one makes it the running application.
class Application {
public:
    static Application* getInstance();

    virtual ~Application();
    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // The device's language as a two-letter code ("de"), from the locale unless the activity
    // layer set one.
    std::string getCurrentLanguageCode() const;
    std::string getVersion() const;
    bool openURL(const std::string& url) const;

    // Set by the activity layer.
    static void setLanguageOverride(const std::string& code);
    static void setVersion(const std::string& version);
    static void setUrlOpener(std::function<bool(const std::string&)> opener);

protected:
    Application();
};

// The two-letter language code of a POSIX locale name ("de_DE.UTF-8" gives "de"; "" or "C"
// gives "en").
std::string LanguageCodeFromLocale(const std::string& locale);

} // namespace pond
