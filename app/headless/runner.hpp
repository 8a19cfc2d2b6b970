#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>

#include "platform/loader.hpp"
#include "script.hpp"

namespace ts {

struct RunnerOptions {
    int fps = 60;
    bool trace = false;
    /// The store's file; without one the store lives in memory only.
    std::optional<std::filesystem::path> store_path;
    /// For front ends that show the run: called with the engine after every frame the script runs, and once
    /// when the script has ended (before the store's closing save).
    std::function<void(Engine&)> after_frame;
    std::function<void(Engine&)> at_end;
};

/// Plays a parsed, well-formed script against a content folder with a fixed frame time, printing one `ok` or
/// `FAIL` line per check and the closing count on `out`. Returns the exit code: 0 when every check passed, 1
/// when one failed, 2 when a scene the script needs cannot be loaded.
int run_script(Content& content, const Script& script, const RunnerOptions& options, std::ostream& out,
               std::ostream& err);

} // namespace ts
