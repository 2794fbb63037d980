#pragma once

#include "pond/audio/AudioBackend.h"

#include <memory>
#include <string>

namespace pond {

// The game's one door to sound: resolves file names through the search paths and hands the
// calls to the installed back end (silent until one is installed). Main thread only.
class AudioEngine {
public:
    static AudioEngine& getInstance();

    // Installs a back end (null puts the silent one back) and gives back the one it replaces.
    std::unique_ptr<AudioBackend> setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& getBackend() const { return *backend_; }

    void playMusic(const std::string& file, bool loop = true);
    void stopMusic(bool releaseData = false);
    void pauseMusic();
    void resumeMusic();
    bool isMusicPlaying() const;

    unsigned playEffect(const std::string& file, bool loop = false);   // 0: not playing
    void stopEffect(unsigned id);
    void stopAllEffects();
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    void setMusicVolume(float level);     // 0 silent .. 1 full
    void setEffectsVolume(float level);

private:
    AudioEngine();

    std::unique_ptr<AudioBackend> backend_;
};

} // namespace pond
