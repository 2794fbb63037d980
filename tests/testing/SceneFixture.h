#pragma once

#include "testing/Printers.h"

#include <pond/base/AutoreleasePool.h>
#include <pond/base/Random.h>
#include <pond/scene/Director.h>
#include <pond/scene/Scene.h>
#include <pond/scene/Touch.h>

#include <gtest/gtest.h>

#include <map>

namespace testing {

// A fresh director with one running 1136 x 640 scene, a fixed clock and a seeded random engine.
// Nodes added with addNode() join the running scene; advance() steps whole frames.
class SceneFixture : public Test {
protected:
    SceneFixture() {
        pond::Director& director = pond::Director::getInstance();
        director.reset();
        director.setDesignWidth(1136.f);
        director.setFrameSize({1136.f, 640.f});
        pond::seedRandom(12345u);
        scene_ = pond::Scene::create();
        director.runWithScene(scene_);
    }

    pond::Director& director() { return pond::Director::getInstance(); }
    pond::Scene* scene() const { return scene_; }

    pond::Node* addNode(pond::Node* parent = nullptr) {
        pond::Node* node = pond::Node::create();
        (parent ? parent : scene_)->addChild(node);
        return node;
    }

    // A node's box in world space (from two corners: for nodes that are not rotated).
    static pond::Rect worldRect(const pond::Node* node) {
        const pond::Vec2 low = node->convertToWorldSpace({0.f, 0.f});
        const pond::Vec2 high = node->convertToWorldSpace(
            {node->getContentSize().width, node->getContentSize().height});
        return {low, {high.x - low.x, high.y - low.y}};
    }
    // The part of the world the window shows, around the running scene's camera.
    pond::Rect visibleRect() {
        const pond::Size win = director().getWinSize();
        const pond::Camera& camera = director().getRunningScene()->getDefaultCamera();
        const pond::Vec2 low = camera.viewToWorld({0.f, 0.f}, win);
        const pond::Vec2 high = camera.viewToWorld({win.width, win.height}, win);
        return {low, {high.x - low.x, high.y - low.y}};
    }

    // One frame of `dt` seconds (a long frame when dt is large).
    void advance(float dt) { director().mainLoop(dt); }
    void advanceFrames(int frames, float dt) {
        for (int i = 0; i < frames; ++i) advance(dt);
    }

    // Touch phases at a view location (design units, origin bottom left).
    void touch(pond::EventDispatcher::TouchPhase phase, pond::Vec2 at, int id = 0, float force = 0.f,
               float maxForce = 0.f) {
        pond::Touch*& t = touches_[id];
        if (phase == pond::EventDispatcher::TouchPhase::Began || t == nullptr) {
            if (t) t->release();
            t = pond::Touch::create(id);
            t->retain();
        }
        const pond::Vec2 world = director().getRunningScene()->getDefaultCamera().viewToWorld(
            at, director().getWinSize());
        t->setTouchInfo(at, world, force, maxForce);
        director().getEventDispatcher().dispatchTouch(phase, t);
    }
    void tap(pond::Vec2 at) {
        touch(pond::EventDispatcher::TouchPhase::Began, at);
        touch(pond::EventDispatcher::TouchPhase::Ended, at);
    }
    void key(pond::KeyCode code) {
        director().getEventDispatcher().dispatchKey(code, true);
        director().getEventDispatcher().dispatchKey(code, false);
    }

private:
    pond::Scene* scene_ = nullptr;
    std::map<int, pond::Touch*> touches_;

public:
    // Ends the scene before the test's own members die: exit callbacks may still use them.
    void TearDown() override {
        for (auto& [id, t] : touches_)
            if (t) t->release();
        touches_.clear();
        pond::Director::getInstance().reset();
        pond::AutoreleasePool::current().drain();
    }
};

} // namespace testing
