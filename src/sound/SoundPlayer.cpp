/*
 * Keeps the sound and music switches and volumes in step with the settings store and the audio
 * engine, and starts and stops effects, loops and one music track. All state is static, so every
 * caller shares it. Both switches start off, so play and playMusic start nothing until init reads
 * the store or an enable call turns them on.
 */
#include "sound/SoundPlayer.h"

#include <pond/audio/AudioEngine.h>
#include <pond/platform/SettingsStore.h>

#include <algorithm>

bool SoundPlayer::musicEnabled = false;
bool SoundPlayer::soundEnabled = false;
int SoundPlayer::soundPercent = SoundPlayer::kFullVolume;
int SoundPlayer::musicPercent = SoundPlayer::kFullVolume;
// Engine handles of the running loops by id; one-shot effects are not entered, so stop cannot
// reach them.
std::unordered_map<std::string, std::uint32_t> SoundPlayer::currentSounds;
// The last track asked for, remembered even while music is off so that enableMusic can start it.
std::string SoundPlayer::musicCurrent;

namespace {

constexpr const char* kSoundKey = "SoundOn";
constexpr const char* kMusicKey = "MusicOn";
constexpr const char* kSoundVolumeKey = "SoundVolume";
constexpr const char* kMusicVolumeKey = "MusicVolume";

int ClampedPercent(const int percent) { return std::clamp(percent, 0, SoundPlayer::kFullVolume); }
// The cast comes before the division: with integers, every level below full would truncate to 0.
float Level(const int percent) { return static_cast<float>(percent) / SoundPlayer::kFullVolume; }

pond::AudioEngine& audio() { return pond::AudioEngine::getInstance(); }

} // namespace

std::string GetPathForSoundResourceId(const std::string& id) { return "sfx/" + id + ".wav"; }
std::string GetPathForMusicResourceId(const std::string& id) { return "sfx/" + id + ".mp3"; }

// Fills the fields directly rather than through the setters, so loading writes nothing back to the
// store.
void SoundPlayer::init() {
    const pond::SettingsStore& store = pond::SettingsStore::getInstance();
    soundEnabled = store.getBoolForKey(kSoundKey, true);
    musicEnabled = store.getBoolForKey(kMusicKey, true);
    soundPercent = ClampedPercent(store.getIntegerForKey(kSoundVolumeKey, kFullVolume));
    musicPercent = ClampedPercent(store.getIntegerForKey(kMusicVolumeKey, kFullVolume));
    // A device starts at full volume: only a player's own choice needs telling.
    if (soundPercent != kFullVolume) audio().setEffectsVolume(Level(soundPercent));
    if (musicPercent != kFullVolume) audio().setMusicVolume(Level(musicPercent));
}

void SoundPlayer::setSoundVolume(const int percent) {
    const int clamped = ClampedPercent(percent);
    // Compared after clamping, so asking for more than full volume when already at full writes and
    // sends nothing.
    if (clamped == soundPercent) return;
    soundPercent = clamped;
    pond::SettingsStore::getInstance().setIntegerForKey(kSoundVolumeKey, clamped);
    audio().setEffectsVolume(Level(clamped));
}

void SoundPlayer::setMusicVolume(const int percent) {
    const int clamped = ClampedPercent(percent);
    if (clamped == musicPercent) return;
    musicPercent = clamped;
    pond::SettingsStore::getInstance().setIntegerForKey(kMusicVolumeKey, clamped);
    audio().setMusicVolume(Level(clamped));
}

void SoundPlayer::enableSound(bool enabled) {
    if (enabled == soundEnabled) return;
    soundEnabled = enabled;
    pond::SettingsStore::getInstance().setBoolForKey(kSoundKey, enabled);
    if (enabled) return;
    audio().stopAllEffects();
    // The handles are dead once the effects stop; an id left here would make play refuse to start
    // that loop again. Unlike music, loops do not come back on enabling: callers must play them
    // again.
    currentSounds.clear();
}

void SoundPlayer::enableMusic(bool enabled) {
    if (enabled == musicEnabled) return;
    musicEnabled = enabled;
    pond::SettingsStore::getInstance().setBoolForKey(kMusicKey, enabled);
    if (!enabled) audio().stopMusic(false);
    else if (!musicCurrent.empty()) audio().playMusic(GetPathForMusicResourceId(musicCurrent), true);
}

void SoundPlayer::preload(const std::string& id) { audio().preloadEffect(GetPathForSoundResourceId(id)); }

void SoundPlayer::play(const std::string& id, bool tracked) {
    if (!soundEnabled) return;
    if (tracked && currentSounds.contains(id)) return;   // the loop keeps running
    const std::string path = GetPathForSoundResourceId(id);
    if (tracked) currentSounds[id] = audio().playEffect(path, true);
    else audio().playEffect(path, false);
}

void SoundPlayer::stop(const std::string& id) {
    const auto it = currentSounds.find(id);
    if (it == currentSounds.end()) return;
    audio().stopEffect(it->second);
    currentSounds.erase(it);
}

void SoundPlayer::playMusic(const std::string& id) {
    // Asking again for the current track lets it run on instead of restarting it.
    if (id == musicCurrent) return;
    musicCurrent = id;
    if (!musicEnabled) return;
    if (audio().isMusicPlaying()) audio().stopMusic(false);
    audio().playMusic(GetPathForMusicResourceId(id), true);
}

void SoundPlayer::pauseMusic() { audio().pauseMusic(); }
void SoundPlayer::resumeMusic() { audio().resumeMusic(); }
