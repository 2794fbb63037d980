/*
 * Times the start of a session and writes the figures once. Each frame calls frameBegins and then
 * frameShown, which waits for a change of scene, follows it, and writes the log on the first frame
 * after it.
 */
#include "StartupProbe.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace shell {

std::unique_ptr<StartupProbe> StartupProbe::FromEnvironment() {
    const char* path = std::getenv("DORVANEL_STARTUP_LOG");
    // An empty value counts as unset; callers must expect null.
    if (path == nullptr || *path == '\0') return nullptr;
    return std::make_unique<StartupProbe>(path, [] {
        const auto since = std::chrono::steady_clock::now().time_since_epoch();
        return std::chrono::duration<double>(since).count();
    });
}

StartupProbe::StartupProbe(std::string path, std::function<double()> now)
    : path_(std::move(path)), now_(std::move(now)) {}

void StartupProbe::frameBegins() { frameBegan_ = now_(); }

bool StartupProbe::frameShown(bool inTransition) {
    const double shown = now_();
    // Negative means no frame has been shown yet, so later frames leave the first time alone.
    if (firstFrame_ < 0.0) firstFrame_ = shown;
    // Once set this stays set, which tells the frames after the transition from those before it.
    handingOver_ = handingOver_ || inTransition;
    if (!handingOver_) return false;
    // Measured before the test below, so the first menu frame counts too: frames of 0.02, 0.05 and
    // 0.03 seconds give 0.05.
    longest_ = std::max(longest_, shown - frameBegan_);
    if (inTransition) return false;
    menuFrame_ = shown;
    write();
    return true;
}

void StartupProbe::write() const {
    std::FILE* file = std::fopen(path_.c_str(), "w");
    if (file == nullptr) {
        std::fprintf(stderr, "dorvanel: cannot write the start-up log %s\n", path_.c_str());
        return;
    }
    std::fprintf(file, "first_frame %.6f\nmenu_frame %.6f\nlongest_hand_over_frame %.6f\n",
                 firstFrame_, menuFrame_, longest_);
    std::fclose(file);
}

} // namespace shell
