#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

// Every sound of the game by id: one-shot effects, tracked loops started and stopped by id, and
// one music track. Honours and persists the player's sound and music switches.
class SoundPlayer {
public:
    SoundPlayer() = delete;

    static void init();   // reads "SoundOn" and "MusicOn" (default on)
    static bool isSoundEnabled() { return soundEnabled; }
    static bool isMusicEnabled() { return musicEnabled; }
    static void enableSound(bool enabled);
    static void enableMusic(bool enabled);

    static void preload(const std::string& id);
    static void play(const std::string& id, bool tracked = false);
    static void stop(const std::string& id);     // a tracked loop
    static void playMusic(const std::string& id);
    static void pauseMusic();
    static void resumeMusic();

    static bool musicEnabled;
    static bool soundEnabled;
    static std::unordered_map<std::string, std::uint32_t> currentSounds;
    static std::string musicCurrent;
};

std::string GetPathForSoundResourceId(const std::string& id);   // "sfx/<id>.wav"
std::string GetPathForMusicResourceId(const std::string& id);   // "sfx/<id>.mp3"
