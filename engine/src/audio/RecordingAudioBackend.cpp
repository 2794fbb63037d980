/*
 * Keeps a list of the audio calls it receives instead of making sound, and can print them as text.
 * The methods append an AudioCall through record(), which also bounds the list. A small music
 * state follows play, pause, resume and stop, and effects get ids from a counter, so callers see
 * plausible answers without a device.
 */
#include "pond/audio/RecordingAudioBackend.h"

namespace pond {

const char* toString(AudioCall::Op op) {
    switch (op) {
    case AudioCall::Op::PlayMusic: return "playMusic";
    case AudioCall::Op::StopMusic: return "stopMusic";
    case AudioCall::Op::PauseMusic: return "pauseMusic";
    case AudioCall::Op::ResumeMusic: return "resumeMusic";
    case AudioCall::Op::PlayEffect: return "playEffect";
    case AudioCall::Op::StopEffect: return "stopEffect";
    case AudioCall::Op::StopAllEffects: return "stopAllEffects";
    case AudioCall::Op::PreloadEffect: return "preloadEffect";
    case AudioCall::Op::UnloadEffect: return "unloadEffect";
    case AudioCall::Op::MusicVolume: return "musicVolume";
    case AudioCall::Op::EffectsVolume: return "effectsVolume";
    }
    // Reached only by a value outside the enumerators; without a default label the compiler can
    // warn when a new one lacks a case.
    return "?";
}

// Volume calls print the level alone, as in musicVolume(0.5). Others print the file if there is
// one, then the id, as in playEffect("a.wav" id 3, loop).
std::ostream& operator<<(std::ostream& out, const AudioCall& call) {
    out << toString(call.op) << "(";
    if (call.op == AudioCall::Op::MusicVolume || call.op == AudioCall::Op::EffectsVolume)
        return out << call.level << ")";
    if (!call.file.empty()) out << '"' << call.file << "\" ";
    return out << "id " << call.id << (call.loop ? ", loop" : "")
               << (call.releaseData ? ", release" : "") << ")";
}

void RecordingAudioBackend::playMusic(const std::string& path, bool loop) {
    record({AudioCall::Op::PlayMusic, path, 0, loop, false});
    music_ = Music::Playing;
}

void RecordingAudioBackend::stopMusic(bool releaseData) {
    record({AudioCall::Op::StopMusic, "", 0, false, releaseData});
    music_ = Music::Stopped;
}

void RecordingAudioBackend::pauseMusic() {
    record({AudioCall::Op::PauseMusic, "", 0, false, false});
    // Pausing stopped music must leave it stopped, or a later resume would turn it into playing
    // music.
    if (music_ == Music::Playing) music_ = Music::Paused;
}

void RecordingAudioBackend::resumeMusic() {
    record({AudioCall::Op::ResumeMusic, "", 0, false, false});
    if (music_ == Music::Paused) music_ = Music::Playing;
}

unsigned RecordingAudioBackend::playEffect(const std::string& path, bool loop) {
    const unsigned id = nextId_++;
    record({AudioCall::Op::PlayEffect, path, id, loop, false});
    return id;
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    record({AudioCall::Op::StopEffect, "", id, false, false});
}

void RecordingAudioBackend::setMusicVolume(const float level) {
    record({AudioCall::Op::MusicVolume, "", 0, false, false, level});
}

void RecordingAudioBackend::setEffectsVolume(const float level) {
    record({AudioCall::Op::EffectsVolume, "", 0, false, false, level});
}

void RecordingAudioBackend::stopAllEffects() {
    record({AudioCall::Op::StopAllEffects, "", 0, false, false});
}

void RecordingAudioBackend::preloadEffect(const std::string& path) {
    record({AudioCall::Op::PreloadEffect, path, 0, false, false});
}

void RecordingAudioBackend::unloadEffect(const std::string& path) {
    record({AudioCall::Op::UnloadEffect, path, 0, false, false});
}

// With keep_ at 10 and ten calls stored, six go and the new one makes five, so positions in the
// list are not stable.
void RecordingAudioBackend::record(AudioCall call) {
    // Dropping the older half at once keeps each call's cost constant on average.
    if (calls_.size() >= keep_)
        calls_.erase(calls_.begin(), calls_.begin() + calls_.size() / 2 + 1);
    calls_.push_back(std::move(call));
}

} // namespace pond
