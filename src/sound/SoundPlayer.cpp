/*
 * Plays effects and music through the audio engine, gated by two switches that are kept in the
 * settings store. The state is static and shared: currentSounds maps the id of each tracked loop
 * to its engine handle, and musicCurrent remembers the last track asked for, even while music is
 * off. Both switches are false until init reads them, so play starts nothing before that.
 */
#include "sound/SoundPlayer.h"

#include <pond/audio/AudioEngine.h>
#include <pond/platform/SettingsStore.h>

bool SoundPlayer::musicEnabled = false;
bool SoundPlayer::soundEnabled = false;
std::unordered_map<std::string, std::uint32_t> SoundPlayer::currentSounds;
std::string SoundPlayer::musicCurrent;

namespace {

constexpr const char* kSoundKey = "SoundOn";
constexpr const char* kMusicKey = "MusicOn";

pond::AudioEngine& audio() { return pond::AudioEngine::getInstance(); }

} // namespace

std::string GetPathForSoundResourceId(const std::string& id) { return "sfx/" + id + ".wav"; }
std::string GetPathForMusicResourceId(const std::string& id) { return "sfx/" + id + ".mp3"; }

void SoundPlayer::init() {
    const pond::SettingsStore& store = pond::SettingsStore::getInstance();
    soundEnabled = store.getBoolForKey(kSoundKey, true);
    musicEnabled = store.getBoolForKey(kMusicKey, true);
}

// Switching off silences one-shots and loops alike and forgets the loop handles. Switching on
// restarts nothing; a loop returns when play is next called for it.
void SoundPlayer::enableSound(bool enabled) {
    if (enabled == soundEnabled) return;
    soundEnabled = enabled;
    pond::SettingsStore::getInstance().setBoolForKey(kSoundKey, enabled);
    if (enabled) return;
    audio().stopAllEffects();
    currentSounds.clear();
}

// A track asked for while music was off starts here: playMusic("a") only records "a", and enabling
// then plays "sfx/a.mp3".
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
    // Only loops keep their handle, so stop has no effect on a one-shot.
    if (tracked) currentSounds[id] = audio().playEffect(path, true);
    else audio().playEffect(path, false);
}

void SoundPlayer::stop(const std::string& id) {
    const auto it = currentSounds.find(id);
    if (it == currentSounds.end()) return;
    audio().stopEffect(it->second);
    currentSounds.erase(it);
}

// Asking for the current track again returns at once, so the music does not start over.
void SoundPlayer::playMusic(const std::string& id) {
    if (id == musicCurrent) return;
    // Recorded before the switch is checked, so that enableMusic knows what to start.
    musicCurrent = id;
    if (!musicEnabled) return;
    if (audio().isMusicPlaying()) audio().stopMusic(false);
    audio().playMusic(GetPathForMusicResourceId(id), true);
}

void SoundPlayer::pauseMusic() { audio().pauseMusic(); }
void SoundPlayer::resumeMusic() { audio().resumeMusic(); }
