/*
 * Builds a small playable world for gameplay tests, with a scene, a physics stepper, static boxes
 * and a frog, all moved in fixed time steps. The constructor prepares resources, audio and tuning
 * first; box() and addFrog() then put a node in the scene and its collider in the stepper, and
 * step() advances both. Sounds go to a recording backend that the query helpers read back. Tuning,
 * audio and file paths are process-wide, so each fixture sets them again instead of trusting what
 * an earlier test left.
 */
#pragma once

#include "game/Collider.h"
#include "game/Frog.h"
#include "game/GameplayConfig.h"
#include "game/IPhysicsObject.h"
#include "game/ParticleSystemPool.h"
#include "game/Physics.h"
#include "sound/SoundPlayer.h"
#include "testing/SceneFixture.h"

#include <pond/actions/Animate.h>
#include <pond/audio/AudioEngine.h>
#include <pond/audio/RecordingAudioBackend.h>
#include <pond/base/Create.h>
#include <pond/formats/ParticlePlist.h>
#include <pond/platform/FileUtils.h>
#include <pond/platform/SettingsStore.h>
#include <pond/render/Sprite.h>
#include <pond/render/SpriteFrame.h>
#include <pond/render/Texture.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace testing {

// A course box that counts the contacts reported to it.
class CourseBox : public pond::Node, public game::IPhysicsObject {
    friend pond::Creator;

public:
    static CourseBox* create() { return pond::create<CourseBox>(); }
    void onCollisionEnter(game::Collider*) override { ++enters; }
    void onCollisionLeave(game::Collider*) override { ++leaves; }
    int enters = 0;
    int leaves = 0;
};

// A run's world in small: every particle definition and sprite frame the world objects use
// (one-pixel pictures, short effects; the trails run until stopped), sounds on a recording
// device, the tuning below, a stepper, and boxes laid in world coordinates, stepped at 1/120 s.
class WorldFixture : public SceneFixture {
protected:
    static constexpr float kStep = 1.f / 120.f;
    // Speeds in the tuning are fractions of this width: BaseSpeed 0.5 means half a width per
    // second.
    static constexpr float kW = game::Frog::kDesignWidth;

    WorldFixture() {
        useResources();
        auto backend = std::make_unique<pond::RecordingAudioBackend>();
        // The engine takes ownership on the next line, so the plain pointer for reading the calls
        // back is taken before the move.
        device = backend.get();
        pond::AudioEngine::getInstance().setBackend(std::move(backend));
        pond::SettingsStore::getInstance().deleteValueForKey("SoundOn");
        // This container is static; an entry left by an earlier test would make loopRunning()
        // report a sound that this test did not start.
        SoundPlayer::currentSounds.clear();
        SoundPlayer::init();
        using C = game::GameplayConfig;
        // Static fields, written again for each test. SetUp() runs after this constructor, so a
        // derived fixture can load other values over them. Negative gravity pulls down.
        C::Gravity = -1.6f;
        C::BaseSpeed = 0.5f;
        C::MaxSpeed = 0.85f;
        C::Acceleration = 0.5f;
        C::DifficultyAcceleration = 0.004f;
        C::FirstJumpSpeed = 0.6f;
        C::SecondJumpSpeed = 0.65f;
        C::ThirdJumpSpeed = 0.7f;
    }
    // From here on device must not be used, since the engine has let go of the backend it points
    // to.
    ~WorldFixture() override { pond::AudioEngine::getInstance().setBackend(nullptr); }

    void TearDown() override {
        // The stepper goes before the scene, so it does not outlive the nodes whose colliders were
        // registered with it; step(), box() and addFrog() cannot be used after this. The particle
        // pool is reset last, once the scene is torn down.
        physics.reset();
        SceneFixture::TearDown();
        game::ParticleSystemPool::getInstance().reset();
    }

    // A static box covering `rect` in the world (the node sits at its bottom-left corner).
    game::Collider* box(const std::string& type, const pond::Rect& rect, bool trigger = false,
                        pond::Node* node = nullptr) {
        if (node == nullptr) node = CourseBox::create();
        node->setAnchorPoint({0.f, 0.f});
        node->setContentSize(rect.size);
        node->setPosition(rect.origin);
        scene()->addChild(node);
        // The collider's rectangle is relative to its node, so it starts at zero: for a rect at
        // (960, 300) sized 700 by 40 the node carries the offset and the top lies at y 340.
        game::Collider* collider = game::Collider::create({0.f, 0.f, rect.size.width, rect.size.height});
        collider->setType(type);
        collider->setDynamic(false);
        collider->setTrigger(trigger);
        node->addComponent(collider);
        // Registered only when type, flags and owner are set, so the stepper does not meet a
        // half-built collider.
        physics->addPhysicsObject(collider);
        return collider;
    }
    static CourseBox* counter(const game::Collider* collider) {
        // Null when box() was given a node that is not a CourseBox.
        return dynamic_cast<CourseBox*>(collider->getOwner());
    }

    // The frog with its feet at `feet` (its box hangs 62 px below its position).
    game::Frog* addFrog(pond::Vec2 feet) {
        game::Frog* frog = game::Frog::create();
        frog->setPosition({feet.x, feet.y + 62.f});
        scene()->addChild(frog);
        physics->addPhysicsObject(frog->getCollider());
        return frog;
    }
    static float feet(const game::Frog* frog) { return frog->getCollider()->getBoundingBox().getMinY(); }
    static float vx(const game::Frog* frog) { return frog->getCollider()->getVelocity().x; }
    static float vy(const game::Frog* frog) { return frog->getCollider()->getVelocity().y; }

    // One frame as the run has it: the frog's own update, then the stepper.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            advance(kStep);
            physics->update(kStep);
        }
    }
    // Steps until the frog stands on something (at most `limit` frames); false if it never does.
    bool stepUntilLanded(const game::Frog* frog, int limit = 1200) {
        // The world is stepped before the check, so even a frog that already stands is advanced by
        // one frame. The default limit is 10 seconds of play.
        for (int i = 0; i < limit; ++i) {
            step();
            if (frog->isOnTheGround()) return true;
        }
        return false;
    }

    // Ids of the one-shot and looped effects played, in order ("sfx/jump_1.wav" is "jump_1").
    std::vector<std::string> sounds() const {
        std::vector<std::string> ids;
        for (const auto& call : device->calls())
            if (call.op == pond::AudioCall::Op::PlayEffect) ids.push_back(idOf(call.file));
        return ids;
    }
    long played(const std::string& id) const {
        const auto all = sounds();
        return std::count(all.begin(), all.end(), id);
    }
    bool loopRunning(const std::string& id) const { return SoundPlayer::currentSounds.contains(id); }

    // The frame animation the frog's sprite plays once (looped ones are read from the frame).
    static pond::Animation* runningAnimation(const game::Frog* frog) {
        // Null both when no action has the tag and when the tagged action is not a plain Animate.
        auto* animate = dynamic_cast<pond::Animate*>(frog->getSprite()->getActionByTag(game::Frog::kAnimationTag));
        return animate ? animate->getAnimation() : nullptr;
    }
    static std::string shownFrame(const pond::Sprite* sprite) {
        const pond::SpriteFrame* shown = sprite->getSpriteFrame();
        // A frame is recognised by comparing pointers with the cache, because the generated frames
        // share one texture and cannot be told apart by picture. The result is empty when no known
        // name matches.
        for (const std::string& name : frameNames())
            if (pond::SpriteFrameCache::getInstance().getSpriteFrameByName(name) == shown) return name;
        return {};
    }

    // The folder is made once per process; the search paths are set for every test, since
    // other suites point the file utility elsewhere.
    static void useResources() {
        static const std::filesystem::path folder = makeResources();
        pond::FileUtils::getInstance().setResourceRoot(folder.string());
        pond::FileUtils::getInstance().setSearchPaths({""});
        pond::ImageTexture* texture = pond::TextureCache::getInstance().addImage("dot.png");
        // Frames stay in the cache between tests, so only missing names are added. They share the
        // one-pixel texture but declare a size of 150 by 150.
        for (const std::string& name : frameNames())
            if (!pond::SpriteFrameCache::getInstance().getSpriteFrameByName(name))
                pond::SpriteFrameCache::getInstance().addSpriteFrame(
                    pond::SpriteFrame::create(texture, {0.f, 0.f, 1.f, 1.f}, false, {0.f, 0.f},
                                              {150.f, 150.f}),
                    name);
    }

    pond::RecordingAudioBackend* device = nullptr;
    std::unique_ptr<game::Physics> physics = std::make_unique<game::Physics>();

private:
    static std::string idOf(const std::string& file) { return std::filesystem::path(file).stem().string(); }

    static std::vector<std::string> frameNames() {
        static const std::vector<std::string> names = [] {
            std::vector<std::string> all = {"crate.png", "crateBroken.png", "frog_house_full.png",
                                            "frog_house_empty.png", "frog_jumping.png"};
            // The number is the last index, included: land with 4 gives land_00000.png to
            // land_00004.png, five frames.
            const std::pair<const char*, int> animations[] = {
                {"doublejump", 8}, {"fall", 8}, {"jump", 8}, {"land", 4}, {"ride", 30},
                {"headbang", 8}, {"crateCollision", 15}, {"idle", 60}};
            for (const auto& [name, last] : animations)
                for (int i = 0; i <= last; ++i) {
                    char frame[64];
                    std::snprintf(frame, sizeof frame, "%s_%05d.png", name, i);
                    all.push_back(frame);
                }
            return all;
        }();
        return names;
    }

    static std::filesystem::path makeResources() {
        static constexpr unsigned char kPixel[] = {
            0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
            0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
            0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00, 0x0b, 0x49, 0x44, 0x41, 0x54, 0x78,
            0x9c, 0x63, 0xf8, 0x0f, 0x04, 0x00, 0x09, 0xfb, 0x03, 0xfd, 0xfb, 0x5e, 0x6b, 0x2b,
            0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
        // The process id keeps test programs running at the same time out of each other's folder.
        const auto folder = std::filesystem::temp_directory_path() /
                            ("dorvanel-world-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "particles");
        std::ofstream(folder / "dot.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(kPixel), sizeof kPixel);
        pond::formats::ParticleDefinition effect;
        effect.maxParticles = 4;
        effect.emissionRate = 100.f;
        // Emission and particle life are both 0.05 s for a one-shot effect, so it is over after
        // about 0.1 s, or 12 steps.
        effect.life = {0.05f, 0.f};
        effect.textureImage.assign(std::begin(kPixel), std::end(kPixel));
        const char* effects[] = {"collect", "cage_expl_smoke", "cage_expl_stars", "collision_1",
                                 "collision_2", "collision_3", "collision_smoke", "headbang1",
                                 "headbang2", "doubleJump", "tripleJump", "magnet",
                                 "move_back_dynamic", "move_front_dynamic"};
        for (const std::string name : effects) {
            const bool trail = name.starts_with("move_");
            effect.duration = trail ? pond::formats::ParticleDefinition::kForever : 0.05f;
            std::ofstream(folder / "particles" / (name + ".plist")) << pond::formats::writeParticlePlist(effect);
        }
        // An exit handler cannot capture, so the path is built again from the process id. It is
        // registered once, because this function runs once per process.
        std::atexit([] {
            // The error code form keeps a failed removal from throwing during exit, which would
            // end the process abnormally.
            std::error_code ignored;
            std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                            ("dorvanel-world-" + std::to_string(::getpid())),
                                        ignored);
        });
        return folder;
    }
};

} // namespace testing
