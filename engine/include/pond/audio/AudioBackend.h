#pragma once

#include <string>

namespace pond {

// What plays the sound: the mixer on a device, a recorder in tests, or nothing at all. Paths
// arrive already resolved through the search paths (or as given when they resolve nowhere).
// Called on the main thread only.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic(bool releaseData) = 0;   // false keeps the track loaded for a replay
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;        // false while paused

    // An id for stopEffect; 0 when the effect could not be played (stopping 0 does nothing).
    virtual unsigned playEffect(const std::string& path, bool loop) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void preloadEffect(const std::string& path) = 0;
    virtual void unloadEffect(const std::string& path) = 0;

    // Loudness from 0 (silent) to 1 (full, where every back end starts); kept for what plays later.
    virtual void setMusicVolume(float level) = 0;
    virtual void setEffectsVolume(float level) = 0;
};

// The back end installed until another one is: plays nothing, answers like a silent device.
class NullAudioBackend final : public AudioBackend {
public:
    void playMusic(const std::string&, bool) override {}
    void stopMusic(bool) override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    bool isMusicPlaying() const override { return false; }
    unsigned playEffect(const std::string&, bool) override { return 0; }
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void preloadEffect(const std::string&) override {}
    void unloadEffect(const std::string&) override {}
    void setMusicVolume(float) override {}
    void setEffectsVolume(float) override {}
};

} // namespace pond
