#pragma once
// A std::vector allocator whose resize leaves new elements uninitialised
// (default-initialised) instead of zeroing them: the link arrays run to
// hundreds of megabytes and every element is written before it is read.
// Blocks that large are also backed by huge pages where the system offers
// them on request: a grid's links are otherwise first touched 4 KB at a time,
// and those page faults cost more than building the links.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// Asks the system to back the whole 2 MB pages within [data, data + bytes)
// with huge pages; a hint only, without effect where there are none.
void adviseHugePages(void* data, std::size_t bytes);

template <class T>
class DefaultInitAllocator : public std::allocator<T> {
public:
    template <class U>
    struct rebind {
        using other = DefaultInitAllocator<U>;
    };
    using std::allocator<T>::allocator;

    T* allocate(std::size_t n)
    {
        T* data = std::allocator<T>::allocate(n);
        if (n * sizeof(T) >= kHugePagesFrom)
            adviseHugePages(data, n * sizeof(T));
        return data;
    }

    template <class U, class... Args>
    void construct(U* p, Args&&... args)
    {
        if constexpr (sizeof...(Args) == 0)
            ::new (static_cast<void*>(p)) U;
        else
            ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }

private:
    static constexpr std::size_t kHugePagesFrom = std::size_t(32) << 20;
};

template <class T>
using BigVector = std::vector<T, DefaultInitAllocator<T>>;
