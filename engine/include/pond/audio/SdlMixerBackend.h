#pragma once

#include "pond/audio/AudioBackend.h"

#include <memory>
#include <string>

namespace pond {

// Plays through SDL_mixer. The device is opened on the first call that needs it; when there is
// no device (or the mixer cannot open one) everything stays silent, with one line on stderr.
// Effects (WAV) are decoded once and kept until unloaded; each play takes a free channel and
// gets an id of its own, so a stale id never stops the sound that reused its channel. A file
// that does not load is silent (id 0), reported once per file. Use one at a time.
class SdlMixerBackend final : public AudioBackend {
public:
    SdlMixerBackend();
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    bool isEffectPlaying(unsigned id) const;
    bool hasDevice() const;   // opens it when not tried yet

    void playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    unsigned playEffect(const std::string& path, bool loop) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    void setMusicVolume(float level) override;
    void setEffectsVolume(float level) override;

private:
    struct Mixer;
    std::unique_ptr<Mixer> mixer_;
};

} // namespace pond
