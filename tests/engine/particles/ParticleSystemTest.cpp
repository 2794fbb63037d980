/*
 * Plays particle systems in a test scene at a fixed frame step and checks how many particles live,
 * when a system leaves the scene and where its particles are drawn. Most tests fill in a
 * definition of motionless particles, add the system to the scene, advance some frames and then
 * read the particle count or the draw commands. Others write plist files into the test folder and
 * load systems from them. Random spread is left out where exact numbers are expected, and seeded
 * where two runs are compared.
 */
#include "engine/render/RenderFixture.h"
#include "testing/CaseNames.h"

#include <pond/base/Random.h>
#include <pond/formats/ParticlePlist.h>
#include <pond/particles/ParticleSystem.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace {

using pond::ParticleSystem;
using pond::RefPtr;
using Definition = pond::formats::ParticleDefinition;

// The step that play() hands to each frame. play() rounds to the nearest whole number of steps, so
// 0.1 seconds is 6 frames and 0.15 is 9 even if the division lands slightly below.
constexpr float kFrame = 1.f / 60.f;

class ParticleSystemTest : public testing::RenderFixture {
protected:
    ParticleSystemTest() { writePicture("spark.png", 8, 8, {{0, 0, 8, 8, testing::kYellow}}); }

    // Still particles (no speed, no gravity) from a spark picture beside the test files.
    static Definition still(float duration, float life, float rate, int total) {
        Definition d;
        d.duration = duration;
        // With a spread of 0 every particle lives equally long, which lets the tests work out when
        // the last one dies.
        d.life = {life, 0.f};
        d.emissionRate = rate;
        d.maxParticles = total;
        d.startSize = d.endSize = {8.f, 0.f};
        d.textureFile = "spark.png";
        return d;
    }

    ParticleSystem* addSystem(const Definition& d, pond::Node* parent = nullptr) {
        // The parent keeps the system alive after addChild, so the returned pointer is good only
        // while the system stays in the tree. A test that reads a system after it has left holds a
        // RefPtr.
        ParticleSystem* system = ParticleSystem::create(d);
        (parent ? parent : scene())->addChild(system);
        return system;
    }

    // Frames of kFrame until `seconds` have passed since the last call.
    void play(float seconds) { advanceFrames(int(seconds / kFrame + 0.5f), kFrame); }

    // Collects the draw commands of the whole scene without advancing time. They are all particles
    // only because these tests put nothing else that draws into the scene.
    std::vector<pond::DrawCommand> particleQuads() {
        pond::DrawList list;
        scene()->visit(list, {});
        return list.commands();
    }
};

TEST_F(ParticleSystemTest, OneShotRemovesItselfOnceItsLastParticleDies) {
    // The RefPtr keeps the system alive after it removes itself, so that its count and parent can
    // still be read.
    const RefPtr<ParticleSystem> system(addSystem(still(0.2f, 0.3f, 50.f, 100)));
    system->setAutoRemoveOnFinish(true);
    play(0.1f);
    EXPECT_TRUE(system->isActive());
    EXPECT_GT(system->getParticleCount(), 0u);
    play(0.15f);   // 0.25: emission over, particles still alive
    EXPECT_FALSE(system->isActive());
    EXPECT_GT(system->getParticleCount(), 0u);
    EXPECT_EQ(system->getParent(), scene());
    // The last particles are born just before 0.2 and live for 0.3, so they die near 0.5. At 0.45
    // the system must still be attached, and at 0.6 it must be gone.
    play(0.2f);    // 0.45
    EXPECT_EQ(system->getParent(), scene());
    play(0.15f);   // 0.6
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_EQ(system->getParent(), nullptr);
}

TEST_F(ParticleSystemTest, StoppedSystemPlaysOutAndStartsAgainOnReset) {
    // At 20 per second and a life of 0.5 about 10 particles are alive at once, far below the total
    // of 100, so the limit plays no part here.
    ParticleSystem* system = addSystem(still(Definition::kForever, 0.5f, 20.f, 100));
    play(0.5f);
    const std::size_t running = system->getParticleCount();
    EXPECT_GT(running, 0u);
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    play(0.1f);
    EXPECT_LE(system->getParticleCount(), running);   // no new ones
    // Now 0.6 seconds have passed since the stop, longer than the 0.5 a particle lives, so even
    // the youngest is dead.
    play(0.5f);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_EQ(system->getParent(), scene());          // it stays without auto-removal
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    play(0.25f);
    EXPECT_GT(system->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, ForeverSystemKeepsEmittingAndNeverExceedsItsTotal) {
    // Rate times life would keep 3000 particles alive, so the total of 40 is what limits them. At
    // 10 per frame it fills within the first few frames, and ten seconds run past the life of 5,
    // so the replacement of dead particles is covered too.
    ParticleSystem* system = addSystem(still(Definition::kForever, 5.f, 600.f, 40));
    for (int second = 0; second < 10; ++second) {
        play(1.f);
        EXPECT_TRUE(system->isActive());
        EXPECT_EQ(system->getParticleCount(), 40u);
    }
    system->setTotalParticles(15);
    // Checked before another frame is played: the surplus particles go at once and do not have to
    // die first.
    EXPECT_EQ(system->getParticleCount(), 15u);
    play(1.f);
    EXPECT_EQ(system->getParticleCount(), 15u);
}

TEST_F(ParticleSystemTest, NewSystemStartsByItselfOnlyInARunningScene) {
    // This system is never given a parent, so the RefPtr is what keeps it alive while the frames
    // play.
    const RefPtr<ParticleSystem> loose(ParticleSystem::create(still(Definition::kForever, 1.f, 60.f, 50)));
    ParticleSystem* added = addSystem(still(Definition::kForever, 1.f, 60.f, 50));
    play(0.5f);
    EXPECT_EQ(loose->getParticleCount(), 0u);
    EXPECT_GT(added->getParticleCount(), 0u);
}

struct FileCase {
    // Becomes part of the test's name, where GoogleTest allows only letters, digits and
    // underscores.
    const char* name;
    const char* text;   // null: no file at all
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second testing::Test
// base beside the fixture's.
class ParticleFileTest : public ParticleSystemTest, public testing::WithParamInterface<FileCase> {};

TEST_P(ParticleFileTest, BadFileGivesNoSystem) {
    if (GetParam().text) writeText("bad.plist", GetParam().text);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ParticleSystem::create("bad.plist"), nullptr);
    const std::string said = testing::internal::GetCapturedStderr();
    // Exactly one line is expected for a bad file: silence would hide the failure, and more lines
    // would repeat it.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

INSTANTIATE_TEST_SUITE_P(Files, ParticleFileTest, testing::Values(
    FileCase{"Missing", nullptr},
    FileCase{"NotXml", "this is not a plist"},
    FileCase{"Truncated", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>format</key>"},
    FileCase{"Empty", ""}),
    [](const testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The braces pick the constructor that takes a range of iterators. A file that cannot be
    // opened gives an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(ParticleSystemTest, PlistTextureComesFromBesideItOrFromItsEmbeddedImage) {
    std::filesystem::create_directories(folder() / "effects");
    writePicture("effects/dust.png", 4, 4, {{0, 0, 4, 4, testing::kRed}});
    Definition beside = still(Definition::kForever, 1.f, 10.f, 10);
    // The picture lies in effects beside the plist, so the bare name resolves only if it is looked
    // up from the plist's own folder.
    beside.textureFile = "dust.png";
    writeText("effects/beside.plist", pond::formats::writeParticlePlist(beside));
    Definition embedded = beside;
    embedded.textureFile = "gone.png";
    // No file called gone.png is written, so the texture has to come from these bytes. The spark
    // is 8 pixels wide and the dust 4, which tells the two sources apart below.
    embedded.textureImage = readBytes(folder() / "spark.png");
    writeText("effects/embedded.plist", pond::formats::writeParticlePlist(embedded));

    ParticleSystem* fromFile = ParticleSystem::create("effects/beside.plist");
    ParticleSystem* fromData = ParticleSystem::create("effects/embedded.plist");
    ASSERT_NE(fromFile, nullptr);
    ASSERT_NE(fromData, nullptr);
    ASSERT_NE(fromFile->getTexture(), nullptr);
    ASSERT_NE(fromData->getTexture(), nullptr);
    EXPECT_EQ(fromFile->getTexture()->getPixelsWide(), 4);
    EXPECT_EQ(fromData->getTexture()->getPixelsWide(), 8);
}

struct PlaceCase {
    ParticleSystem::PositionType type;
    pond::Vec2 centre;   // where the particle is drawn after the emitter and its parent moved
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
    // Indexed by the enum's number, so the names must stay in the order in which PositionType
    // declares its values.
    const char* names[] = {"free", "relative", "grouped"};
    *os << names[int(c.type)] << " at (" << c.centre.x << ", " << c.centre.y << ")";
}

class PositionTypeTest : public ParticleSystemTest, public testing::WithParamInterface<PlaceCase> {};

TEST_P(PositionTypeTest, ParticlesStayInTheSpaceOfTheirType) {
    pond::Node* parent = addNode();
    parent->setPosition({100.f, 100.f});
    ParticleSystem* system = ParticleSystem::create(still(Definition::kForever, 10.f, 1.f, 1));
    system->setPositionType(GetParam().type);
    system->setPosition({50.f, 0.f});   // the emitter at (150, 100) in the world
    parent->addChild(system);
    // At one particle per second, 1.1 seconds is enough for one to appear, and the total of 1
    // keeps it alone. It is born while the emitter is at (150, 100).
    play(1.1f);
    ASSERT_EQ(system->getParticleCount(), 1u);
    system->setPosition({80.f, 0.f});   // the emitter moves 30 right,
    parent->setPosition({100.f, 140.f});   // its parent 40 up
    // No frame is played after the moves, so the place drawn depends only on which node positions
    // apply to the particle.
    const auto quads = particleQuads();
    ASSERT_EQ(quads.size(), 1u);
    // Corners 0 and 3 lie diagonally opposite, so their midpoint is the centre of the quad.
    const pond::Vec2 centre = (quads[0].corners[0] + quads[0].corners[3]) * 0.5f;
    EXPECT_TRUE(testing::Near(centre, GetParam().centre));
    EXPECT_TRUE(testing::Near(quads[0].corners[3] - quads[0].corners[0], {8.f, 8.f}));
}

// A free particle stays where it was born, at (150, 100). A relative one follows the parent but
// not the emitter: (100 + 50, 140 + 0). A grouped one follows both: (100 + 80, 140 + 0).
INSTANTIATE_TEST_SUITE_P(Types, PositionTypeTest, testing::Values(
    PlaceCase{ParticleSystem::PositionType::Free, {150.f, 100.f}},
    PlaceCase{ParticleSystem::PositionType::Relative, {150.f, 140.f}},
    PlaceCase{ParticleSystem::PositionType::Grouped, {180.f, 140.f}}),
    [](const testing::TestParamInfo<PlaceCase>& info) {
        using Type = ParticleSystem::PositionType;
        return std::string(info.param.type == Type::Free       ? "free"
                           : info.param.type == Type::Relative ? "relative"
                                                               : "grouped");
    });

TEST_F(ParticleSystemTest, RadialParticlesCircleTheSourceAtTheirRadius) {
    Definition d = still(Definition::kForever, 3.f, 10.f, 30);
    d.mode = pond::formats::EmitterMode::Radial;
    // The start and end radius are equal and without spread, so the distance from the source stays
    // 50 for a particle's whole life, however fast it circles.
    d.startRadius = d.endRadius = {50.f, 0.f};
    d.rotatePerSecond = {90.f, 30.f};
    d.angle = {0.f, 180.f};
    ParticleSystem* system = addSystem(d);
    system->setPosition({568.f, 320.f});
    play(2.f);
    const auto quads = particleQuads();
    // About 20 particles are expected after 2 seconds. Without this check, an empty list would
    // pass the loop below unseen.
    ASSERT_GT(quads.size(), 5u);
    for (const auto& q : quads) {
        const pond::Vec2 centre = (q.corners[0] + q.corners[3]) * 0.5f;
        EXPECT_NEAR(centre.distance({568.f, 320.f}), 50.f, 0.05f);
    }
}

// Moving particles with spread in most properties, so that the random numbers decide where each
// one is drawn. No spin is set, which the draw call test relies on.
Definition lively() {
    Definition d;
    d.maxParticles = 60;
    d.emissionRate = 40.f;
    d.life = {1.f, 0.5f};
    d.speed = {80.f, 40.f};
    d.angle = {90.f, 60.f};
    d.gravity = {0.f, -50.f};
    d.startSize = {10.f, 4.f};
    d.endSize = {2.f, 1.f};
    d.startColor = {{1.f, 0.5f, 0.2f, 1.f}, {0.2f, 0.2f, 0.2f, 0.f}};
    d.sourceVariance = {20.f, 5.f};
    d.textureFile = "spark.png";
    return d;
}

TEST_F(ParticleSystemTest, SeededRunsRepeat) {
    auto run = [this](std::uint32_t seed) {
        // Seeded before the system is created, so that every number it draws comes from the same
        // sequence in each run.
        pond::seedRandom(seed);
        ParticleSystem* system = addSystem(lively());
        system->setPosition({568.f, 320.f});
        play(1.f);
        std::vector<pond::Vec2> corners;
        for (const auto& q : particleQuads()) corners.push_back(q.corners[0]);
        // The next run collects every quad in the scene, so this system has to be gone by then.
        system->removeFromParent();
        return corners;
    };
    const auto first = run(7u);
    // Two empty runs would compare equal and prove nothing.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, run(7u));
    EXPECT_NE(first, run(8u));
}

TEST_F(ParticleSystemTest, AllParticlesGoOutInOneDrawCall) {
    ParticleSystem* system = addSystem(lively());
    system->setPosition({568.f, 320.f});
    system->setBlendAdditive(true);
    play(1.f);
    ASSERT_GT(system->getParticleCount(), 10u);
    for (const auto& q : particleQuads()) {
        // Quads can share one draw call only if they agree on texture and blend mode, so these are
        // checked before the submissions are counted.
        EXPECT_EQ(q.texture, system->getTexture());
        EXPECT_EQ(q.blend, pond::BlendMode::Additive);
        EXPECT_TRUE(q.axisAligned);   // no spin
    }
    drawFrame();
    EXPECT_EQ(backend().lastFrameSubmissions(), 1);
}

} // namespace
