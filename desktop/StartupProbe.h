#pragma once

#include <functional>
#include <memory>
#include <string>

namespace shell {

// What the start-up benchmark reads of a window session, asked for by naming a file in
// DORVANEL_STARTUP_LOG: when the first frame was shown, when the first frame after the splash's
// hand-over to the menu was shown, and the longest frame of the hand-over (from the one whose
// steps began the fade to that first menu frame; a frame's input, steps and drawing). Times are
// seconds on the steady clock, which every process of the machine shares.
class StartupProbe {
public:
    // The probe the environment asks for, or null.
    static std::unique_ptr<StartupProbe> FromEnvironment();
    StartupProbe(std::string path, std::function<double()> now);

    // Before the frame's input and steps.
    void frameBegins();
    // Once the frame is shown, with whether a change of scene is under way. True when the
    // hand-over is over and its figures are written: the session may end.
    bool frameShown(bool inTransition);

private:
    void write() const;

    std::string path_;
    std::function<double()> now_;
    double frameBegan_ = 0.0;
    double firstFrame_ = -1.0;
    double menuFrame_ = 0.0;
    double longest_ = 0.0;
    bool handingOver_ = false;
};

} // namespace shell
