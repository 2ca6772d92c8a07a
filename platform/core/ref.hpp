#pragma once

#include <memory>
#include <type_traits>

namespace sw {

/// Shared liveness flag of a scene object or component; weak handles read it.
struct LifeToken {
    bool alive = true;
};

/// Base of everything a `Ref` can point at. The token is cleared on destruction, so
/// handles held by delayed calls, routines, tweens and other objects read as null.
class Tracked {
  public:
    Tracked() : life_(std::make_shared<LifeToken>()) {}
    virtual ~Tracked() { life_->alive = false; }
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    const std::shared_ptr<LifeToken>& LifeTokenOf() const { return life_; }
    /// True until the object has been removed (even while its hooks still run).
    bool IsAlive() const { return life_->alive; }

  protected:
    void MarkDead() { life_->alive = false; }

  private:
    std::shared_ptr<LifeToken> life_;
};

/// Weak handle to a scene object or component: reads as null once its target is
/// destroyed. Copy freely; never dereference a stale one (Get() tells).
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : token_(other.Token()), ptr_(other.Get()) {}

    void Reset(T* target = nullptr) {
        ptr_ = target;
        token_ = target ? TokenOf(target) : nullptr;
    }

    T* Get() const { return (token_ && token_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    const std::shared_ptr<LifeToken>& Token() const { return token_; }

  private:
    static std::shared_ptr<LifeToken> TokenOf(T* target);

    std::shared_ptr<LifeToken> token_;
    T* ptr_ = nullptr;
};

/// Types that are not `Tracked` themselves (the transform) name the token they share.
template <class T>
std::shared_ptr<LifeToken> RefTokenOf(T* target) {
    return target->LifeTokenOf();
}

template <class T>
std::shared_ptr<LifeToken> Ref<T>::TokenOf(T* target) {
    return RefTokenOf(target);
}

}  // namespace sw
