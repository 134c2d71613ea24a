#pragma once
// A std::vector allocator whose resize leaves new elements uninitialised
// (default-initialised) instead of zeroing them: the link arrays run to
// hundreds of megabytes and every element is written before it is read.

#include <memory>
#include <utility>
#include <vector>

template <class T>
class DefaultInitAllocator : public std::allocator<T> {
public:
    template <class U>
    struct rebind {
        using other = DefaultInitAllocator<U>;
    };
    using std::allocator<T>::allocator;

    template <class U, class... Args>
    void construct(U* p, Args&&... args)
    {
        if constexpr (sizeof...(Args) == 0)
            ::new (static_cast<void*>(p)) U;
        else
            ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

template <class T>
using BigVector = std::vector<T, DefaultInitAllocator<T>>;
