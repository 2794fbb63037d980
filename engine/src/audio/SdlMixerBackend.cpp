/*
 * Plays music and effects through SDL_mixer, opening the sound device on the first call that needs
 * it. Playing, preloading or asking for the device goes through Mixer::open(); stopping, pausing
 * and volume changes do not open it. Effects are loaded once, cached by path and played on a free
 * channel, and the caller gets an id that claim() ties to that channel. One piece of music is held
 * at a time. Without a device nothing sounds and playEffect returns 0.
 */
#include "pond/audio/SdlMixerBackend.h"

#include "audio/StderrCapture.h"
#include "pond/base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace pond {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 32;          // effects that can sound at once
constexpr int kChunkBytes = 1024;

} // namespace

struct SdlMixerBackend::Mixer {
    // Untried becomes Open or Missing at the first open(); Missing is not retried, so a machine
    // without sound is asked once.
    enum class Device { Untried, Open, Missing };

    Device device = Device::Untried;
    std::unordered_map<std::string, Mix_Chunk*> chunks;
    std::unordered_set<std::string> unplayable;      // reported once, then silent
    // Indexed by channel, with 0 for a channel nobody has claimed; channelOfId is the reverse map,
    // and the two must be changed together.
    std::vector<unsigned> channelOwner = std::vector<unsigned>(kChannels, 0u);
    std::unordered_map<unsigned, int> channelOfId;
    unsigned nextId = 1;
    Mix_Music* music = nullptr;
    std::string musicPath;
    float musicLevel = 1.f;     // applied when the device opens, and at once while it is open
    float effectsLevel = 1.f;

    ~Mixer() { close(); }

    bool open();
    void close();
    bool isOpen() const { return device == Device::Open; }
    void reportOnce(const std::string& path, const char* problem);
    Mix_Chunk* chunk(const std::string& path);
    unsigned claim(int channel);
    int channelOf(unsigned id) const;
    void releaseMusic();
    void applyVolumes() const;
};

bool SdlMixerBackend::Mixer::open() {
    if (device != Device::Untried) return isOpen();
    // Set ahead of the attempt so that each early return below leaves the device marked as
    // missing.
    device = Device::Missing;
    // The sound system below SDL may write its own complaints while it looks for a device: a
    // few hundred characters of its internals, kept out of the one line that says there is no
    // sound (POND_DEBUG=1 shows them).
    StderrCapture said;
    const auto silent = [&said](const std::string& problem) {
        // The capture ends before anything is logged, so that log lines sent to standard error are
        // not captured as well.
        const std::string details = said.finish();
        logWarning("audio: " + problem + "; staying silent");
        if (!details.empty()) logDebug("audio", "the sound system said: " + details);
        return false;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return silent(std::string("no sound device (") + SDL_GetError() + ")");
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);   // WAV needs nothing; a missing decoder shows at load
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkBytes) != 0) {
        // The error text is copied before the shutdown calls, which could replace it.
        const std::string problem = std::string("cannot open the mixer (") + Mix_GetError() + ")";
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return silent(problem);
    }
    said.finish();
    // The channels are allocated before applyVolumes(), because Mix_Volume(-1) reaches only the
    // channels that exist by then.
    Mix_AllocateChannels(kChannels);
    device = Device::Open;
    applyVolumes();
    return true;
}

void SdlMixerBackend::Mixer::applyVolumes() const {
    if (!isOpen()) return;
    const auto mixerVolume = [](const float level) {
        // MIX_MAX_VOLUME is 128, so a level of 0.5 gives 64.
        return static_cast<int>(std::lround(std::clamp(level, 0.f, 1.f) * MIX_MAX_VOLUME));
    };
    Mix_VolumeMusic(mixerVolume(musicLevel));
    Mix_Volume(-1, mixerVolume(effectsLevel));
}

// Channels are halted and the music and chunks are freed while the mixer is still open, then the
// layers shut down in the reverse order of open().
void SdlMixerBackend::Mixer::close() {
    if (!isOpen()) return;
    Mix_HaltChannel(-1);
    releaseMusic();
    for (auto& [path, loaded] : chunks) Mix_FreeChunk(loaded);
    chunks.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device = Device::Untried;
}

void SdlMixerBackend::Mixer::reportOnce(const std::string& path, const char* problem) {
    if (unplayable.insert(path).second) {
        logWarning("audio: cannot play " + path + " (" + problem + ")");
    }
}

// A path is either cached, known as unplayable, or loaded now. The cache owns the chunk, so
// callers must not free the pointer, and unloadEffect() makes it invalid.
Mix_Chunk* SdlMixerBackend::Mixer::chunk(const std::string& path) {
    if (const auto found = chunks.find(path); found != chunks.end()) return found->second;
    if (unplayable.count(path) != 0) return nullptr;
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) {
        reportOnce(path, SDL_GetError());
        return nullptr;
    }
    // The file is closed here, not by the mixer, which leaks it when the data is not a sound.
    Mix_Chunk* loaded = Mix_LoadWAV_RW(file, 0);
    SDL_RWclose(file);
    if (loaded == nullptr) {
        reportOnce(path, Mix_GetError());
        return nullptr;
    }
    return chunks[path] = loaded;
}

// Ids are never reused, so an old id loses its channel the moment another effect takes it.
unsigned SdlMixerBackend::Mixer::claim(int channel) {
    const unsigned id = nextId++;
    if (nextId == 0) nextId = 1;
    // If effect 5 finished on channel 3 and effect 9 now gets that channel, 5 is forgotten here
    // and stopEffect(5) cannot halt 9. An unclaimed channel holds 0, which has no entry, so the
    // erase does nothing.
    channelOfId.erase(channelOwner[channel]);
    channelOwner[channel] = id;
    channelOfId[id] = channel;
    return id;
}

int SdlMixerBackend::Mixer::channelOf(unsigned id) const {
    const auto found = channelOfId.find(id);
    return found == channelOfId.end() ? -1 : found->second;
}

void SdlMixerBackend::Mixer::releaseMusic() {
    if (music == nullptr) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music);
    music = nullptr;
    musicPath.clear();
}

SdlMixerBackend::SdlMixerBackend() : mixer_(std::make_unique<Mixer>()) {}

SdlMixerBackend::~SdlMixerBackend() = default;

// Asking opens the device if that was not tried yet, despite the const.
bool SdlMixerBackend::hasDevice() const { return mixer_->open(); }

// An id stays mapped after its sound ends by itself, so the mixer is asked as well.
bool SdlMixerBackend::isEffectPlaying(unsigned id) const {
    const int channel = mixer_->channelOf(id);
    return mixer_->isOpen() && channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlMixerBackend::playMusic(const std::string& path, bool loop) {
    if (!mixer_->open() || mixer_->unplayable.count(path) != 0) return;
    if (mixer_->music == nullptr || mixer_->musicPath != path) {
        mixer_->releaseMusic();
        mixer_->music = Mix_LoadMUS(path.c_str());
        if (mixer_->music == nullptr) {
            mixer_->reportOnce(path, Mix_GetError());
            return;
        }
        mixer_->musicPath = path;
    }
    // For music a count of 1 plays once, while Mix_PlayChannel counts repeats and takes 0 for the
    // same.
    if (Mix_PlayMusic(mixer_->music, loop ? -1 : 1) != 0) mixer_->reportOnce(path, Mix_GetError());
}

void SdlMixerBackend::stopMusic(bool releaseData) {
    if (!mixer_->isOpen()) return;
    Mix_HaltMusic();
    if (releaseData) mixer_->releaseMusic();
}

void SdlMixerBackend::pauseMusic() {
    if (mixer_->isOpen()) Mix_PauseMusic();
}

void SdlMixerBackend::resumeMusic() {
    if (mixer_->isOpen()) Mix_ResumeMusic();
}

bool SdlMixerBackend::isMusicPlaying() const {
    return mixer_->isOpen() && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

unsigned SdlMixerBackend::playEffect(const std::string& path, bool loop) {
    if (!mixer_->open()) return 0;
    Mix_Chunk* sound = mixer_->chunk(path);
    if (sound == nullptr) return 0;
    const int channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
    // Mix_PlayChannel gives -1 when no channel is free; the upper bound protects the index into
    // channelOwner.
    if (channel < 0 || channel >= kChannels) {
        logDebug("audio", "every channel is busy; dropped " + path);
        return 0;
    }
    return mixer_->claim(channel);
}

void SdlMixerBackend::stopEffect(unsigned id) {
    const int channel = mixer_->channelOf(id);
    if (channel < 0 || !mixer_->isOpen()) return;
    Mix_HaltChannel(channel);
    mixer_->channelOfId.erase(id);
    mixer_->channelOwner[channel] = 0;
}

void SdlMixerBackend::setMusicVolume(const float level) {
    mixer_->musicLevel = level;
    mixer_->applyVolumes();
}

void SdlMixerBackend::setEffectsVolume(const float level) {
    mixer_->effectsLevel = level;
    mixer_->applyVolumes();
}

void SdlMixerBackend::stopAllEffects() {
    if (!mixer_->isOpen()) return;
    Mix_HaltChannel(-1);
    mixer_->channelOfId.clear();
    mixer_->channelOwner.assign(kChannels, 0u);
}

void SdlMixerBackend::preloadEffect(const std::string& path) {
    if (mixer_->open()) mixer_->chunk(path);
}

// The next play of this path loads it again. Entries exist only while the device is open, so no
// check for that is needed.
void SdlMixerBackend::unloadEffect(const std::string& path) {
    const auto found = mixer_->chunks.find(path);
    if (found == mixer_->chunks.end()) return;
    Mix_FreeChunk(found->second);   // halts the channels still playing it first
    mixer_->chunks.erase(found);
}

} // namespace pond
