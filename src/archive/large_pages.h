#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace vl {

// The largest lists (an import's rows) are given memory that the kernel may back with 2 MiB
// pages (transparent huge pages): writing such a list the first time then takes one page fault
// for each 2 MiB, where it took one for each 4 KiB page, and on a virtual machine each fault
// costs microseconds. A huge page is cleared whole at its first write, which from half a
// megabyte on costs less than the faults it spares. Where the system gives no such pages the
// memory is the usual kind. A list's copies and range inserts go element by element where the
// standard allocator's go by memmove: large pages are for lists written a row at a time.
constexpr std::size_t kLargePagesFrom = std::size_t(512) << 10;

// At least `bytes` of memory, on a 2 MiB boundary; null when the system has none to give.
void *allocateLargePages(std::size_t bytes);
// Gives back what allocateLargePages(bytes) returned, with the same `bytes`.
void freeLargePages(void *pages, std::size_t bytes);

// An allocator in std::allocator's place for a list that may grow that large; a smaller list
// gets its memory as std::allocator gives it.
template <typename T>
struct LargePageAllocator
{
    using value_type = T;

    LargePageAllocator() = default;
    template <typename U>
    explicit(false) LargePageAllocator(const LargePageAllocator<U> &) noexcept
    {}

    T *allocate(std::size_t n)
    {
        if (n * sizeof(T) < kLargePagesFrom)
            return std::allocator<T>().allocate(n);
        if (void *pages = allocateLargePages(n * sizeof(T)))
            return static_cast<T *>(pages);
        throw std::bad_alloc();
    }
    void deallocate(T *p, std::size_t n) noexcept
    {
        if (n * sizeof(T) < kLargePagesFrom)
            std::allocator<T>().deallocate(p, n);
        else
            freeLargePages(p, n * sizeof(T));
    }
    template <typename U>
    bool operator==(const LargePageAllocator<U> &) const noexcept
    {
        return true;
    }
};

} // namespace vl
