#pragma once
// A single-owner pointer with value semantics: copying the owner copies the
// object. The deleter and the copier are captured where the object is handed
// over (where its type is complete), so the owner can be declared with a type
// that is only forward-declared, e.g. the document's grid.

#include <cstddef>
#include <utility>

template <class T>
class OwnedPtr {
public:
    OwnedPtr() = default;
    OwnedPtr(std::nullptr_t) {}
    ~OwnedPtr() { reset(); }

    OwnedPtr(const OwnedPtr& other) : ops(other.ops) { ptr = other.ptr ? ops->copy(other.ptr) : nullptr; }
    OwnedPtr(OwnedPtr&& other) noexcept : ptr(other.ptr), ops(other.ops) { other.ptr = nullptr; }
    OwnedPtr& operator=(const OwnedPtr& other)
    {
        if (this != &other) {
            OwnedPtr copy(other);
            swap(copy);
        }
        return *this;
    }
    OwnedPtr& operator=(OwnedPtr&& other) noexcept
    {
        if (this != &other) {
            reset();
            swap(other);
        }
        return *this;
    }
    OwnedPtr& operator=(std::nullptr_t)
    {
        reset();
        return *this;
    }

    // Takes ownership of object (which may be of a type derived from T).
    template <class U>
    void reset(U* object)
    {
        static const Ops uOps = {[](T* p) { delete static_cast<U*>(p); },
                                 [](const T* p) -> T* { return new U(*static_cast<const U*>(p)); }};
        reset();
        ptr = object;
        ops = &uOps;
    }
    void reset()
    {
        if (ptr)
            ops->destroy(ptr);
        ptr = nullptr;
    }
    // Gives up ownership without deleting.
    T* release()
    {
        T* p = ptr;
        ptr = nullptr;
        return p;
    }

    T* get() const { return ptr; }
    T* operator->() const { return ptr; }
    T& operator*() const { return *ptr; }
    explicit operator bool() const { return ptr != nullptr; }
    bool operator==(std::nullptr_t) const { return ptr == nullptr; }
    bool operator!=(std::nullptr_t) const { return ptr != nullptr; }

    void swap(OwnedPtr& other) noexcept
    {
        std::swap(ptr, other.ptr);
        std::swap(ops, other.ops);
    }

private:
    struct Ops {
        void (*destroy)(T*);
        T* (*copy)(const T*);
    };
    T* ptr = nullptr;
    const Ops* ops = nullptr;
};
