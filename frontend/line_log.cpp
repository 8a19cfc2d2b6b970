#include "frontend/line_log.hpp"

#include <algorithm>

#include "engine/run/engine.hpp"
#include "game/readout.hpp"

namespace ts {

void LineLog::add(const std::string& line)
{
    lines_.push_front(line);
    ++count_;
    if (lines_.size() > kKept)
        lines_.pop_back();
}

void LineLog::watch(const Engine& engine)
{
    std::vector<std::string> now;
    if (const Scene* scene = engine.scene())
        now = lines_showing(*scene);
    for (const std::string& line : now)
        if (std::find(showing_.begin(), showing_.end(), line) == showing_.end())
            add(line);
    showing_ = std::move(now);
}

} // namespace ts
