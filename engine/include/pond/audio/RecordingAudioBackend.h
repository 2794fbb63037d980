#pragma once

#include "pond/audio/AudioBackend.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace pond {

// One call that reached a back end.
struct AudioCall {
    enum class Op { PlayMusic, StopMusic, PauseMusic, ResumeMusic, PlayEffect, StopEffect,
                    StopAllEffects, PreloadEffect, UnloadEffect, MusicVolume, EffectsVolume };

    Op op = Op::PlayMusic;
    std::string file;            // play, preload and unload
    unsigned id = 0;             // the id an effect got, or the id stopped
    bool loop = false;           // play calls
    bool releaseData = false;    // stopMusic
    float level = 1.f;           // the volumes

    bool operator==(const AudioCall&) const = default;
};

const char* toString(AudioCall::Op op);
std::ostream& operator<<(std::ostream& out, const AudioCall& call);

// Stands in for the device in tests: keeps every call in order and acts like a device that
// plays everything: effect ids count up from 1, music plays from playMusic until it is stopped
// or paused, and resumes only when it was paused. A long run (a headless session) keeps only
// about the latest `keep` calls, so its memory stays flat.
class RecordingAudioBackend final : public AudioBackend {
public:
    explicit RecordingAudioBackend(std::size_t keep = std::numeric_limits<std::size_t>::max())
        : keep_(std::max<std::size_t>(keep, 1)) {}

    const std::vector<AudioCall>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

    void playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return music_ == Music::Playing; }
    unsigned playEffect(const std::string& path, bool loop) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    void setMusicVolume(float level) override;
    void setEffectsVolume(float level) override;

private:
    enum class Music { Stopped, Playing, Paused };

    void record(AudioCall call);

    std::size_t keep_;
    std::vector<AudioCall> calls_;
    Music music_ = Music::Stopped;
    unsigned nextId_ = 1;
};

} // namespace pond
