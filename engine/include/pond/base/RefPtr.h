/*
 * Ties an object's lifetime to its holders by pairing each retain with one release. Construction
 * from a raw pointer adds a reference and leaves the caller's own in place, while moves hand one
 * over without touching the count.
 */
#pragma once

#include <cstddef>
#include <utility>

namespace pond {

// Owning smart pointer over the intrusive count: retains on copy, releases on reset.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : ptr_(object) { if (ptr_) ptr_->retain(); }
    RefPtr(const RefPtr& other) : RefPtr(other.ptr_) {}
    RefPtr(RefPtr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
    ~RefPtr() { reset(); }

    // The by-value parameter leaves with the old pointer and releases it, which also makes
    // self-assignment harmless.
    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(ptr_, other.ptr_);
        return *this;
    }

    void reset() {
        // Clears the member before releasing, so a destructor that reaches back here finds null.
        if (ptr_) std::exchange(ptr_, nullptr)->release();
    }
    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.ptr_ == b.ptr_; }
    friend bool operator==(const RefPtr& a, const T* b) { return a.ptr_ == b; }

private:
    T* ptr_ = nullptr;
};

} // namespace pond
