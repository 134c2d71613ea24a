#pragma once
// An array shared by the copies of the object that holds it: written while
// that object is built, only read after. A grid's links run to gigabytes on a
// big survey, and every run copies the grid (the model it computes on, the
// model Restore brings back): those copies then cost a pointer, not a copy
// of the links. Writing through edit() to an array that other copies share
// gives this copy an array of its own first.

#include <cstddef>
#include <memory>

#include "tomography/default_init_allocator.h"

template <class T>
class SharedArray {
public:
    using const_iterator = typename BigVector<T>::const_iterator;

    std::size_t size() const { return items().size(); }
    bool empty() const { return items().empty(); }
    const T* data() const { return items().data(); }
    const T& operator[](std::size_t i) const { return (*shared)[i]; }
    const T& back() const { return shared->back(); }
    const_iterator begin() const { return items().begin(); }
    const_iterator end() const { return items().end(); }

    // The array to write, this copy's own.
    BigVector<T>& edit()
    {
        if (!shared)
            shared = std::make_shared<BigVector<T>>();
        else if (shared.use_count() > 1)
            shared = std::make_shared<BigVector<T>>(*shared);
        return *shared;
    }
    // This copy lets go of the array; the others keep it.
    void clear() { shared.reset(); }
    // This copy lets go of the array and hands it over, when no other copy
    // holds it (else an empty one): its memory can serve another array.
    BigVector<T> release()
    {
        BigVector<T> items;
        if (shared && shared.use_count() == 1)
            items.swap(*shared);
        shared.reset();
        return items;
    }
    // This copy takes `items` as its own array.
    void adopt(BigVector<T>&& items) { shared = std::make_shared<BigVector<T>>(std::move(items)); }
    // True when both hold the same array (not merely equal ones).
    bool sharedWith(const SharedArray& other) const { return shared && shared == other.shared; }

private:
    const BigVector<T>& items() const
    {
        static const BigVector<T> none;
        return shared ? *shared : none;
    }

    std::shared_ptr<BigVector<T>> shared;
};
