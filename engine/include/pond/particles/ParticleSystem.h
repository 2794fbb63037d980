#pragma once

#include "pond/base/Color.h"
#include "pond/base/RefPtr.h"
#include "pond/formats/ParticlePlist.h"
#include "pond/render/Texture.h"
#include "pond/scene/Node.h"

#include <algorithm>
#include <string>
#include <vector>

namespace pond {

// An emitter of textured particles, set up from a particle plist or a definition. It starts
// emitting by itself, updates itself every frame while it has work, and draws every particle
// as one quad of its one texture (so the renderer draws them in one batch).
class ParticleSystem : public Node {
    friend Creator;

public:
    using Definition = formats::ParticleDefinition;

    // Where particles live once emitted.
    enum class PositionType {
        Free,     // in the world: moving the emitter leaves them where they were born
        Relative, // in the emitter's parent: they follow the parent, not the emitter
        Grouped,  // in the emitter: they move with it
    };

    // A plist found through the file search paths; its texture file lies beside it. Null, with
    // one line on stderr, for a missing or broken file.
    static ParticleSystem* create(const std::string& plistFile);
    // The texture file is found in `textureFolder` when given, else through the search paths.
    static ParticleSystem* create(const Definition& definition,
                                  const std::string& textureFolder = "");

    // Starts over: no particles, emission from the beginning of the duration.
    void resetSystem();
    // Ends emission; live particles play out.
    void stopSystem();
    // Emitting (stopped systems and finished durations are not).
    bool isActive() const { return active_; }
    std::size_t getParticleCount() const { return particles_.size(); }
    bool isFull() const { return particles_.size() >= std::size_t(settings_.maxParticles); }

    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }
    // Removes the system from its parent once it is done: not emitting and nothing alive.
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    // The settings in use; the setters below change single ones.
    const Definition& getDefinition() const { return settings_; }
    void setDuration(float seconds) { settings_.duration = seconds; } // negative: forever
    float getDuration() const { return settings_.duration; }
    void setTotalParticles(int count); // at least 1; extra live particles are dropped
    int getTotalParticles() const { return settings_.maxParticles; }
    void setEmissionRate(float perSecond) { settings_.emissionRate = std::max(0.f, perSecond); }
    float getEmissionRate() const { return settings_.emissionRate; }
    void setLife(float seconds, float variance = 0.f) { settings_.life = {seconds, variance}; }
    void setSpeed(float speed, float variance = 0.f) { settings_.speed = {speed, variance}; }
    void setAngle(float degrees, float variance = 0.f) { settings_.angle = {degrees, variance}; }
    void setGravity(const Vec2& gravity) { settings_.gravity = gravity; }
    void setSourceVariance(const Vec2& halfSize) { settings_.sourceVariance = halfSize; }
    void setStartSize(float size, float variance = 0.f) { settings_.startSize = {size, variance}; }
    void setEndSize(float size, float variance = 0.f) { settings_.endSize = {size, variance}; }
    void setStartColor(const Color4F& color, const Color4F& variance = {0.f, 0.f, 0.f, 0.f});
    void setEndColor(const Color4F& color, const Color4F& variance = {0.f, 0.f, 0.f, 0.f});
    void setBlendAdditive(bool additive) { settings_.additive = additive; }
    bool isBlendAdditive() const { return settings_.additive; }
    void setBlendFunc(const BlendFunc& blend) {
        settings_.additive = blend.mode() == BlendMode::Additive;
    }

    // Null draws flat-coloured squares.
    void setTexture(ImageTexture* texture) { texture_ = texture; }
    ImageTexture* getTexture() const { return texture_.get(); }

    void onEnter() override;
    void update(float dt) override;
    void draw(DrawList& list, const AffineTransform& toWorld, const Color4B& color) override;

protected:
    ParticleSystem() = default;
    bool init(const Definition& definition, const std::string& textureFolder);

private:
    struct Particle {
        Vec2 position; // from the birth origin, in the emitter's units
        Vec2 origin;   // where the emitter was at birth, in the space of the position type
        Color4F color, deltaColor;
        float size = 0.f, deltaSize = 0.f;
        float rotation = 0.f, deltaRotation = 0.f;
        float timeToLive = 0.f;
        Vec2 velocity; // gravity mode
        float radialAccel = 0.f, tangentialAccel = 0.f;
        float angle = 0.f, degreesPerSecond = 0.f; // radial mode
        float radius = 0.f, deltaRadius = 0.f;
    };

    void emit(float dt);
    void addParticle();
    Vec2 birthOrigin() const;
    void move(Particle& particle, float dt) const;
    Vec2 centreInWorld(const Particle& particle, const AffineTransform& toWorld,
                       const AffineTransform& parentToWorld) const;
    bool isFinished() const { return !active_ && particles_.empty(); }

    Definition settings_;
    RefPtr<ImageTexture> texture_;
    std::vector<Particle> particles_;
    PositionType positionType_ = PositionType::Free;
    bool autoRemove_ = false;
    bool active_ = true;
    float elapsed_ = 0.f;
    float emitCounter_ = 0.f;
};

} // namespace pond
