#include "engine/base/Ref.h"

#include <algorithm>

namespace eng {

Ref::~Ref() = default;

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

AutoreleasePool& AutoreleasePool::getInstance() {
    // Never destroyed: objects still pooled at exit stay reachable, and no
    // release runs after the other singletons are gone.
    static auto* pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::clear() {
    // Releasing may destroy objects whose destructors autorelease others:
    // those land in the fresh list and wait for the next clear.
    // The two buffers are reused so a frame's drain does not allocate.
    static auto& spare = *new std::vector<Ref*>();  // lives as long as the pool
    static bool draining = false;
    if (draining) {
        std::vector<Ref*> nested;
        nested.swap(objects_);
        for (Ref* object : nested) object->release();
        return;
    }
    draining = true;
    spare.swap(objects_);
    for (Ref* object : spare) object->release();
    spare.clear();
    draining = false;
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace eng
