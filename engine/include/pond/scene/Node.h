#pragma once

#include "pond/base/Color.h"
#include "pond/base/Geometry.h"
#include "pond/base/Ref.h"
#include "pond/base/RefPtr.h"
#include "pond/base/Value.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pond {

class Action;
class Component;
class DrawList;
class Scene;

// The scene-graph node: a transform, a place among its siblings, children and components, and
// the life cycle (enter, exit, cleanup, pause). Behaviour lives in components, not subclasses.
class Node : public Ref {
    friend Creator;
    friend class ActionManager;
    friend class EventDispatcher;
    friend class Scheduler;

public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    ~Node() override;

    // Children, ordered by local z-order, ties by insertion order.
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    const std::vector<Node*>& getChildren() const;   // sorted
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    std::size_t getChildrenCount() const { return children_.size(); }
    // Room for that many more children, taken at once (a document adding a list of them).
    void reserveChildren(std::size_t more) { children_.reserve(children_.size() + more); }
    Node* getParent() const { return parent_; }
    Scene* getScene() const;   // the scene this node is in, or null

    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setUserValue(const Value& value) { userValue_ = value; }
    const Value& getUserValue() const { return userValue_; }

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void setGlobalZOrder(float z) { globalZOrder_ = z; }
    float getGlobalZOrder() const { return globalZOrder_; }

    // Transform.
    void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition({x, y}); }
    void setPositionX(float x) { setPosition({x, getPosition().y}); }
    void setPositionY(float y) { setPosition({getPosition().x, y}); }
    Vec2 getPosition() const;   // resolves a normalised position against the parent
    float getPositionX() const { return getPosition().x; }
    float getPositionY() const { return getPosition().y; }
    // Position as fractions of the parent's content size, resolved whenever it is read.
    void setNormalizedPosition(const Vec2& fractions);
    const Vec2& getNormalizedPosition() const { return normalizedPosition_; }
    bool usesNormalizedPosition() const { return usesNormalizedPosition_; }
    virtual void setAnchorPoint(const Vec2& anchor) {
        anchorPoint_ = anchor;
        touchTransform();
    }
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size) {
        contentSize_ = size;
        touchTransform();
    }
    // The size, brought up to date first when the node worked it out lazily (a label's text).
    const Size& getContentSize() const {
        if (contentStale_) refreshStaleContent();
        return contentSize_;
    }
    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
        touchTransform();
    }
    void setScaleX(float sx) { setScale(sx, scaleY_); }
    void setScaleY(float sy) { setScale(scaleX_, sy); }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degreesClockwise) {
        rotation_ = degreesClockwise;
        touchTransform();
    }
    float getRotation() const { return rotation_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    bool isVisibleInTree() const;   // visible with every ancestor

    // Stamp of the last change to this node's transform relative to its parent (position,
    // normalised position, anchor, content size, scale, rotation) or of a change of parent.
    // Every node draws its stamps from one clock, so they only grow, and a cache of anything
    // computed from a node and its ancestors stays valid while none of them got a newer stamp.
    std::uint64_t getTransformVersion() const { return transformVersion_; }
    // The newest stamp given to any node: unchanged means no transform changed anywhere.
    static std::uint64_t getTransformClock() { return transformClock_; }

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;   // relative to the anchor
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Rect getBoundingBox() const;   // in the parent's space

    // Colour and opacity.
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t getOpacity() const { return opacity_; }
    std::uint8_t getDisplayedOpacity() const;   // with the cascade of ancestors
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    void setOpacityModifyRGB(bool modify) { opacityModifyRGB_ = modify; }
    bool isOpacityModifyRGB() const { return opacityModifyRGB_; }

    // Life cycle.
    virtual void onEnter();
    virtual void onExit();
    virtual void cleanup();   // stops actions and schedules, recursively
    bool isRunning() const { return running_; }
    virtual void pause();    // pauses actions, per-frame update and this node's event listeners
    virtual void resume();
    bool isPaused() const { return paused_; }
    bool isPausedInTree() const;
    // Its per-frame update, timers and actions run: it is in a running scene and not paused.
    bool runsSchedules() const { return running_ && !paused_; }

    // Actions (run by the director's action manager).
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Schedules (run by the director's scheduler).
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    void schedule(const std::function<void(float)>& callback, float interval,
                  const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay,
                      const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();

    // Components: attached at once, looked up by name, updated every frame with the node.
    bool addComponent(Component* component);
    Component* getComponent(const std::string& name) const;
    template <class T>
    T* getComponent() const;
    bool removeComponent(const std::string& name);
    bool removeComponent(Component* component);
    void removeAllComponents();
    const std::vector<RefPtr<Component>>& getComponents() const { return components_; }

    // Drawing: children below zero, itself, then the rest. Overridden by drawable kinds.
    struct VisitState {
        AffineTransform parentToWorld;
        std::uint8_t parentOpacity = 255;
        Color3B parentColor;
    };
    virtual void visit(DrawList& list, const VisitState& state);
    virtual void draw(DrawList& list, const AffineTransform& toWorld, const Color4B& color);
    // Clip children to this node's content box (scroll views).
    void setClippingToBounds(bool clip) { clipToBounds_ = clip; }
    bool isClippingToBounds() const { return clipToBounds_; }

protected:
    // The content (and its size) is out of date and will be worked out by refreshContent when
    // it is next needed: its size read, the node drawn.
    void markContentStale() {
        contentStale_ = true;
        touchTransform();
    }
    // Works out the content marked stale; calls setContentSize.
    virtual void refreshContent() {}

    Node();
    virtual bool init() { return true; }
    Color4B displayedColor4(std::uint8_t displayedOpacity, const Color3B& displayedColor) const;

private:
    void refreshStaleContent() const;
    void insertChild(Node* child, int localZOrder);
    void sortChildren() const;
    void detachChild(Node* child, std::size_t index, bool cleanup);
    void updateComponents(float dt);
    void syncComponentUpdate();
    void touchTransform() {
        transformVersion_ = ++transformClock_;
        if (transformListeners_ != 0) tellTransformListeners();
    }
    void tellTransformListeners();
    void countTransformListeners();

    Node* parent_ = nullptr;
    std::uint64_t transformVersion_ = 0;   // beside parent_: a check walking up reads both
    inline static std::uint64_t transformClock_ = 0;
    mutable std::vector<Node*> children_;   // retained
    mutable bool childrenDirty_ = false;
    std::vector<RefPtr<Component>> components_;
    std::uint32_t transformListeners_ = 0; // components that hear the transform change
    std::string name_;
    int tag_ = kInvalidTag;
    Value userValue_;
    int localZOrder_ = 0;
    std::uint64_t orderOfArrival_ = 0;
    float globalZOrder_ = 0.f;

    Vec2 position_;
    Vec2 normalizedPosition_;
    bool usesNormalizedPosition_ = false;
    Vec2 anchorPoint_;
    Size contentSize_;
    mutable bool contentStale_ = false; // refreshContent is due before the size is read
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    float rotation_ = 0.f;
    bool visible_ = true;

    std::uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    bool opacityModifyRGB_ = false;
    bool clipToBounds_ = false;

    bool running_ = false;
    bool paused_ = false;
    bool updateScheduled_ = false;
    bool componentUpdateScheduled_ = false;
    // Whether the director's services were ever given anything of this node, so that its death
    // and clean-up ask only those that were (each walks all it holds).
    bool hadSchedules_ = false;
    bool hadActions_ = false;
    bool hadListeners_ = false;
};

} // namespace pond

#include "pond/scene/Component.h"

template <class T>
T* pond::Node::getComponent() const {
    for (const auto& component : components_)
        if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    return nullptr;
}
