// Intrusive reference counting. A new Ref starts with one reference owned by
// whoever created it; `autorelease()` hands that reference to the pool, which
// the Director drains once per frame. Parents retain their children, so a
// node added to a parent stays alive after the pool drains.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() { ++refCount_; }
    void release();
    Ref* autorelease();
    uint32_t getReferenceCount() const { return refCount_; }

protected:
    Ref() = default;

private:
    uint32_t refCount_ = 1;
};

// Holds the references handed over by autorelease() until the end of a frame.
class AutoreleasePool {
public:
    static AutoreleasePool& current();
    void add(Ref* ref) { objects_.push_back(ref); }
    // Releases every held reference; objects autoreleased while draining are
    // kept for the next drain.
    void drain();
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
    std::vector<Ref*> draining_;
};

// Owning smart pointer for engine-internal references.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }  // NOLINT: implicit on purpose
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~RefPtr() {
        if (p_) p_->release();
    }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }

private:
    T* p_ = nullptr;
};

// The create() pattern: allocate without throwing, run init(), hand the
// object to the autorelease pool; null when allocation or init fails.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* obj = new (std::nothrow) T();
    if (!obj) return nullptr;
    if (!obj->init(std::forward<Args>(args)...)) {
        delete obj;
        return nullptr;
    }
    obj->autorelease();
    return obj;
}

}  // namespace engine
