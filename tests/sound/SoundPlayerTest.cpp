/*
 * Drives the static sound player against a recording audio backend, then checks the calls it made,
 * the state it keeps and what it wrote to the settings store. Player, engine and store outlive a
 * single test, so the fixture resets what the tests touch before each one and detaches the backend
 * after it. Tests count recorded operations or look at the latest, and some clear the log midway
 * so that later checks see only later calls.
 */
#include "sound/SoundPlayer.h"

#include <pond/audio/AudioEngine.h>
#include <pond/audio/RecordingAudioBackend.h>
#include <pond/platform/SettingsStore.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Op = pond::AudioCall::Op;

// Sound on a recording device, with the switches freshly read from an empty store.
class SoundPlayerTest : public testing::Test {
protected:
    SoundPlayerTest() {
        auto backend = std::make_unique<pond::RecordingAudioBackend>();
        // Taken before the move below, which leaves the local pointer empty.
        device = backend.get();
        pond::AudioEngine::getInstance().setBackend(std::move(backend));
        // Erased before init() reads the store, or a value written by an earlier test would pass
        // for a player's choice.
        store().deleteValueForKey("SoundOn");
        store().deleteValueForKey("MusicOn");
        store().deleteValueForKey("SoundVolume");
        store().deleteValueForKey("MusicVolume");
        // These statics survive from test to test; a loop name left in them would make the next
        // play() of that loop do nothing.
        SoundPlayer::currentSounds.clear();
        SoundPlayer::musicCurrent.clear();
        SoundPlayer::init();
    }
    ~SoundPlayerTest() override { pond::AudioEngine::getInstance().setBackend(nullptr); }

    static pond::SettingsStore& store() { return pond::SettingsStore::getInstance(); }
    std::size_t count(Op op) const {
        std::size_t n = 0;
        for (const auto& call : device->calls()) n += call.op == op;
        return n;
    }

    // Not owned: the engine holds the backend, so this is valid only until the destructor replaces
    // it.
    pond::RecordingAudioBackend* device = nullptr;
};

TEST_F(SoundPlayerTest, AFreshInstallHasBothSwitchesOn) {
    EXPECT_TRUE(SoundPlayer::isSoundEnabled());
    EXPECT_TRUE(SoundPlayer::isMusicEnabled());
}

TEST_F(SoundPlayerTest, ATrackedLoopIsNotRestartedAndStopsByItsId) {
    SoundPlayer::play("ride", true);
    SoundPlayer::play("ride", true);
    EXPECT_EQ(count(Op::PlayEffect), 1u);
    EXPECT_EQ(device->calls().back().file, "sfx/ride.wav");
    EXPECT_TRUE(device->calls().back().loop);
    SoundPlayer::stop("ride");
    // The first stop forgot the id, so this one has nothing to stop and records no second
    // StopEffect.
    SoundPlayer::stop("ride");
    EXPECT_EQ(count(Op::StopEffect), 1u);
    SoundPlayer::play("ride", true);
    EXPECT_EQ(count(Op::PlayEffect), 2u);
}

TEST_F(SoundPlayerTest, SoundOffPlaysNothingAndForgetsTheLoops) {
    SoundPlayer::play("coins", true);
    SoundPlayer::enableSound(false);
    EXPECT_TRUE(SoundPlayer::currentSounds.empty());
    EXPECT_EQ(count(Op::StopAllEffects), 1u);
    // The fallback is true, so false can only come from a stored value.
    EXPECT_FALSE(store().getBoolForKey("SoundOn", true));
    device->clear();
    SoundPlayer::play("ui/tap");
    SoundPlayer::play("coins", true);
    SoundPlayer::enableSound(true);   // loops cleared while off do not come back
    // Covers all three calls since the clear: two plays while off, then the switch going on.
    EXPECT_TRUE(device->calls().empty());
    EXPECT_TRUE(SoundPlayer::currentSounds.empty());
}

TEST_F(SoundPlayerTest, MusicRequestedWhileOffStartsWhenSwitchedOn) {
    SoundPlayer::enableMusic(false);
    SoundPlayer::playMusic("menu");
    EXPECT_EQ(count(Op::PlayMusic), 0u);
    SoundPlayer::enableMusic(true);
    ASSERT_EQ(count(Op::PlayMusic), 1u);
    EXPECT_EQ(device->calls().back().file, "sfx/menu.mp3");
    EXPECT_TRUE(device->calls().back().loop);
    SoundPlayer::playMusic("menu");   // the same track is not restarted
    EXPECT_EQ(count(Op::PlayMusic), 1u);
    device->clear();
    SoundPlayer::playMusic("game");   // another one replaces it
    EXPECT_EQ(count(Op::StopMusic), 1u);
    EXPECT_EQ(count(Op::PlayMusic), 1u);
}

TEST_F(SoundPlayerTest, SettingASwitchToItsValueWritesNothing) {
    SoundPlayer::enableSound(true);
    // The switch already starts on and its key was erased by the fixture, so an entry could only
    // come from the call above.
    EXPECT_EQ(store().entries().count("SoundOn"), 0u);
}

} // namespace

// A volume the player set reaches the device at once and again at the next launch, clamped to
// whole percents; the full volume a device starts at is never sent.
TEST_F(SoundPlayerTest, VolumesReachTheDeviceAndOutliveARestart) {
    EXPECT_EQ(SoundPlayer::soundVolume(), SoundPlayer::kFullVolume);
    EXPECT_TRUE(device->calls().empty());
    SoundPlayer::setSoundVolume(40);
    SoundPlayer::setMusicVolume(250);   // past full: full, which it already is
    SoundPlayer::setMusicVolume(-5);
    // Three setters give two calls: 250 is clamped to the full volume already in force and sends
    // nothing, while -5 is clamped to 0 and sent.
    ASSERT_EQ(device->calls().size(), 2u);
    EXPECT_EQ(device->calls()[0].op, Op::EffectsVolume);
    EXPECT_FLOAT_EQ(device->calls()[0].level, 0.4f);
    EXPECT_EQ(device->calls()[1].op, Op::MusicVolume);
    EXPECT_FLOAT_EQ(device->calls()[1].level, 0.f);
    // The fallback of -1 cannot be mistaken for a stored volume, not even for 0.
    EXPECT_EQ(store().getIntegerForKey("SoundVolume", -1), 40);
    EXPECT_EQ(store().getIntegerForKey("MusicVolume", -1), 0);

    device->clear();
    // Plays the part of the next launch: the log was just cleared, so both volume calls counted
    // below come from init().
    SoundPlayer::init();
    EXPECT_EQ(SoundPlayer::soundVolume(), 40);
    EXPECT_EQ(SoundPlayer::musicVolume(), 0);
    EXPECT_EQ(count(Op::EffectsVolume), 1u);
    EXPECT_EQ(count(Op::MusicVolume), 1u);
}

TEST_F(SoundPlayerTest, AStoredVolumeOutOfRangeIsClamped) {
    // Written straight to the store, past the setters, so it is the clamping in init() that gets
    // tested.
    store().setIntegerForKey("SoundVolume", 900);
    store().setIntegerForKey("MusicVolume", -3);
    SoundPlayer::init();
    EXPECT_EQ(SoundPlayer::soundVolume(), SoundPlayer::kFullVolume);
    EXPECT_EQ(SoundPlayer::musicVolume(), 0);
}
