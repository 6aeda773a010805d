#pragma once
// Intrusive reference counting for engine objects (nodes, actions, textures).
//
// Objects are made by a static create() that returns them with one reference
// placed in the autorelease pool: the pool drops that reference at the end of
// the frame, so an object nobody retained by then (by adding it to a parent,
// running it, or calling retain()) is destroyed. A parent retains its
// children; the action manager retains running actions.

#include <cassert>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Inline: every running action and every held node is retained and
    // released at least once a frame.
    void retain() {
        assert(referenceCount_ > 0 && "retain() on a destroyed object");
        ++referenceCount_;
    }
    // Destroys the object when the count reaches zero.
    void release() {
        assert(referenceCount_ > 0 && "release() without a matching reference");
        if (--referenceCount_ == 0) delete this;
    }
    Ref* autorelease();  // hands one reference to the current pool
    uint32_t getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;

private:
    uint32_t referenceCount_ = 1;
};

// Holds the references handed over by autorelease() until clear().
// The director clears the pool once per frame; tests may clear it directly.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    void addObject(Ref* object) { objects_.push_back(object); }
    void clear();  // releases every object added since the last clear
    bool contains(const Ref* object) const;

private:
    std::vector<Ref*> objects_;
};

// The body of a two-phase create(): builds the new object with its init
// (a member returning false on failure, or one that cannot fail), hands it to
// the autorelease pool and returns it; frees it and returns null when init
// fails. The caller writes `new T()`, so protected constructors stay
// protected.
//
//   Enemy* Enemy::create() { return eng::initAndAutorelease(new Enemy(), &Enemy::init); }
//   BossEnemy* BossEnemy::create(int number) {
//       return eng::initAndAutorelease(new BossEnemy(), &BossEnemy::initBoss, number);
//   }
template <typename T, typename Init, typename... Args>
T* initAndAutorelease(T* object, Init init, Args&&... args) {
    if constexpr (std::is_void_v<std::invoke_result_t<Init, T*, Args...>>) {
        std::invoke(init, object, std::forward<Args>(args)...);
    } else if (!std::invoke(init, object, std::forward<Args>(args)...)) {
        delete static_cast<Ref*>(object);
        return nullptr;
    }
    object->autorelease();
    return object;
}

// A retaining smart pointer for engine objects, for owners that are not the
// scene graph (managers holding nodes, the toast manager, pending lists).
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : ptr_(p) {
        if (ptr_) ptr_->retain();
    }  // NOLINT: implicit by design
    RefPtr(const RefPtr& o) : ptr_(o.ptr_) {
        if (ptr_) ptr_->retain();
    }
    RefPtr(RefPtr&& o) noexcept : ptr_(o.ptr_) { o.ptr_ = nullptr; }
    ~RefPtr() {
        if (ptr_) ptr_->release();
    }

    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(ptr_, o.ptr_);
        return *this;
    }

    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    bool operator==(const T* p) const { return ptr_ == p; }
    void reset() { RefPtr().swapWith(*this); }

private:
    void swapWith(RefPtr& o) noexcept { std::swap(ptr_, o.ptr_); }
    T* ptr_ = nullptr;
};

}  // namespace eng
