#pragma once

#include <new>
#include <utility>

namespace pond {

// Grants the creation template access to a class's constructor and protected init():
// classes declare `friend pond::Creator;`.
struct Creator {
    template <class T, class... Args>
    static T* make(Args&&... args) {
        T* object = new (std::nothrow) T();
        if (object == nullptr) return nullptr;
        if (!object->init(std::forward<Args>(args)...)) {
            delete object;
            return nullptr;
        }
        object->autorelease();
        return object;
    }
};

// The one creation pattern: allocate without throwing, construct, init, autorelease; null when
// init fails.
template <class T, class... Args>
T* create(Args&&... args) {
    return Creator::make<T>(std::forward<Args>(args)...);
}

} // namespace pond
