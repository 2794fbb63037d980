#pragma once

#include "pond/base/Geometry.h"
#include "pond/scene/Action.h"

#include <cstdint>

namespace pond {

// Moves its node in a straight line to a position.
class MoveTo : public ActionInterval {
    friend Creator;

public:
    static MoveTo* create(float duration, const Vec2& position);
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveTo() = default;
    bool init(float duration, const Vec2& position);

private:
    Vec2 start_;
    Vec2 end_;
};

// Moves its node by an offset. It adds only its own change each step, so it combines with
// other movers (another MoveBy, the game setting the position) instead of overriding them.
class MoveBy : public ActionInterval {
    friend Creator;

public:
    static MoveBy* create(float duration, const Vec2& offset);
    MoveBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy() = default;
    bool init(float duration, const Vec2& offset);

private:
    Vec2 offset_;
    float applied_ = 0.f;   // the fraction of the offset already added
};

// Scales its node to a factor (or to one per axis).
class ScaleTo : public ActionInterval {
    friend Creator;

public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo() = default;
    bool init(float duration, float scaleX, float scaleY);
    void setEnd(float scaleX, float scaleY) { endX_ = scaleX; endY_ = scaleY; }

private:
    float startX_ = 1.f, startY_ = 1.f;
    float endX_ = 1.f, endY_ = 1.f;
};

// Multiplies its node's scale, from the scale it has when the action starts.
class ScaleBy : public ScaleTo {
    friend Creator;

public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    ScaleBy* clone() const override;
    void startWithTarget(Node* target) override;

protected:
    ScaleBy() = default;
    bool init(float duration, float factorX, float factorY);

private:
    float factorX_ = 1.f, factorY_ = 1.f;
};

// Turns its node to an angle in degrees clockwise, through the plain difference (from 350 to
// 10 it turns back 340 degrees): callers that want the short way pass 370.
class RotateTo : public ActionInterval {
    friend Creator;

public:
    static RotateTo* create(float duration, float degrees);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateTo() = default;
    bool init(float duration, float degrees);

private:
    float start_ = 0.f;
    float end_ = 0.f;
};

// Turns its node by an angle in degrees clockwise; like MoveBy it adds only its own change.
class RotateBy : public ActionInterval {
    friend Creator;

public:
    static RotateBy* create(float duration, float degrees);
    RotateBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateBy() = default;
    bool init(float duration, float degrees);

private:
    float degrees_ = 0.f;
    float applied_ = 0.f;
};

// Changes its node's opacity (0-255) to a value.
class FadeTo : public ActionInterval {
    friend Creator;

public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo() = default;
    bool init(float duration, std::uint8_t opacity);

private:
    float start_ = 255.f;
    std::uint8_t end_ = 255;
};

// Fades its node to fully opaque.
class FadeIn : public FadeTo {
    friend Creator;

public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;

protected:
    FadeIn() = default;
    bool init(float duration) { return FadeTo::init(duration, 255); }
};

// Fades its node to fully transparent.
class FadeOut : public FadeTo {
    friend Creator;

public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;

protected:
    FadeOut() = default;
    bool init(float duration) { return FadeTo::init(duration, 0); }
};

// Does nothing for a while: the gap in a sequence.
class DelayTime : public ActionInterval {
    friend Creator;

public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
    void update(float) override {}

protected:
    DelayTime() = default;
    bool init(float duration) { return initWithDuration(duration); }
};

} // namespace pond
