/*
 * Wraps another audio back end and tells a sink the name of an operation and its file or level
 * before passing the call on unchanged. Reporting comes first, so the sink hears of a request even
 * when the inner back end fails to play it. The loops_ map remembers which file a looping effect
 * id belongs to, so that stopping it can be reported by file.
 */
#include "pond/audio/LoggingAudioBackend.h"

#include <cstdio>

namespace pond {

// A null inner is replaced, so inner_ can be called without a check.
LoggingAudioBackend::LoggingAudioBackend(std::unique_ptr<AudioBackend> inner, Sink sink)
    : inner_(inner ? std::move(inner) : std::make_unique<NullAudioBackend>()),
      sink_(std::move(sink)) {}

void LoggingAudioBackend::report(std::string_view op, std::string_view file) const {
    if (sink_) sink_(op, file);
}

void LoggingAudioBackend::playMusic(const std::string& path, bool loop) {
    report("music", path);
    inner_->playMusic(path, loop);
}

void LoggingAudioBackend::stopMusic(bool releaseData) {
    report("stop_music", "");
    inner_->stopMusic(releaseData);
}

void LoggingAudioBackend::pauseMusic() {
    report("pause_music", "");
    inner_->pauseMusic();
}

void LoggingAudioBackend::resumeMusic() {
    report("resume_music", "");
    inner_->resumeMusic();
}

unsigned LoggingAudioBackend::playEffect(const std::string& path, bool loop) {
    report(loop ? "effect_loop" : "effect", path);
    const unsigned id = inner_->playEffect(path, loop);
    // Only loops are kept: one-shot effects end by themselves and would pile up here.
    if (id != 0 && loop) loops_[id] = path;
    return id;
}

void LoggingAudioBackend::stopEffect(unsigned id) {
    const auto found = loops_.find(id);
    // The report has to come before the erase, since it views the path stored in the map. The id
    // of a one-shot effect is not in the map and is reported with an empty file.
    report("stop_effect", found == loops_.end() ? std::string_view() : found->second);
    if (found != loops_.end()) loops_.erase(found);
    inner_->stopEffect(id);
}

void LoggingAudioBackend::stopAllEffects() {
    report("stop_all_effects", "");
    loops_.clear();
    inner_->stopAllEffects();
}

void LoggingAudioBackend::preloadEffect(const std::string& path) {
    report("preload", path);
    inner_->preloadEffect(path);
}

namespace {

std::string LevelText(const float level) {
    // A level of 0.5 becomes "0.50"; snprintf cuts longer text to fit.
    char text[8];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(level));
    return text;
}

} // namespace

void LoggingAudioBackend::setMusicVolume(const float level) {
    report("music_volume", LevelText(level));
    inner_->setMusicVolume(level);
}

void LoggingAudioBackend::setEffectsVolume(const float level) {
    report("effects_volume", LevelText(level));
    inner_->setEffectsVolume(level);
}

} // namespace pond
