#include "archive/large_pages.h"

#include <cstdint>
#include <limits>
#include <mutex>
#include <sys/mman.h>
#include <utility>

namespace vl {
namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

std::size_t wholeHugePages(std::size_t bytes)
{
    return (bytes + kHugePage - 1) & ~(kHugePage - 1);
}

// The pages last given back, kept for the next list of their length: a list made again and again
// (an import of each file in turn) then takes pages already made, as it took them of the C
// library's heap.
struct KeptPages
{
    void *pages = nullptr;
    std::size_t length = 0;
};
std::mutex keptPagesMutex;
KeptPages keptPages;

} // namespace

void *allocateLargePages(std::size_t bytes)
{
    if (bytes > std::numeric_limits<std::size_t>::max() / 2) // no such memory; its length would wrap
        return nullptr;
    const std::size_t length = wholeHugePages(bytes);
    {
        const std::scoped_lock lock(keptPagesMutex);
        if (keptPages.length == length)
            return std::exchange(keptPages, {}).pages;
    }
    // A huge page longer than asked, so that a boundary falls inside; what lies before it and
    // after the length from it is given back at once.
    void *mapped = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    auto *const base = static_cast<char *>(mapped);
    const std::size_t before = (kHugePage - reinterpret_cast<std::uintptr_t>(mapped) % kHugePage) % kHugePage;
    char *const pages = base + before;
    if (before != 0)
        ::munmap(base, before);
    ::munmap(pages + length, kHugePage - before);
    ::madvise(pages, length, MADV_HUGEPAGE); // a wish: refused, the pages are the usual ones
    return pages;
}

void freeLargePages(void *pages, std::size_t bytes)
{
    KeptPages given{pages, wholeHugePages(bytes)};
    {
        const std::scoped_lock lock(keptPagesMutex);
        std::swap(given, keptPages);
    }
    if (given.pages)
        ::munmap(given.pages, given.length);
}

} // namespace vl
