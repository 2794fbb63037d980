#pragma once

#include <vector>

namespace pond {

class Ref;

// Objects released at the end of the frame. One pool per process; drained by the director after
// every frame and by tests whenever they want to see what a frame would free.
class AutoreleasePool {
public:
    static AutoreleasePool& current();   // the process-wide pool

    void add(Ref* object);               // takes over one reference until the next drain
    void drain();                        // releases every object added so far
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

} // namespace pond
