#pragma once
#include <memory>

namespace engine {

// A weak handle to a display object (or anything with isRemoved()). lock() gives the object, or
// null once it was removed or freed, so a callback that outlives its object does nothing.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : p_(p) {}
    template <class U>
    Ref(const std::shared_ptr<U>& p) : p_(std::shared_ptr<T>(p)) {}
    // Keeps pointing at the object even when it is already removed, so the copy stays silent too.
    template <class U>
    Ref(const Ref<U>& o) : p_(o.p_) {}

    std::shared_ptr<T> lock() const {
        auto s = p_.lock();
        if (s && s->isRemoved()) return nullptr;
        return s;
    }
    bool alive() const { return lock() != nullptr; }
    // Whether this handle was ever given an object (it may be gone since).
    bool bound() const {
        std::weak_ptr<T> none;
        return p_.owner_before(none) || none.owner_before(p_);
    }
    explicit operator bool() const { return alive(); }
    void reset() { p_.reset(); }
    // Same object (even once removed).
    bool same(const Ref& o) const { return !p_.owner_before(o.p_) && !o.p_.owner_before(p_); }

    // Calls fn(T&) when the object is alive; a removed object's handle does nothing.
    template <class F>
    void with(F&& fn) const {
        if (auto s = lock()) fn(*s);
    }

private:
    template <class U>
    friend class Ref;
    std::weak_ptr<T> p_;
};

} // namespace engine
