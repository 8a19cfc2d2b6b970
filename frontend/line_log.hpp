#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace ts {

class Engine;

/// The last lines the player was shown, newest first: the dialog box's, the comment panels', speech bubbles,
/// narration and title cards (`lines_showing` of the game's readout). The pause menu's log lists them; a
/// runner script checks the newest with `expect log`.
class LineLog {
public:
    static constexpr std::size_t kKept = 30;
    /// Notes what is shown after a frame; a line is logged once each time it appears.
    void watch(const Engine& engine);
    const std::deque<std::string>& lines() const { return lines_; }
    /// How many lines have been logged in all, the ones no longer kept included.
    std::size_t count() const { return count_; }
    /// Logs a line the front end itself showed (a hint).
    void add(const std::string& line);

private:
    std::deque<std::string> lines_;
    std::vector<std::string> showing_; // what was shown after the previous frame
    std::size_t count_ = 0;
};

} // namespace ts
