/*
 * Fronts the game's sound with one process-wide engine that passes its calls to a replaceable back
 * end. File names are resolved to full paths on the way in, volumes are clamped, and the back end
 * does the rest. backend_ starts as a NullAudioBackend and is never null, so the calls go through
 * it unchecked.
 */
#include "pond/audio/AudioEngine.h"

#include <algorithm>

#include "pond/platform/FileUtils.h"

namespace pond {

namespace {

// A name found nowhere still goes to the back end, which then reports it as it sees fit.
std::string resolve(const std::string& file) {
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    return path.empty() ? file : path;
}

} // namespace

AudioEngine& AudioEngine::getInstance() {
    static AudioEngine instance;
    return instance;
}

AudioEngine::AudioEngine() : backend_(std::make_unique<NullAudioBackend>()) {}

// Returns the back end that was in use, so the caller decides when it is destroyed. A null
// argument installs a NullAudioBackend instead.
std::unique_ptr<AudioBackend> AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    std::swap(backend, backend_);
    return backend;
}

void AudioEngine::playMusic(const std::string& file, bool loop) {
    backend_->playMusic(resolve(file), loop);
}

void AudioEngine::stopMusic(bool releaseData) { backend_->stopMusic(releaseData); }
void AudioEngine::pauseMusic() { backend_->pauseMusic(); }
void AudioEngine::resumeMusic() { backend_->resumeMusic(); }
bool AudioEngine::isMusicPlaying() const { return backend_->isMusicPlaying(); }

unsigned AudioEngine::playEffect(const std::string& file, bool loop) {
    return backend_->playEffect(resolve(file), loop);
}

// Id 0 stands for no effect, so the result of a failed playEffect can be passed straight in.
void AudioEngine::stopEffect(unsigned id) {
    if (id != 0) backend_->stopEffect(id);
}

void AudioEngine::stopAllEffects() { backend_->stopAllEffects(); }
void AudioEngine::preloadEffect(const std::string& file) { backend_->preloadEffect(resolve(file)); }
void AudioEngine::unloadEffect(const std::string& file) { backend_->unloadEffect(resolve(file)); }
void AudioEngine::setMusicVolume(const float level) { backend_->setMusicVolume(std::clamp(level, 0.f, 1.f)); }
void AudioEngine::setEffectsVolume(const float level) {
    backend_->setEffectsVolume(std::clamp(level, 0.f, 1.f));
}

} // namespace pond
