#pragma once

#include <cstdio>
#include <string>

#include "engine/run/component.hpp"
#include "engine/run/engine.hpp"

namespace ts {

/// Writes, as one trace line, why a tap that reached `c` changed nothing: "tap not acted on OBJECT: WHY".
/// `why` builds the reason and is called only while the engine is traced, so untraced play pays nothing.
template <class F> void trace_tap_not_acted_on(Engine& e, const Object& tapped, F&& why)
{
    if (e.tracing())
        e.emit("tap not acted on " + tapped.id() + ": " + std::string(why()));
}

/// A collider's extent in y as the trace lines print it: "y -3.50 to -2.50".
inline std::string y_extent(const Box& b)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "y %.2f to %.2f", static_cast<double>(b.min_y), static_cast<double>(b.max_y));
    return buf;
}

/// Whether two colliders ever meet while one moves along x only: their extents in y overlap.
inline bool meet_in_y(const Box& a, const Box& b) { return a.max_y > b.min_y && a.min_y < b.max_y; }

template <class F> void trace_tap_not_acted_on(const Component& c, F&& why)
{
    trace_tap_not_acted_on(c.engine(), c.object(), why);
}

} // namespace ts
