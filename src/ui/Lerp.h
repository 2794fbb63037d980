#pragma once

#include <pond/scene/Action.h>

#include <functional>

namespace ui {

// A tween: calls back with a value moving from `from` to `to` over the duration.
class Lerp : public pond::ActionInterval {
    friend pond::Creator;

public:
    using Callback = std::function<void(float)>;
    static Lerp* create(float from, float to, const Callback& callback, float duration);

    void update(float t) override;
    pond::Action* clone() const override;

protected:
    Lerp() = default;
    bool init(float from, float to, const Callback& callback, float duration);

private:
    float from_ = 0.f;
    float to_ = 0.f;
    Callback callback_;
};

} // namespace ui
