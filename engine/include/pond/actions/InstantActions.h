#pragma once

#include "pond/scene/Action.h"

#include <functional>

namespace pond {

// Calls a function once, at its moment (in a sequence: when the actions before it are done).
class CallFunc : public ActionInstant {
    friend Creator;

public:
    static CallFunc* create(std::function<void()> function);
    CallFunc* clone() const override;
    void update(float t) override;

protected:
    CallFunc() = default;
    bool init(std::function<void()> function);

private:
    std::function<void()> function_;
};

// Makes its node visible.
class Show : public ActionInstant {
    friend Creator;

public:
    static Show* create();
    Show* clone() const override;
    void update(float t) override;

protected:
    Show() = default;
    bool init() { return true; }
};

// Makes its node invisible.
class Hide : public ActionInstant {
    friend Creator;

public:
    static Hide* create();
    Hide* clone() const override;
    void update(float t) override;

protected:
    Hide() = default;
    bool init() { return true; }
};

// Flips its node's visibility.
class ToggleVisibility : public ActionInstant {
    friend Creator;

public:
    static ToggleVisibility* create();
    ToggleVisibility* clone() const override;
    void update(float t) override;

protected:
    ToggleVisibility() = default;
    bool init() { return true; }
};

// Takes its node out of its parent. With cleanup (the default) the node's actions stop there,
// so nothing after it in a sequence runs. The node itself lives until the frame's pool drain.
class RemoveSelf : public ActionInstant {
    friend Creator;

public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override;
    void update(float t) override;

protected:
    RemoveSelf() = default;
    bool init(bool cleanup);

private:
    bool cleanup_ = true;
};

} // namespace pond
