#pragma once

#include <pond/base/Geometry.h>
#include <pond/base/RefPtr.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pond {
class DrawNode;
class Node;
}

namespace game {

class Collider;

// The run's collision stepper: moves dynamic boxes one axis at a time, stops them against
// solid boxes, and reports every start and end of contact. Contact callbacks may remove
// colliders, even the one being reported.
//
// A step looks only at the boxes near the mover: the world boxes of static colliders are kept
// from frame to frame, in registration order and in an index sorted by left edge. Anyone may
// move a node: a collider tells its stepper when its own node moves, and the few parents the
// kept boxes hang from are checked against their transform stamps before use.
class Physics {
    friend class Collider;

public:
    Physics() = default;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;
    ~Physics();

    void addPhysicsObject(Collider* collider);
    void removePhysicsObject(Collider* collider);
    bool contains(const Collider* collider) const;
    const std::vector<pond::RefPtr<Collider>>& getObjects() const { return objects_; }

    void update(float dt);                        // every enabled dynamic collider, in order
    void step(Collider* collider, float dt);

    // Outlines every registered box in world space: gray when disabled, magenta when static,
    // blue for a dynamic trigger, green for the other dynamic boxes.
    void DebugDraw(pond::DrawNode* drawNode);

private:
    struct Entry {               // a registered collider, in registration order
        Collider* collider;
        const pond::Node* owner; // its owner when built
        pond::Rect box;          // its world box
        // Live: not indexed, and the box is checked at each use (dynamic, riding on a mover,
        // NaN, or registered with another stepper since).
        bool live = true;
        bool moved = false;                 // listed in moved_ since the last check
        std::uint32_t span = 0;             // its place in byLeft_, unless live
        std::uint64_t liveAt = 0;           // clock when a live box was computed, 0 for never
        const pond::Node* parent = nullptr; // the owner's parent when the box was kept
        std::uint64_t listedIn = 0;         // the last candidate list that found it listed
    };
    struct Span {                // a kept box in the left-edge index
        float minX, maxX, minY, maxY;
        std::uint32_t entry;
    };
    struct ContactPass;

    void ownerMoved(const Collider* collider); // from the collider, as its node moves
    void refresh();
    void rebuild();
    void recheck();
    bool recheckMoved(bool& reparented);
    bool recheckAll();
    void collectParents();
    bool parentsMovedSinceCheck() const;
    void keepBox(Entry& entry) const;
    void sortIndex();
    Span spanOf(std::uint32_t entry) const;
    void placeSpan(std::uint32_t entry, std::size_t& low, std::size_t& high);
    void swapSpans(std::size_t a, std::size_t b);
    void updateReach(std::size_t from, std::size_t last);
    bool isMoverNode(const pond::Node* node) const;
    bool ridesOnMover(const pond::Node* node) const;
    pond::Rect boxAt(std::uint32_t entry);
    pond::Rect boxOf(Collider* collider);
    void overlapping(const pond::Rect& box, std::vector<std::uint32_t>& out);
    void appendOverlapping(const pond::Rect& box, std::vector<std::uint32_t>& out) const;
    void inEntryOrder(std::vector<std::uint32_t>& list, std::uint32_t from);
    bool contactCandidates(const Collider* mover, const pond::Rect& box, std::uint32_t from,
                           std::vector<std::uint32_t>& out);
    void moveOwner(Collider* collider, const pond::Vec2& delta);
    void freezeOpenPasses();

    float blockHorizontally(const Collider* mover, const pond::Rect& box, float dx, bool& blocked);
    float blockVertically(const Collider* mover, const pond::Rect& box, float dy, bool& blocked);
    void updateContacts(Collider* collider, const pond::Rect& box);
    bool reportContact(Collider* collider, Collider* other, bool hit);
    void finishContacts(Collider* collider, const pond::Rect& box,
                        const std::vector<Collider*>& list, std::size_t from,
                        std::uint64_t removalsAtStart);

    std::vector<pond::RefPtr<Collider>> objects_;
    std::uint64_t removals_ = 0;     // lets a walk tell whether callbacks removed anything
    std::uint64_t generation_ = 1;   // counts registrations and removals

    // Built from objects_ at builtGeneration_ and the colliders' settings clock builtSettings_;
    // the kept boxes account for every node transform stamped up to checkedAt_.
    std::vector<Entry> entries_;
    std::vector<Span> byLeft_;
    std::vector<float> reach_;                   // rightmost edge among byLeft_[0..i]
    std::vector<std::uint32_t> live_;            // entries not in the index
    std::vector<std::uint32_t> dynamic_;         // entries of dynamic colliders
    std::vector<const pond::Node*> moverNodes_;  // the dynamic colliders' owners
    std::vector<const pond::Node*> parents_;     // the kept boxes' owners' parents, once each
    // Kept entries whose nodes moved since the last check, as they moved; and, while a check
    // runs, those whose boxes it changed.
    std::vector<std::uint32_t> moved_;
    std::uint64_t builtGeneration_ = 0;
    std::uint64_t builtSettings_ = 0;
    std::uint64_t checkedAt_ = 0;

    ContactPass* openPasses_ = nullptr;          // innermost contact pass delivering reports
    // Scratch lists kept for their capacity. A walk over near_ runs no callback and one over
    // candidates_ ends at its first report; an update started from a callback gets new movers.
    std::vector<std::uint32_t> near_;
    std::vector<std::uint32_t> candidates_;
    std::vector<std::uint64_t> listBits_; // all clear between uses
    std::uint64_t listed_ = 0;            // counts candidate lists
    std::vector<pond::RefPtr<Collider>> spareMovers_;
};

} // namespace game
