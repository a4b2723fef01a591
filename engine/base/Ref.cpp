#include "engine/base/Ref.h"

#include <cassert>

namespace engine {

Ref::~Ref() = default;

void Ref::release() {
    assert(refCount_ > 0);
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::current() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    draining_.swap(objects_);  // both keep their capacity: no allocation in steady frames
    for (Ref* r : draining_) r->release();
    draining_.clear();
}

}  // namespace engine
