#pragma once

#include <cstddef>
#include <cstdint>

// Heap traffic of the bench binary, counted by its replacement of the global operator new and delete.
// The benchmarks run on one thread, so the counters are plain integers.

namespace ts::bench {

struct HeapCounts {
    std::uint64_t allocations = 0; // calls of any operator new
    std::uint64_t bytes = 0;       // bytes asked for
    std::int64_t live_bytes = 0;   // usable bytes of the blocks still held, malloc's rounding included
};

HeapCounts heap_counts();

/// The heap traffic between its construction and `now()`.
class HeapWindow {
public:
    HeapWindow() : start_(heap_counts()) {}
    HeapCounts now() const
    {
        HeapCounts c = heap_counts();
        return {c.allocations - start_.allocations, c.bytes - start_.bytes, c.live_bytes - start_.live_bytes};
    }

private:
    HeapCounts start_;
};

} // namespace ts::bench
