#include "game/Physics.h"

#include "game/Collider.h"

#include <pond/render/DrawNode.h>
#include <pond/scene/Node.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace game {

namespace {

constexpr float kEpsilon = std::numeric_limits<float>::epsilon();   // 1.1920929e-7
constexpr float kDebugDrawZ = 10000.f;
constexpr pond::Color4B kDisabledColor{128, 128, 128, 255};
constexpr pond::Color4B kStaticColor{255, 0, 255, 255};
constexpr pond::Color4B kTriggerColor{0, 0, 255, 255};
constexpr pond::Color4B kDynamicColor{0, 255, 0, 255};

pond::Rect shifted(const pond::Rect& box, float dx, float dy) {
    return {box.origin.x + dx, box.origin.y + dy, box.size.width, box.size.height};
}

bool solid(const Collider* other, const Collider* mover) {
    return other != mover && other->isEnabled() && !other->isTrigger();
}

// A box with a NaN edge intersects everything and cannot be ordered: it is never indexed.
bool indexable(const pond::Rect& box) {
    return !std::isnan(box.getMinX()) && !std::isnan(box.getMaxX()) &&
           !std::isnan(box.getMinY()) && !std::isnan(box.getMaxY());
}

bool movedSince(const pond::Node* node, std::uint64_t stamp) {
    for (; node != nullptr; node = node->getParent())
        if (node->getTransformVersion() > stamp) return true;
    return false;
}

} // namespace

// A contact pass delivering reports. While the registrations stay as they were when it began,
// the pass walks the index; the first registration or removal hands it a copy of the list it
// began with, which it then finishes entry by entry.
struct Physics::ContactPass {
    ContactPass* outer = nullptr;
    bool frozen = false;
    std::vector<Collider*> startList;
};

Physics::~Physics() {
    // Colliders may outlive the stepper (scene teardown): they must not reach it afterwards.
    for (const auto& collider : objects_) collider->physics_ = nullptr;
}

bool Physics::contains(const Collider* collider) const {
    return std::any_of(objects_.begin(), objects_.end(),
                       [&](const auto& c) { return c.get() == collider; });
}

void Physics::addPhysicsObject(Collider* collider) {
    if (collider == nullptr || contains(collider)) return;
    freezeOpenPasses();
    objects_.emplace_back(collider);
    ++generation_;
    ++Collider::settingsClock_;   // another stepper holding it stops keeping its box
    collider->physics_ = this;
}

void Physics::removePhysicsObject(Collider* collider) {
    const auto it = std::find_if(objects_.begin(), objects_.end(),
                                 [&](const auto& c) { return c.get() == collider; });
    if (it == objects_.end()) return;
    freezeOpenPasses();
    const pond::RefPtr<Collider> keep = *it;
    objects_.erase(it);
    ++removals_;
    ++generation_;
    collider->physics_ = nullptr;
    collider->leaveAllCollisions();
    // A callback may have removed this collider in the middle of an enter report, before the
    // other side listed it: no registered collider may keep pointing at it.
    if (collider->listers_ > 0)
        for (const auto& other : objects_) other->forgetContact(collider);
    collider->clearContacts();
    // Valid until the end of the frame, for the stepper and callbacks still holding it.
    collider->retain();
    collider->autorelease();
}

void Physics::freezeOpenPasses() {
    // Passes that began before an earlier change are frozen already, and so are their outers.
    for (ContactPass* pass = openPasses_; pass != nullptr && !pass->frozen; pass = pass->outer) {
        pass->frozen = true;
        pass->startList.reserve(objects_.size());
        for (const auto& collider : objects_) pass->startList.push_back(collider.get());
    }
}

// ---- kept boxes ----

void Physics::ownerMoved(const Collider* collider) {
    const std::uint32_t slot = collider->slot_;
    if (slot >= entries_.size()) return;
    Entry& entry = entries_[slot];
    // Live boxes are computed at each use; a stale list is thrown away by the next rebuild.
    if (entry.collider != collider || entry.live || entry.moved) return;
    entry.moved = true;
    moved_.push_back(slot);
}

void Physics::refresh() {
    if (builtGeneration_ != generation_ || builtSettings_ != Collider::settingsClock_) rebuild();
    else if (checkedAt_ != pond::Node::getTransformClock() || !moved_.empty())
        recheck();
}

void Physics::rebuild() {
    moverNodes_.clear();
    for (const auto& collider : objects_)
        if (collider->isDynamic() && collider->getOwner())
            moverNodes_.push_back(collider->getOwner());
    entries_.clear();
    live_.clear();
    dynamic_.clear();
    moved_.clear();
    for (std::uint32_t i = 0; i < objects_.size(); ++i) {
        Collider* collider = objects_[i].get();
        collider->slot_ = i;
        Entry entry{collider, collider->getOwner(), {}};
        keepBox(entry);
        if (collider->isDynamic()) dynamic_.push_back(i);
        if (entry.live) live_.push_back(i);
        entries_.push_back(entry);
    }
    sortIndex();
    collectParents();
    builtGeneration_ = generation_;
    builtSettings_ = Collider::settingsClock_;
    checkedAt_ = pond::Node::getTransformClock();
}

// The boxes whose nodes moved, as their colliders listed them; then, should a parent or one of
// its ancestors have moved, every kept box. The moved boxes then take their new places.
void Physics::recheck() {
    bool reparented = false;
    if (!recheckMoved(reparented)) return;
    // Before the parents are walked: a parent that lost its last kept box may be gone.
    if (reparented) collectParents();
    if (parentsMovedSinceCheck() && !recheckAll()) return;
    if (moved_.size() * 8 > byLeft_.size()) {
        sortIndex();
    } else if (!moved_.empty()) {
        std::size_t low = byLeft_.size(), high = 0;
        for (const std::uint32_t entry : moved_)
            placeSpan(entry, low, high);
        updateReach(low, high);
    }
    for (const std::uint32_t entry : moved_)
        entries_[entry].moved = false;
    moved_.clear();
    checkedAt_ = pond::Node::getTransformClock();
}

// False when a box went live (it now hangs from a mover, or went NaN) and all was rebuilt.
bool Physics::recheckMoved(bool& reparented) {
    for (const std::uint32_t i : moved_) {
        Entry& entry = entries_[i];
        const pond::Node* parent = entry.parent;
        keepBox(entry);
        if (entry.live) {
            rebuild();
            return false;
        }
        reparented |= entry.parent != parent;
    }
    return true;
}

bool Physics::recheckAll() {
    // Most boxes hang from the same parent: its chain is walked once for all of them.
    const pond::Node* parent = nullptr;
    bool parentMoved = false;
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        if (entry.live || entry.owner == nullptr || entry.moved) continue;
        if (entry.owner->getTransformVersion() <= checkedAt_) {
            if (entry.owner->getParent() != parent) {
                parent = entry.owner->getParent();
                parentMoved = movedSince(parent, checkedAt_);
            }
            if (!parentMoved) continue;
        }
        keepBox(entry);
        if (entry.live) {
            rebuild();
            return false;
        }
        entry.moved = true;
        moved_.push_back(i);
    }
    return true;
}

void Physics::collectParents() {
    parents_.clear();
    for (const Entry& entry : entries_)
        if (!entry.live && entry.parent != nullptr) parents_.push_back(entry.parent);
    std::sort(parents_.begin(), parents_.end());
    parents_.erase(std::unique(parents_.begin(), parents_.end()), parents_.end());
}

bool Physics::parentsMovedSinceCheck() const {
    return std::any_of(parents_.begin(), parents_.end(),
                       [&](const pond::Node* parent) { return movedSince(parent, checkedAt_); });
}

void Physics::keepBox(Entry& entry) const {
    // A kept box's owner cannot change or die unseen: that takes the collider out of this
    // stepper or bumps the settings clock. A collider that went over to another stepper would
    // tell only that one, so it is never kept.
    const Collider* collider = entry.collider;
    entry.live = collider->isDynamic() || collider->physics_ != this || ridesOnMover(entry.owner);
    if (entry.live) return;
    entry.box = collider->getBoundingBox();
    entry.parent = entry.owner ? entry.owner->getParent() : nullptr;
    entry.live = !indexable(entry.box);
}

bool Physics::isMoverNode(const pond::Node* node) const {
    return std::find(moverNodes_.begin(), moverNodes_.end(), node) != moverNodes_.end();
}

bool Physics::ridesOnMover(const pond::Node* node) const {
    for (; node != nullptr; node = node->getParent())
        if (isMoverNode(node)) return true;
    return false;
}

void Physics::sortIndex() {
    byLeft_.clear();
    for (std::uint32_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].live) byLeft_.push_back(spanOf(i));
    std::sort(byLeft_.begin(), byLeft_.end(),
              [](const Span& a, const Span& b) { return a.minX < b.minX; });
    for (std::size_t i = 0; i < byLeft_.size(); ++i)
        entries_[byLeft_[i].entry].span = std::uint32_t(i);
    reach_.resize(byLeft_.size());
    updateReach(0, byLeft_.size());
}

Physics::Span Physics::spanOf(std::uint32_t entry) const {
    const pond::Rect& box = entries_[entry].box;
    return {box.getMinX(), box.getMaxX(), box.getMinY(), box.getMaxY(), entry};
}

// A few kept boxes moved (pulled coins): each slides to its new place past its neighbours.
// low and high grow to cover the places that changed.
void Physics::placeSpan(std::uint32_t entry, std::size_t& low, std::size_t& high) {
    std::size_t at = entries_[entry].span;
    low = std::min(low, at);
    high = std::max(high, at);
    byLeft_[at] = spanOf(entry);
    const std::size_t last = byLeft_.size() - 1;
    for (; at > 0 && byLeft_[at - 1].minX > byLeft_[at].minX; --at) swapSpans(at - 1, at);
    for (; at < last && byLeft_[at + 1].minX < byLeft_[at].minX; ++at) swapSpans(at, at + 1);
    low = std::min(low, at);
    high = std::max(high, at);
}

void Physics::swapSpans(std::size_t a, std::size_t b) {
    std::swap(byLeft_[a], byLeft_[b]);
    entries_[byLeft_[a].entry].span = std::uint32_t(a);
    entries_[byLeft_[b].entry].span = std::uint32_t(b);
}

// reach_ is a running maximum: past the last changed place it settles once a value repeats.
void Physics::updateReach(std::size_t from, std::size_t last) {
    float reach = from > 0 ? reach_[from - 1] : -std::numeric_limits<float>::infinity();
    for (std::size_t i = from; i < byLeft_.size(); ++i) {
        reach = std::max(reach, byLeft_[i].maxX);
        if (i > last && reach == reach_[i]) break;
        reach_[i] = reach;
    }
}

pond::Rect Physics::boxAt(std::uint32_t entry) {
    Entry& e = entries_[entry];
    if (!e.live) return e.box;
    // Movers' boxes are kept too, while nothing on the owner's chain moved since.
    if (e.liveAt == 0 || e.collider->physics_ != this || movedSince(e.owner, e.liveAt)) {
        e.box = e.collider->getBoundingBox();
        e.liveAt = pond::Node::getTransformClock();
    }
    return e.box;
}

pond::Rect Physics::boxOf(Collider* collider) {
    const std::uint32_t slot = collider->slot_;
    if (slot < entries_.size() && entries_[slot].collider == collider) return boxAt(slot);
    return collider->getBoundingBox();   // not registered here
}

// Entries, in registration order, whose boxes may intersect `box`: the indexed ones that do,
// and every live one.
void Physics::overlapping(const pond::Rect& box, std::vector<std::uint32_t>& out) {
    out.clear();
    appendOverlapping(box, out);
    inEntryOrder(out, 0);
}

// The same in no order, some more than once.
void Physics::appendOverlapping(const pond::Rect& box, std::vector<std::uint32_t>& out) const {
    if (!indexable(box)) {
        for (std::uint32_t i = 0; i < entries_.size(); ++i) out.push_back(i);
        return;
    }
    const float minX = box.getMinX(), maxX = box.getMaxX();
    const float minY = box.getMinY(), maxY = box.getMaxY();
    // Spans before the first reach at or past minX all end left of the box.
    const auto first = std::lower_bound(reach_.begin(), reach_.end(), minX);
    for (auto span = byLeft_.begin() + (first - reach_.begin());
         span != byLeft_.end() && span->minX <= maxX; ++span) {
        if (span->maxX >= minX && span->maxY >= minY && span->minY <= maxY)
            out.push_back(span->entry);
    }
    out.insert(out.end(), live_.begin(), live_.end());
}

// Sorts a list of entries and drops repeats and those before `from`. Where the entries lie
// close together (as a course laid from left to right lists them) through a bit per entry: the
// words between the lowest and the highest entry listed are read once, and left clear.
void Physics::inEntryOrder(std::vector<std::uint32_t>& list, std::uint32_t from) {
    std::erase_if(list, [&](std::uint32_t entry) { return entry < from; });
    if (list.empty()) return;
    const auto [low, high] = std::minmax_element(list.begin(), list.end());
    const std::uint32_t first = *low / 64, last = *high / 64;
    if (last - first > 2 * list.size() + 8) {
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
        return;
    }
    listBits_.resize((entries_.size() + 63) / 64);
    for (const std::uint32_t entry : list)
        listBits_[entry / 64] |= std::uint64_t(1) << (entry % 64);
    list.clear();
    for (std::uint32_t word = first; word <= last; ++word) {
        for (std::uint64_t bits = listBits_[word]; bits != 0; bits &= bits - 1)
            list.push_back(word * 64 + std::uint32_t(std::countr_zero(bits)));
        listBits_[word] = 0;
    }
}

// Entries from `from` on that a contact test of `box` may act on: those it may touch and
// those on either side of a contact with the mover. All of them when the mover's contacts are
// not mutual or not all registered here: then no short list is sure to be complete, and the
// result is false. When true, the entries the mover lists carry the stamp `listed_`.
bool Physics::contactCandidates(const Collider* mover, const pond::Rect& box, std::uint32_t from,
                                std::vector<std::uint32_t>& out) {
    out.clear();
    bool all = !mover->contactsAreMutual();
    ++listed_;
    for (auto other = mover->contacts_.begin(); !all && other != mover->contacts_.end(); ++other) {
        const std::uint32_t slot = (*other)->slot_;
        all = slot >= entries_.size() || entries_[slot].collider != *other;
        if (all) break;
        entries_[slot].listedIn = listed_;
        out.push_back(slot);
    }
    if (all) {
        out.clear();
        for (std::uint32_t i = from; i < entries_.size(); ++i) out.push_back(i);
        return false;
    }
    appendOverlapping(box, out);
    inEntryOrder(out, from);
    return true;
}

// ---- stepping ----

void Physics::update(float dt) {
    refresh();
    // Only dynamic boxes move; take them first, since stepping one may remove others.
    std::vector<pond::RefPtr<Collider>> movers = std::move(spareMovers_);
    movers.clear();
    for (const std::uint32_t entry : dynamic_)
        if (entries_[entry].collider->isEnabled()) movers.emplace_back(entries_[entry].collider);
    for (const auto& collider : movers)
        if (collider->physics_ == this && collider->isEnabled()) step(collider.get(), dt);
    movers.clear();
    spareMovers_ = std::move(movers);
}

void Physics::moveOwner(Collider* collider, const pond::Vec2& delta) {
    const std::uint64_t before = pond::Node::getTransformClock();
    collider->move(delta);
    // Only the mover's node changed since the last check, and no kept box hangs from it.
    if (before == checkedAt_ && isMoverNode(collider->getOwner()))
        checkedAt_ = pond::Node::getTransformClock();
}

float Physics::blockHorizontally(const Collider* mover, const pond::Rect& box, float dx,
                                 bool& blocked) {
    const pond::Rect target = shifted(box, dx, 0.f);
    overlapping(target, near_);
    for (const std::uint32_t entry : near_) {
        if (!solid(entries_[entry].collider, mover)) continue;
        const pond::Rect o = boxAt(entry);
        if (!target.intersectsRect(o)) continue;
        if (target.getMinY() >= o.getMaxY() || target.getMaxY() <= o.getMinY()) continue;
        dx = dx > 0.f ? std::min(dx, o.getMinX() - box.getMaxX())
                      : std::max(dx, o.getMaxX() - box.getMinX());
        blocked = true;
    }
    return dx;
}

float Physics::blockVertically(const Collider* mover, const pond::Rect& box, float dy,
                               bool& blocked) {
    const pond::Rect target = shifted(box, 0.f, dy);
    overlapping(target, near_);
    for (const std::uint32_t entry : near_) {
        if (!solid(entries_[entry].collider, mover)) continue;
        const pond::Rect o = boxAt(entry);
        if (!target.intersectsRect(o)) continue;
        if (target.getMinX() >= o.getMaxX() || target.getMaxX() <= o.getMinX()) continue;
        dy = dy > 0.f ? std::min(dy, o.getMinY() - box.getMaxY())
                      : std::max(dy, o.getMaxY() - box.getMinY());
        blocked = true;
    }
    return dy;
}

void Physics::step(Collider* collider, float dt) {
    const pond::RefPtr<Collider> keep(collider);
    refresh();
    pond::Vec2 velocity = collider->getVelocity() + collider->getAcceleration() * dt;
    float dx = velocity.x * dt;
    float dy = velocity.y * dt;
    pond::Rect box = boxOf(collider);
    if (collider->isTrigger()) {
        // A trigger tests its contacts where it was before the move.
        moveOwner(collider, {dx, dy});
        collider->setVelocity(velocity);
        updateContacts(collider, box);
        return;
    }
    if (std::fabs(dx) <= kEpsilon) {
        dx = 0.f;
    } else {
        bool blocked = false;
        dx = blockHorizontally(collider, box, dx, blocked);
        if (blocked) velocity.x = 0.f;
        box = shifted(box, dx, 0.f);
    }
    if (std::fabs(dy) <= kEpsilon) {
        dy = 0.f;
    } else {
        bool blocked = false;
        dy = blockVertically(collider, box, dy, blocked);
        if (blocked) velocity.y = 0.f;
        box = shifted(box, 0.f, dy);
    }
    moveOwner(collider, {dx, dy});
    collider->setVelocity(velocity);
    updateContacts(collider, box);
}

// ---- contacts ----

void Physics::updateContacts(Collider* collider, const pond::Rect& box) {
    // Entries that the candidates leave out are neither touched nor in a contact with the
    // mover: their tests would report nothing. Reports run callbacks, which may change boxes,
    // flags and contacts (or step again), so the candidates are taken again after each one.
    ContactPass pass;
    pass.outer = openPasses_;
    openPasses_ = &pass;
    const std::uint64_t removalsAtStart = removals_;
    std::uint32_t next = 0;   // first entry not tested yet
    bool reported = true;
    while (reported && !pass.frozen && collider->physics_ == this) {
        refresh();
        const bool marked = contactCandidates(collider, box, next, candidates_);
        reported = false;
        for (const std::uint32_t entry : candidates_) {
            next = entry + 1;
            Collider* other = entries_[entry].collider;
            if (other == collider || !other->isEnabled()) continue;
            const bool hit = box.intersectsRect(boxAt(entry));
            // Most tests find things as they were: the mover lists what it touches, and the
            // other side agrees. Only the other side's short list is searched then.
            if (marked && hit == (entries_[entry].listedIn == listed_) &&
                (other->physics_ != this || other->lists(collider) == hit))
                continue;
            reported = reportContact(collider, other, hit);
            if (reported) break;
        }
    }
    if (pass.frozen) finishContacts(collider, box, pass.startList, next, removalsAtStart);
    openPasses_ = pass.outer;
}

bool Physics::reportContact(Collider* collider, Collider* other, bool hit) {
    bool reported = false;
    if (hit) {
        reported = collider->enter(other);
        if (other->physics_ == this && collider->physics_ == this)
            reported |= other->enter(collider);
    } else {
        reported = collider->leave(other);
        if (other->physics_ == this) reported |= other->leave(collider);
    }
    return reported;
}

// The rest of a pass once callbacks changed the registrations: every entry of the list the
// pass began with, boxes computed on the spot.
void Physics::finishContacts(Collider* collider, const pond::Rect& box,
                             const std::vector<Collider*>& list, std::size_t from,
                             std::uint64_t removalsAtStart) {
    for (std::size_t i = from; i < list.size(); ++i) {
        Collider* other = list[i];
        if (collider->physics_ != this) break;   // a callback removed the mover itself
        if (other == collider || !other->isEnabled()) continue;
        if (removals_ != removalsAtStart && other->physics_ != this) continue;
        reportContact(collider, other, box.intersectsRect(other->getBoundingBox()));
    }
}

// ---- debug drawing ----

void Physics::DebugDraw(pond::DrawNode* drawNode) {
    if (drawNode == nullptr) return;
    drawNode->clear();
    drawNode->setGlobalZOrder(kDebugDrawZ);
    for (const auto& collider : objects_) {
        const pond::Rect box = collider->getBoundingBox();
        const pond::Color4B color = !collider->isEnabled()   ? kDisabledColor
                                    : !collider->isDynamic() ? kStaticColor
                                    : collider->isTrigger()  ? kTriggerColor
                                                             : kDynamicColor;
        const pond::Vec2 corners[] = {{box.getMinX(), box.getMinY()},
                                      {box.getMaxX(), box.getMinY()},
                                      {box.getMaxX(), box.getMaxY()},
                                      {box.getMinX(), box.getMaxY()}};
        for (int i = 0; i < 4; ++i) drawNode->drawLine(corners[i], corners[(i + 1) % 4], color);
    }
}

} // namespace game
