/*
 * Keeps a tree of nodes and turns it into draw commands: visit walks down the tree, combines a
 * node's transform, opacity and colour with those handed on by its parent, and adds commands to a
 * DrawList. A parent holds one reference to each child, while the child has a plain pointer back.
 * Entering and leaving a running scene spreads downwards through onEnter and onExit, components
 * before children. Changes to child order only mark it dirty, and getChildren sorts on demand.
 * Schedules, actions and event listeners live in services of the Director, keyed by node, so
 * cleanup and the destructor must remove them there.
 */
#include "pond/scene/Node.h"

#include "pond/base/AutoreleasePool.h"
#include "pond/base/Check.h"
#include "pond/base/Create.h"
#include "pond/scene/Action.h"
#include "pond/scene/Director.h"
#include "pond/scene/DrawList.h"
#include "pond/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pond {

namespace {

// One counter serves all nodes, so a number taken later is larger whichever parent it is used
// under.
std::uint64_t nextOrderOfArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}

Scheduler& scheduler() { return Director::getInstance().getScheduler(); }
ActionManager& actions() { return Director::getInstance().getActionManager(); }

// Product of two fractions stored as 0..255, rounded to nearest by the added 127. 255 leaves the
// other factor unchanged, and 128 with 128 gives 16511 / 255 = 64.
std::uint8_t multiply(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>((unsigned(a) * unsigned(b) + 127u) / 255u);
}

} // namespace

Node* Node::create() { return pond::create<Node>(); }

// Schedules and actions of a node run only while it is in a running scene and not paused: the
// scheduler and the action manager ask it (runsSchedules), so nothing is told as it changes.
Node::Node() = default;

// Children may outlive the node if someone else holds them, so their parent pointer is cleared
// before the tree's reference is released. They get no onExit here.
Node::~Node() {
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->touchTransform();
        child->release();
    }
    // Components hear that they leave their node (a collider leaves its stepper then).
    const std::vector<RefPtr<Component>> components = std::move(components_);
    // The component list has just been moved out, so the count that describes it goes to zero with
    // it.
    transformListeners_ = 0;
    for (const auto& component : components) {
        // The owner is still set during onRemove, but the derived part of the node is already
        // destroyed: virtual calls on it reach Node's own versions.
        component->onRemove();
        component->owner_ = nullptr;
    }
    Director& director = Director::getInstance();
    if (hadSchedules_) director.getScheduler().unscheduleAllForTarget(this);
    director.getScheduler().resumeTarget(this);
    if (hadActions_) director.getActionManager().forgetTarget(this);
    director.getEventDispatcher().removeEventListenersForTarget(this);
}

// ---- children ----

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

// A null child passes through untouched, so that the check in the last overload reports it.
void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child) child->tag_ = tag;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->name_ = name;
    addChild(child, localZOrder);
}

// The child is linked in before onEnter runs, so it can already reach its parent and scene from
// there. Under a node that is not running it waits for that node's own onEnter.
void Node::addChild(Node* child, int localZOrder) {
    POND_CHECK(child != nullptr, "addChild of null");
    POND_CHECK(child->parent_ == nullptr, "child already has a parent");
    POND_CHECK(child != this, "a node cannot be its own child");
    insertChild(child, localZOrder);
    if (running_) child->onEnter();
}

// The reference taken here is given back by detachChild through autorelease, or by the destructor
// of the parent.
void Node::insertChild(Node* child, int localZOrder) {
    child->retain();
    child->parent_ = this;
    child->touchTransform();
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival();
    children_.push_back(child);
    childrenDirty_ = true;
}

// Setting the same z again keeps the node's place among its peers. With A added before B, both at
// 0, moving A to 1 and back to 0 leaves it after B, because each change takes a new arrival
// number.
void Node::setLocalZOrder(int z) {
    if (z == localZOrder_) return;
    localZOrder_ = z;
    orderOfArrival_ = nextOrderOfArrival();   // a node moved to a z-order goes after its peers
    if (parent_) parent_->childrenDirty_ = true;
}

// Const, yet it reorders children_ in place, so positions taken before a sort may be wrong after
// it.
void Node::sortChildren() const {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenDirty_ = false;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return children_;
}

// `index` must be the child's place in children_. Exit and cleanup come first, while the child
// still has its parent and can look up the tree.
void Node::detachChild(Node* child, std::size_t index, bool cleanup) {
    if (running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    child->touchTransform();
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    // Callbacks may still be using the child: it dies at the next drain, not here.
    child->autorelease();
}

// The pointer is only compared until it is found, so null or a node that is not a direct child is
// ignored.
void Node::removeChild(Node* child, bool cleanup) {
    const auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(child, static_cast<std::size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

// Taking from the back means no erase has to shift the remaining children.
void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) detachChild(children_.back(), children_.size() - 1, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// Looks at direct children only. If several share the tag, the first in sorted order wins, that is
// the lowest z and then the earliest arrival.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren())
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : getChildren())
        if (child->name_ == name) return child;
    return nullptr;
}

// Climbs to the root and returns null if that is not a Scene, as in a tree not yet attached to
// one.
Scene* Node::getScene() const {
    const Node* node = this;
    while (node->parent_) node = node->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

// ---- transform ----

void Node::setPosition(const Vec2& position) {
    position_ = position;
    usesNormalizedPosition_ = false;
    touchTransform();
}

void Node::setNormalizedPosition(const Vec2& fractions) {
    normalizedPosition_ = fractions;
    usesNormalizedPosition_ = true;
    touchTransform();
}

// Fractions are resolved on each call, so the result follows the parent's size: (0.5, 0.25) in a
// parent of 400 by 200 gives (200, 50). Without a parent the last plain position is returned.
Vec2 Node::getPosition() const {
    if (!usesNormalizedPosition_ || parent_ == nullptr) return position_;
    const Size& size = parent_->getContentSize();
    return {normalizedPosition_.x * size.width, normalizedPosition_.y * size.height};
}

Vec2 Node::getAnchorPointInPoints() const {
    const Size& size = getContentSize();
    return {anchorPoint_.x * size.width, anchorPoint_.y * size.height};
}

// The flag is cleared before the refresh, so content marked stale again during refreshContent
// stays marked.
void Node::refreshStaleContent() const {
    contentStale_ = false;
    const_cast<Node*>(this)->refreshContent();
}

bool Node::isVisibleInTree() const {
    for (const Node* node = this; node; node = node->parent_)
        if (!node->visible_) return false;
    return true;
}

// Scales, then rotates, then moves the node so that its anchor lands on its position.
AffineTransform Node::getNodeToParentTransform() const {
    const Vec2 position = getPosition();
    const Vec2 anchor = getAnchorPointInPoints();
    const float radians = rotation_ * std::numbers::pi_v<float> / 180.f;
    const float cosine = rotation_ == 0.f ? 1.f : std::cos(radians);
    const float sine = rotation_ == 0.f ? 0.f : std::sin(radians);
    // Clockwise rotation in a y-up space.
    AffineTransform t{cosine * scaleX_, -sine * scaleX_, sine * scaleY_, cosine * scaleY_, 0.f, 0.f};
    // A node of 100 by 50 with anchor (0.5, 0.5), scale 2 and no rotation, at (200, 100), has its
    // anchor at (50, 25), so tx = 200 - 2 * 50 = 100 and ty = 100 - 2 * 25 = 50.
    t.tx = position.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = position.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

// Each ancestor is multiplied on the left, so the node's own transform applies first and the
// root's last. Nothing is cached here: the cost grows with the depth of the node.
AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* node = parent_; node; node = node->parent_)
        t = node->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

// Measures from the anchor point rather than the lower left corner. The offset is in node units,
// so it is subtracted after the conversion here and added before it in convertToWorldSpaceAR.
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// In the parent's space; for a rotated node this is the upright box around it.
Rect Node::getBoundingBox() const {
    const Size& size = getContentSize();
    return getNodeToParentTransform().applyToRect({0.f, 0.f, size.width, size.height});
}

// ---- colour ----

std::uint8_t Node::getDisplayedOpacity() const {
    // The climb stops at the first ancestor that does not cascade, so neither its opacity nor that
    // of anything above it counts. visit gets the same effect by passing 255 down.
    std::uint8_t opacity = opacity_;
    for (const Node* node = parent_; node && node->cascadeOpacity_; node = node->parent_)
        opacity = multiply(opacity, node->opacity_);
    return opacity;
}

Color3B Node::getDisplayedColor() const {
    Color3B color = color_;
    for (const Node* node = parent_; node && node->cascadeColor_; node = node->parent_)
        color = {multiply(color.r, node->color_.r), multiply(color.g, node->color_.g),
                 multiply(color.b, node->color_.b)};
    return color;
}

// With opacityModifyRGB_ the colour is premultiplied: a channel of 200 at opacity 128 becomes 100.
Color4B Node::displayedColor4(std::uint8_t opacity, const Color3B& color) const {
    if (!opacityModifyRGB_) return {color, opacity};
    return {multiply(color.r, opacity), multiply(color.g, opacity), multiply(color.b, opacity),
            opacity};
}

// ---- life cycle ----

void Node::onEnter() {
    // Set before anything else, because addChild and addComponent read it to decide whether a
    // newcomer enters at once.
    running_ = true;
    // Children are taken before the components enter: a child a component adds now has
    // already entered through addChild and must not enter twice.
    const std::vector<Node*> children = getChildren();
    // A copy, since onEnter may add or remove components; the references keep removed ones alive
    // until the loop ends.
    const std::vector<RefPtr<Component>> components = components_;
    for (const auto& component : components) component->onEnter();
    for (Node* child : children) {
        if (child->parent_ != this || child->running_) continue;   // removed, or entered already
        RefPtr<Node> keep(child);
        child->onEnter();
    }
}

void Node::onExit() {
    running_ = false;
    const std::vector<RefPtr<Component>> components = components_;
    for (const auto& component : components) component->onExit();
    const std::vector<Node*> children = getChildren();
    for (Node* child : children) {
        if (child->parent_ != this) continue;
        RefPtr<Node> keep(child);
        child->onExit();
    }
}

// Works on the whole subtree but leaves it attached, with its components in place.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance().getEventDispatcher().removeEventListenersForTarget(this);
    const std::vector<Node*> children = children_;
    for (Node* child : children) child->cleanup();
}

// Sets this node's flag alone; isPausedInTree extends the effect to descendants by climbing.
// Resuming a parent therefore does not resume a child that was paused itself.
void Node::pause() {
    paused_ = true;
}

void Node::resume() {
    paused_ = false;
}

bool Node::isPausedInTree() const {
    for (const Node* node = this; node; node = node->parent_)
        if (node->paused_) return true;
    return false;
}

// ---- actions ----

Action* Node::runAction(Action* action) {
    POND_CHECK(action != nullptr, "runAction of null");
    actions().addAction(action, this, false);
    return action;
}

void Node::stopAllActions() {
    if (hadActions_) actions().removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) { actions().removeAction(action); }
void Node::stopActionByTag(int tag) { actions().removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { actions().removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actions().getActionByTag(tag, this); }
std::size_t Node::getNumberOfRunningActions() const {
    return actions().getNumberOfRunningActionsInTarget(this);
}

// ---- schedules ----

void Node::scheduleUpdate() {
    updateScheduled_ = true;
    scheduler().scheduleUpdate(this);
}

// The node and its components share one update registration, so it is dropped only when neither
// needs it.
void Node::unscheduleUpdate() {
    updateScheduled_ = false;
    if (!componentUpdateScheduled_) scheduler().unscheduleUpdate(this);
}

void Node::update(float dt) { updateComponents(dt); }

// Iterates over a copy, so components may come and go during an update. One removed meanwhile
// fails the owner check and is skipped; one added waits for the next call.
void Node::updateComponents(float dt) {
    if (components_.empty()) return;
    const std::vector<RefPtr<Component>> components = components_;
    for (const auto& component : components)
        if (component->owner_ == this && component->enabled_) component->update(dt);
}

void Node::schedule(const std::function<void(float)>& callback, float interval,
                    const std::string& key) {
    scheduler().schedule(callback, this, interval, Scheduler::kRepeatForever, 0.f, key);
}

// A repeat count of 0 means a single run, after `delay`.
void Node::scheduleOnce(const std::function<void(float)>& callback, float delay,
                        const std::string& key) {
    scheduler().schedule(callback, this, 0.f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(key, this); }

void Node::unscheduleAllCallbacks() {
    if (hadSchedules_) scheduler().unscheduleAllForTarget(this);
    // Both flags are cleared so that the sync below sees a difference and registers the update
    // again if there are components. The node's own scheduleUpdate stays off.
    updateScheduled_ = componentUpdateScheduled_ = false;
    syncComponentUpdate();
}

// ---- components ----

void Node::syncComponentUpdate() {
    const bool wanted = !components_.empty();
    if (wanted == componentUpdateScheduled_) return;
    componentUpdateScheduled_ = wanted;
    if (wanted) scheduler().scheduleUpdate(this);
    else if (!updateScheduled_) scheduler().unscheduleUpdate(this);
}

// addComponent counts listeners right after setting the owner, and a later request would miss that
// count. The owner is already set in onAdd, so asking there fails the check too.
void Component::hearOwnerTransform() {
    POND_CHECK(owner_ == nullptr, "a component asks to hear its owner's transform before it joins");
    hearsOwnerTransform_ = true;
}

void Node::countTransformListeners() {
    transformListeners_ = static_cast<std::uint32_t>(std::count_if(
        components_.begin(), components_.end(),
        [](const RefPtr<Component>& component) { return component->hearsOwnerTransform_; }));
}

// Walks the list itself, not a copy, so onOwnerTransformChanged must not add or remove components
// of this node.
void Node::tellTransformListeners() {
    for (const auto& component : components_)
        if (component->hearsOwnerTransform_) component->onOwnerTransformChanged();
}

// Refuses null and a component that already has an owner, this node included.
bool Node::addComponent(Component* component) {
    if (component == nullptr || component->owner_ != nullptr) return false;
    components_.emplace_back(component);
    component->owner_ = this;
    countTransformListeners();
    component->onAdd();
    // onAdd may have removed the component again, hence the second look at its owner.
    if (running_ && component->owner_ == this) component->onEnter();
    syncComponentUpdate();
    return true;
}

Component* Node::getComponent(const std::string& name) const {
    for (const auto& component : components_)
        if (component->getName() == name) return component.get();
    return nullptr;
}

bool Node::removeComponent(Component* component) {
    const auto it = std::find(components_.begin(), components_.end(), component);
    if (it == components_.end()) return false;
    // The list may hold the last reference, so one is taken before the erase.
    RefPtr<Component> keep = *it;
    components_.erase(it);
    countTransformListeners();
    // The component has left the list but still has its owner during both calls, so it can undo
    // what it set up there.
    if (running_) keep->onExit();
    keep->onRemove();
    keep->owner_ = nullptr;
    keep->retain();   // dies at the next drain, so callers may finish their callback
    keep->autorelease();
    syncComponentUpdate();
    return true;
}

// An unknown name gives null, which is not found in the list, so the result is false.
bool Node::removeComponent(const std::string& name) { return removeComponent(getComponent(name)); }

void Node::removeAllComponents() {
    while (!components_.empty()) removeComponent(components_.back().get());
}

// ---- drawing ----

void Node::visit(DrawList& list, const VisitState& state) {
    if (!visible_) return;
    const AffineTransform toWorld = state.parentToWorld * getNodeToParentTransform();
    const std::uint8_t opacity = multiply(opacity_, state.parentOpacity);
    const Color3B color{multiply(color_.r, state.parentColor.r),
                        multiply(color_.g, state.parentColor.g),
                        multiply(color_.b, state.parentColor.b)};
    // 255 and white are neutral in multiply, so children of a node that does not cascade start
    // afresh.
    const VisitState childState{toWorld, cascadeOpacity_ ? opacity : std::uint8_t{255},
                                cascadeColor_ ? color : Color3B::white()};
    // A reference, not a copy: nothing called during the walk may change or re-sort this node's
    // children.
    const std::vector<Node*>& children = getChildren();
    std::size_t i = 0;
    if (clipToBounds_) {
        DrawCommand clip;
        clip.kind = DrawCommand::Kind::PushClip;
        // Clip rectangles are upright in world space, so a rotated node clips to the box around
        // it.
        clip.rect = toWorld.applyToRect({0.f, 0.f, getContentSize().width, getContentSize().height});
        list.add(clip);
    }
    // Children with negative z go behind the node's own drawing, the rest, zero included, in
    // front. This relies on the sorted order.
    for (; i < children.size() && children[i]->localZOrder_ < 0; ++i)
        children[i]->visit(list, childState);
    // Marks where the node's own commands begin, so its global z is applied to them and not to
    // those of its children.
    const std::size_t before = list.commands().size();
    draw(list, toWorld, displayedColor4(opacity, color));
    if (globalZOrder_ != 0.f) list.raiseFrom(before, globalZOrder_);
    for (; i < children.size(); ++i) children[i]->visit(list, childState);
    if (clipToBounds_) {
        DrawCommand pop;
        pop.kind = DrawCommand::Kind::PopClip;
        list.add(pop);
    }
}

void Node::draw(DrawList&, const AffineTransform&, const Color4B&) {}

} // namespace pond
