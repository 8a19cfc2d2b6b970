/*
 * Replaces the global operator new and delete so that heap traffic through them is tallied in one
 * shared record. The throwing and nothrow forms of new meet in one allocation helper, the forms of
 * delete in one release helper, and heap_counts() hands out a copy that callers can subtract from
 * a later one.
 */
#include "alloc_counter.hpp"

#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

// Constant-initialized, so allocations made by other static constructors are already counted
// correctly.
ts::bench::HeapCounts counts;

void* counted(std::size_t size, std::size_t align)
{
    // malloc(0) may return null, which would read as failure here; a zero-size request therefore
    // counts as 1 byte.
    if (size == 0)
        size = 1;
    void* p = nullptr;
    // The plain forms pass 0 and land here. Larger alignments meet posix_memalign's demand for a
    // power-of-two multiple of sizeof(void*), and its blocks also go back through free().
    if (align <= alignof(std::max_align_t))
        p = std::malloc(size);
    else if (posix_memalign(&p, align, size) != 0)
        p = nullptr;
    if (!p)
        return nullptr;
    ++counts.allocations;
    counts.bytes += size;
    counts.live_bytes += static_cast<std::int64_t>(malloc_usable_size(p));
    return p;
}

void* counted_or_throw(std::size_t size, std::size_t align)
{
    if (void* p = counted(size, align))
        return p;
    throw std::bad_alloc();
}

void release(void* p) noexcept
{
    if (!p)
        return;
    // Must precede free(), and uses the same measure as counted(), so each block takes off what it
    // added.
    counts.live_bytes -= static_cast<std::int64_t>(malloc_usable_size(p));
    std::free(p);
}

} // namespace

namespace ts::bench {
HeapCounts heap_counts() { return counts; }
} // namespace ts::bench

void* operator new(std::size_t size) { return counted_or_throw(size, 0); }
void* operator new[](std::size_t size) { return counted_or_throw(size, 0); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return counted(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return counted(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) { return counted_or_throw(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a)
{
    return counted_or_throw(size, static_cast<std::size_t>(a));
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return counted(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return counted(size, static_cast<std::size_t>(a));
}

void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete(void* p, std::align_val_t) noexcept { release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { release(p); }
// Size and alignment can be ignored, since release() asks malloc for the block's size.
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { release(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { release(p); }
