/*
 * Emits, moves and draws short-lived particles as described by a definition, which may come from a
 * file. Each update ages and moves the living particles, then emits new ones, and unschedules
 * itself once the system is finished. A particle keeps its birth origin apart from its own offset,
 * so that drawing can combine the two according to the position type. Rates of change are worked
 * out once at birth from the start value, end value and lifetime; each step then only adds them.
 */
#include "pond/particles/ParticleSystem.h"

#include "particles/ParticleTexture.h"
#include "pond/base/Create.h"
#include "pond/base/Log.h"
#include "pond/base/Random.h"
#include "pond/platform/FileUtils.h"
#include "pond/scene/DrawList.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>

namespace pond {

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.f;
constexpr std::size_t kReservedParticles = 1024; // larger systems grow as they fill

// With value 3 and variance 1, a draw of 0.5 gives 3.5.
float spread(const formats::Spread& s) {
    return s.value + s.variance * randomMinus1To1();
}

float unit(float value) {
    return std::clamp(value, 0.f, 1.f);
}

// Clamped to 0..1 at both ends of a life, so perSecond works from real colours. Braces evaluate
// left to right, which fixes the order of the draws.
Color4F spread(const formats::ColorSpread& s) {
    return {unit(s.value.r + s.variance.r * randomMinus1To1()),
            unit(s.value.g + s.variance.g * randomMinus1To1()),
            unit(s.value.b + s.variance.b * randomMinus1To1()),
            unit(s.value.a + s.variance.a * randomMinus1To1())};
}

// life must be above zero; addParticle sees to that. Alpha going from 1 to 0 in 2 seconds gives
// -0.5.
Color4F perSecond(const Color4F& from, const Color4F& to, float life) {
    return {(to.r - from.r) / life, (to.g - from.g) / life, (to.b - from.b) / life,
            (to.a - from.a) / life};
}

// The transform's linear part: sizes and offsets follow the emitter's scale and rotation.
Vec2 linear(const AffineTransform& t, const Vec2& v) {
    return {t.a * v.x + t.c * v.y, t.b * v.x + t.d * v.y};
}

// Clamps before scaling, since a particle's colour may drift out of 0..1 as it moves. 0.5 with a
// tint of 255 gives 127.5, rounded to 128.
std::uint8_t channel(float unitValue, std::uint8_t tint) {
    return static_cast<std::uint8_t>(std::lround(unit(unitValue) * float(tint)));
}

} // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    const FileUtils& files = FileUtils::getInstance();
    const std::string path = files.fullPathForFilename(plistFile);
    if (path.empty()) {
        logWarning("particle file not found: " + plistFile);
        return nullptr;
    }
    // Effects are made again and again (every jump, every coin): each file is read once.
    static std::map<std::string, Definition> read;
    auto found = read.find(path);
    if (found == read.end()) {
        std::string error;
        auto definition = formats::readParticlePlist(files.getStringFromFile(path), &error);
        if (!definition) {
            logWarning("broken particle file " + plistFile + ": " + error);
            return nullptr;
        }
        found = read.emplace(path, std::move(*definition)).first;
    }
    return pond::create<ParticleSystem>(found->second,
                                        std::filesystem::path(path).parent_path().string());
}

ParticleSystem* ParticleSystem::create(const Definition& definition,
                                       const std::string& textureFolder) {
    return pond::create<ParticleSystem>(definition, textureFolder);
}

bool ParticleSystem::init(const Definition& definition, const std::string& textureFolder) {
    // A copy, so the clamps below and the setters change only this system and not the definition
    // shared through the cache.
    settings_ = definition;
    settings_.maxParticles = std::max(1, settings_.maxParticles);
    settings_.emissionRate = std::max(0.f, settings_.emissionRate);
    const std::string owner =
        definition.textureFile.empty() ? "a particle system" : definition.textureFile;
    texture_ = detail::loadParticleTexture(definition, textureFolder, owner);
    // With a maximum of 5000, room for 1024 is reserved at first.
    particles_.reserve(std::min(std::size_t(settings_.maxParticles), kReservedParticles));
    return true;
}

void ParticleSystem::setStartColor(const Color4F& color, const Color4F& variance) {
    settings_.startColor = {color, variance};
}

void ParticleSystem::setEndColor(const Color4F& color, const Color4F& variance) {
    settings_.endColor = {color, variance};
}

// Lowering the count drops the particles at the end of the list at once, whatever their remaining
// life.
void ParticleSystem::setTotalParticles(int count) {
    settings_.maxParticles = std::max(1, count);
    if (particles_.size() > std::size_t(settings_.maxParticles))
        particles_.resize(settings_.maxParticles);
}

// Starts afresh: living particles vanish and the duration counts from zero. The update is
// scheduled again because a finished system has unscheduled itself; if it is not running, onEnter
// does that later.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0.f;
    emitCounter_ = 0.f;
    particles_.clear();
    if (isRunning()) scheduleUpdate();
}

// Ends only the emission. Living particles go on moving in update() until their time is up.
void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0.f;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    if (!isFinished()) scheduleUpdate();
}

void ParticleSystem::update(float dt) {
    Node::update(dt);
    const RefPtr<ParticleSystem> keep(this); // removing itself must not end this call
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& particle = particles_[i];
        particle.timeToLive -= dt;
        if (particle.timeToLive > 0.f) {
            move(particle, dt);
            ++i;
            continue;
        }
        // i is not advanced, so the particle moved into this place is aged next. It comes from the
        // end of the list and has not been handled in this pass.
        particle = particles_.back(); // order does not matter: one texture, one blend
        particles_.pop_back();
    }
    // Comes after the loop, so new particles are first aged and moved in the next update.
    if (active_) emit(dt);
    if (!isFinished()) return;
    unscheduleUpdate();
    if (autoRemove_ && getParent()) removeFromParent();
}

void ParticleSystem::emit(float dt) {
    if (settings_.emissionRate > 0.f) {
        const float interval = 1.f / settings_.emissionRate;
        emitCounter_ += dt;
        // The time left over carries into the next frame, keeping the rate independent of the
        // frame length. At 10 per second a frame of 0.25 s gives two particles and keeps 0.05 s.
        // The interval is subtracted even if addParticle made nothing, so the loop ends.
        while (!isFull() && emitCounter_ >= interval) {
            addParticle();
            emitCounter_ -= interval;
        }
        // A full system does not save up particles for later.
        if (isFull()) emitCounter_ = std::min(emitCounter_, interval);
    }
    elapsed_ += dt;
    if (!settings_.runsForever() && elapsed_ >= settings_.duration) stopSystem();
}

void ParticleSystem::addParticle() {
    const float life = spread(settings_.life);
    // Also protects the divisions by life below.
    if (life <= 0.f) return; // would die before it is drawn
    Particle p;
    p.timeToLive = life;
    // The draw order of the random numbers is fixed, so a seeded run repeats exactly.
    p.position = {settings_.sourceVariance.x * randomMinus1To1(),
                  settings_.sourceVariance.y * randomMinus1To1()};
    p.origin = birthOrigin();
    p.color = spread(settings_.startColor);
    p.deltaColor = perSecond(p.color, spread(settings_.endColor), life);
    p.size = std::max(0.f, spread(settings_.startSize));
    // From size 10 to 0 over 2 seconds gives -5 per second. Both ends are held at zero or above
    // before the difference is taken.
    p.deltaSize = (std::max(0.f, spread(settings_.endSize)) - p.size) / life;
    p.rotation = spread(settings_.startSpin);
    p.deltaRotation = (spread(settings_.endSpin) - p.rotation) / life;
    const float angle = spread(settings_.angle);
    if (settings_.mode == formats::EmitterMode::Gravity) {
        const float speed = spread(settings_.speed);
        p.velocity =
            Vec2{std::cos(angle * kRadiansPerDegree), std::sin(angle * kRadiansPerDegree)} * speed;
        p.radialAccel = spread(settings_.radialAcceleration);
        p.tangentialAccel = spread(settings_.tangentialAcceleration);
    } else {
        p.angle = angle;
        p.radius = spread(settings_.startRadius);
        p.deltaRadius = (spread(settings_.endRadius) - p.radius) / life;
        p.degreesPerSecond = spread(settings_.rotatePerSecond);
        // Adds the starting point on the circle to the random source offset; move() relies on the
        // position containing exactly this radius and angle.
        p.position +=
            Vec2{std::cos(angle * kRadiansPerDegree), std::sin(angle * kRadiansPerDegree)} *
            p.radius;
    }
    particles_.push_back(p);
}

// Gives the birth point in the space the position type calls for: world, parent or the node
// itself. centreInWorld must read it back in that same space, so the two switches have to be
// changed together.
Vec2 ParticleSystem::birthOrigin() const {
    const Vec2 source = getAnchorPointInPoints();
    switch (positionType_) {
    case PositionType::Free:
        return getNodeToWorldTransform().apply(source);
    case PositionType::Relative:
        return getNodeToParentTransform().apply(source);
    case PositionType::Grouped:
        break;
    }
    return source;
}

void ParticleSystem::move(Particle& p, float dt) const {
    if (settings_.mode == formats::EmitterMode::Gravity) {
        // The direction away from the birth origin; the tangential one is it turned a quarter
        // counterclockwise, so (1, 0) becomes (0, 1). The velocity is updated first and the
        // position then uses the new one.
        const Vec2 radial = p.position.normalized();
        const Vec2 tangential{-radial.y, radial.x};
        p.velocity +=
            (radial * p.radialAccel + tangential * p.tangentialAccel + settings_.gravity) * dt;
        p.position += p.velocity * dt;
    } else {
        // The radial position replaces the last one; the source offset stays.
        const Vec2 before{std::cos(p.angle * kRadiansPerDegree),
                          std::sin(p.angle * kRadiansPerDegree)};
        p.angle += p.degreesPerSecond * dt;
        const float radius = std::max(0.f, p.radius + p.deltaRadius * dt);
        const Vec2 after{std::cos(p.angle * kRadiansPerDegree),
                         std::sin(p.angle * kRadiansPerDegree)};
        // At (13, 0) with angle 0 and radius 10 the source offset is (3, 0). Turning to 90 degrees
        // with radius 8 gives (3, 8), with the offset kept. The old radius is needed here, so
        // p.radius is set afterwards.
        p.position += after * radius - before * p.radius;
        p.radius = radius;
    }
    p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
               p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt};
    p.size = std::max(0.f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

// Free particles stay where they were born in the world, Relative ones move along with the parent
// but not with the emitter, and Grouped ones follow the emitter fully. In the first two cases the
// emitter's present scale and rotation still act on the particle's own offset.
Vec2 ParticleSystem::centreInWorld(const Particle& p, const AffineTransform& toWorld,
                                   const AffineTransform& parentToWorld) const {
    switch (positionType_) {
    case PositionType::Free:
        return p.origin + linear(toWorld, p.position);
    case PositionType::Relative:
        return parentToWorld.apply(p.origin) + linear(toWorld, p.position);
    case PositionType::Grouped:
        break;
    }
    return toWorld.apply(p.origin + p.position);
}

void ParticleSystem::draw(DrawList& list, const AffineTransform& toWorld, const Color4B& color) {
    if (particles_.empty() || color.a == 0) return;
    // toWorld is the parent's transform times this node's, so multiplying by the inverse of the
    // node's own leaves the parent's.
    const AffineTransform parentToWorld = toWorld * getNodeToParentTransform().inverse();
    DrawCommand quad;
    quad.kind = DrawCommand::Kind::Quad;
    quad.texture = texture_.get();
    quad.blend = settings_.additive ? BlendMode::Additive : BlendMode::Normal;
    if (texture_) quad.source = Rect{Vec2{}, texture_->getContentSize()};
    for (const Particle& p : particles_) {
        quad.color = {channel(p.color.r, color.r), channel(p.color.g, color.g),
                      channel(p.color.b, color.b), channel(p.color.a, color.a)};
        // Alpha is tested after tinting and rounding, so particles too faint to show are skipped
        // too.
        if (quad.color.a == 0 || p.size <= 0.f) continue;
        const Vec2 centre = centreInWorld(p, toWorld, parentToWorld);
        const float half = p.size * 0.5f;
        // Spin turns the picture clockwise, as node rotation does.
        const float turn = -p.rotation * kRadiansPerDegree;
        const float cs = std::cos(turn), sn = std::sin(turn);
        // Half the width and half the height of the quad as world vectors. Size 10, no spin and no
        // scaling give (5, 0) and (0, 5), so around (100, 50) the corners run (95, 45), (105, 45),
        // (95, 55), (105, 55).
        const Vec2 across = linear(toWorld, Vec2{cs, sn} * half);
        const Vec2 up = linear(toWorld, Vec2{-sn, cs} * half);
        quad.corners[0] = centre - across - up;
        quad.corners[1] = centre + across - up;
        quad.corners[2] = centre - across + up;
        quad.corners[3] = centre + across + up;
        // Only an exact zero counts, so a particle spun by 90 degrees is reported as not aligned.
        quad.axisAligned = p.rotation == 0.f && toWorld.isAxisAligned();
        list.add(quad);
    }
}

} // namespace pond
