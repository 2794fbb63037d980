#pragma once

#include <cstdint>

namespace pond {

struct Creator;

// Base of every engine object: an intrusive reference count, with deferred release through the
// autorelease pool so that freshly created objects survive until someone retains them.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();                      // adds one owner
    void release();                     // drops one owner; deletes at zero
    Ref* autorelease();                 // releases at the next drain of the current pool
    std::uint32_t getReferenceCount() const { return refCount_; }

protected:
    Ref() = default;

private:
    std::uint32_t refCount_ = 1;
};

} // namespace pond
