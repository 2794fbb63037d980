#include "pond/base/Ref.h"

#include "pond/base/AutoreleasePool.h"
#include "pond/base/Check.h"

#include <algorithm>

namespace pond {

Ref::~Ref() = default;

void Ref::retain() {
    POND_CHECK(refCount_ > 0, "retain of a destroyed object");
    ++refCount_;
}

void Ref::release() {
    POND_CHECK(refCount_ > 0, "release of a destroyed object");
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::current() {
    // Never destroyed: objects still waiting for a drain at exit are not lost, merely not freed.
    static AutoreleasePool* pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::add(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::drain() {
    // Releasing may autorelease more objects (a dying node's children); drain until empty.
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        batch.swap(objects_);
        for (Ref* object : batch) object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

} // namespace pond
