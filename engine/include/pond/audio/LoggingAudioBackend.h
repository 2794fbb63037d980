#pragma once

#include "pond/audio/AudioBackend.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace pond {

// Wraps another back end and tells a sink about every call before passing it on, so a shell can
// write what the game plays. Ops: "music", "stop_music", "pause_music", "resume_music",
// "effect", "effect_loop", "stop_effect", "stop_all_effects", "preload", "music_volume",
// "effects_volume". The file is the path the back end gets; "" for the stops and pauses, except
// "stop_effect", which names the file of the looping effect it stops when that loop was started
// through this wrapper; the volumes give the level instead, as a decimal from "0.00" to "1.00".
// Unloads and queries are passed on without a report.
class LoggingAudioBackend final : public AudioBackend {
public:
    using Sink = std::function<void(std::string_view op, std::string_view file)>;

    LoggingAudioBackend(std::unique_ptr<AudioBackend> inner, Sink sink);

    AudioBackend& getInner() const { return *inner_; }

    void playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return inner_->isMusicPlaying(); }
    unsigned playEffect(const std::string& path, bool loop) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override { inner_->unloadEffect(path); }
    void setMusicVolume(float level) override;
    void setEffectsVolume(float level) override;

private:
    void report(std::string_view op, std::string_view file) const;

    std::unique_ptr<AudioBackend> inner_;
    Sink sink_;
    std::unordered_map<unsigned, std::string> loops_;   // effect id -> file, until stopped
};

} // namespace pond
