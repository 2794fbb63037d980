#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

// Every sound of the game by id: one-shot effects, tracked loops started and stopped by id, and
// one music track. Honours and persists the player's sound and music switches.
class SoundPlayer {
public:
    SoundPlayer() = delete;

    static constexpr int kFullVolume = 100;   // volumes are whole percents, 0 to this

    static void init();   // reads "SoundOn", "MusicOn" (default on) and the two volumes (default full)
    static bool isSoundEnabled() { return soundEnabled; }
    static bool isMusicEnabled() { return musicEnabled; }
    static void enableSound(bool enabled);
    static void enableMusic(bool enabled);
    static int soundVolume() { return soundPercent; }
    static int musicVolume() { return musicPercent; }
    // Clamped to 0..kFullVolume, stored as "SoundVolume" / "MusicVolume", applied at once.
    static void setSoundVolume(int percent);
    static void setMusicVolume(int percent);

    static void preload(const std::string& id);
    static void play(const std::string& id, bool tracked = false);
    static void stop(const std::string& id);     // a tracked loop
    static void playMusic(const std::string& id);
    static void pauseMusic();
    static void resumeMusic();

    static bool musicEnabled;
    static bool soundEnabled;
    static int soundPercent;
    static int musicPercent;
    static std::unordered_map<std::string, std::uint32_t> currentSounds;
    static std::string musicCurrent;
};

std::string GetPathForSoundResourceId(const std::string& id);   // "sfx/<id>.wav"
std::string GetPathForMusicResourceId(const std::string& id);   // "sfx/<id>.mp3"
