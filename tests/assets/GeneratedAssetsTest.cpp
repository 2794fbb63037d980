/*
 * Loads the sprite sheets, particle effects and sounds of the build through the engine and checks
 * them against names written out here. Each test walks its own list, and the asset folder chosen
 * in SetUp() is what they share. An asset that is renamed must be renamed in these lists too, and
 * one that is not listed is not checked.
 */
#include "testing/GameAssets.h"
#include "testing/SceneFixture.h"

#include <pond/audio/SdlMixerBackend.h>
#include <pond/particles/ParticleSystem.h>
#include <pond/platform/FileUtils.h>
#include <pond/render/SpriteFrame.h>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The build's assets folder, with the game's two search paths.
class GeneratedAssetsTest : public testing::SceneFixture {
protected:
    void SetUp() override { testing::UseGameAssets(); }
};

// `last` is the final index, not a count: numbered("fall", 8) gives nine names, fall_00000.png to
// fall_00008.png.
std::vector<std::string> numbered(const std::string& name, int last) {
    std::vector<std::string> frames;
    for (int i = 0; i <= last; ++i) frames.push_back(fmt::format("{}_{:0>5}.png", name, i));
    return frames;
}

// With `frames` left empty, the test checks only that the sheet itself loads.
struct Sheet {
    std::string plist;
    std::vector<std::string> frames;
};

std::vector<Sheet> sheets() {
    std::vector<Sheet> result;
    for (const std::string skin : {"default", "02", "03", "04", "05", "06", "07"}) {
        Sheet frog{"char_" + skin + ".plist", {}};
        // The numbers are last indexes, so "idle" with 60 means 61 frames, and one skin needs 149
        // in all. The first entry has to spell out std::pair because the loop takes the element
        // type from it.
        for (const auto& [animation, last] : {std::pair{"fall", 8}, {"jump", 8}, {"doublejump", 8},
                                              {"headbang", 8}, {"land", 4}, {"ride", 30},
                                              {"crateCollision", 15}, {"idle", 60}})
            for (const auto& frame : numbered(animation, last)) frog.frames.push_back(frame);
        result.push_back(frog);
        result.push_back({"mm_char_" + skin + ".plist", numbered("mm", 30)});
    }
    Sheet world{"world.plist",
                {"platform_start.png", "platform_middle.png", "platform_end.png", "crate.png",
                 "crateBroken.png", "frog_house_full.png", "frog_house_empty.png",
                 "frog_jumping.png", "frogbucks_level.png", "clocks_level.png", "prevScore.png",
                 "frogbucks.png"}};
    for (int w = 1; w <= 4; ++w) {
        for (const char* island : {"island_big", "island_medium", "island_small"})
            world.frames.push_back(fmt::format("{}_{}.png", island, w));
        // The platform pieces for 1 carry no number and are listed above, so this adds
        // platform_2_start.png to platform_4_end.png, nine names.
        if (w > 1)
            for (const char* piece : {"start", "middle", "end"})
                world.frames.push_back(fmt::format("platform_{}_{}.png", w, piece));
    }
    result.push_back(world);
    result.push_back({"world_parallax.plist",
                      {"01_static.png", "02.png", "03.png", "04.png", "05.png", "05_rightpart.png",
                       "bg_02.png", "bg_03.png", "bg_04.png", "bg_04_rightpart.png"}});
    result.push_back({"ui0.plist",
                      {"window_general.png", "tv_button_glow.png", "perk_magnet.png",
                       "perk_triplejump.png", "perk_clocks.png", "frog_happy.png", "frog_sad.png",
                       "button_record_normal.png", "button_record_press.png",
                       "button_recordOn_normal.png", "button_recordOn_press.png"}});
    for (const char* plist : {"main_menu.plist", "results_dialog.plist", "popup_pause.plist",
                              "timer_bar.plist", "tutorial.plist"})
        result.push_back({plist, {}});
    return result;
}

TEST_F(GeneratedAssetsTest, EverySheetLoadsWithItsFrames) {
    pond::SpriteFrameCache& cache = pond::SpriteFrameCache::getInstance();
    for (const Sheet& sheet : sheets()) {
        // A sheet that does not load ends the test, while a missing frame is noted and the loop
        // goes on, so one run lists all the gaps of the sheets that load.
        ASSERT_TRUE(cache.addSpriteFramesWithFile(sheet.plist)) << sheet.plist;
        for (const std::string& frame : sheet.frames)
            EXPECT_NE(cache.getSpriteFrameByName(frame), nullptr) << sheet.plist << ": " << frame;
        // The skins share their frame names, so a sheet left in the cache could supply a frame
        // that the next one lacks and hide the gap.
        cache.removeSpriteFramesFromFile(sheet.plist);
    }
}

TEST_F(GeneratedAssetsTest, EveryParticleEffectLoadsAndOneShotsFinish) {
    const std::vector<std::string> oneShots = {
        "collect", "cage_expl_smoke", "cage_expl_stars", "collision_1", "collision_2",
        "collision_3", "collision_smoke", "headbang1", "headbang2", "perk_buy", "perk_bought",
        "text", "highscore", "doubleJump", "tripleJump"};
    const std::vector<std::string> endless = {"trumpet", "progress_bar", "magnet",
                                              "move_back_dynamic", "move_front_dynamic",
                                              "particle_back_mm", "particle_front_mm"};
    for (const std::string& name : oneShots) {
        // The reference keeps the effect alive after it leaves the scene, so that its parent can
        // still be asked for below.
        const pond::RefPtr<pond::ParticleSystem> effect =
            pond::ParticleSystem::create("particles/" + name + ".plist");
        ASSERT_NE(effect.get(), nullptr) << name;
        // Removal from the scene is the sign of having finished: an effect that still has a parent
        // after 300 steps of 1/30 s fails.
        effect->setAutoRemoveOnFinish(true);
        scene()->addChild(effect.get());
        advanceFrames(10 * 30, 1.f / 30.f);   // ten seconds
        EXPECT_EQ(effect->getParent(), nullptr) << name << " should have finished by itself";
    }
    for (const std::string& name : endless) {
        // A plain pointer is enough here: no automatic removal is asked for, and the scene holds
        // the effect as its child.
        pond::ParticleSystem* effect = pond::ParticleSystem::create("particles/" + name + ".plist");
        ASSERT_NE(effect, nullptr) << name;
        scene()->addChild(effect);
        // Three seconds in 90 steps. Earlier effects stay in the scene and run on beside the later
        // ones.
        advanceFrames(3 * 30, 1.f / 30.f);
        EXPECT_TRUE(effect->isActive()) << name << " runs until it is stopped";
    }
}

TEST_F(GeneratedAssetsTest, EverySoundDecodesThroughTheAudioBackEnd) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Built after the variable is set, because SDL reads the driver name when audio is
    // initialised; the dummy driver needs no sound card.
    pond::SdlMixerBackend mixer;
    ASSERT_TRUE(mixer.hasDevice());
    const std::vector<std::string> effects = {
        "ui/tap", "ui/tap2", "eat1", "eat2", "eat3", "eat4", "hit", "jump_1", "jump_2",
        "jump_3", "timepick", "frog_save_2", "frog_save_4", "ride", "fall", "timerout",
        "timer-stop", "best_score_fall", "perk_buy", "coins", "counter", "counter-last",
        "revive_timer", "new_rank", "respawn"};
    const pond::FileUtils& files = pond::FileUtils::getInstance();
    for (const std::string& id : effects) {
        const std::string path = files.fullPathForFilename("sfx/" + id + ".wav");
        // An empty path means the file was not found, which keeps a missing file apart from one
        // that does not decode.
        ASSERT_FALSE(path.empty()) << id;
        const unsigned playing = mixer.playEffect(path, false);
        EXPECT_NE(playing, 0u) << id << " did not decode";
        // SDL_mixer plays on a limited number of channels, so effects left running could leave
        // none free for a later sound that is in order.
        mixer.stopEffect(playing);
    }
    for (const char* music : {"sfx/menu.mp3", "sfx/game.mp3"}) {
        const std::string path = files.fullPathForFilename(music);
        ASSERT_FALSE(path.empty()) << music;
        // Looping, so a short track cannot run out before the check.
        mixer.playMusic(path, true);
        EXPECT_TRUE(mixer.isMusicPlaying()) << music << " did not decode";
        // Stopped before the next track, whose check could otherwise pass on this one still
        // playing.
        mixer.stopMusic(true);
    }
}

} // namespace
