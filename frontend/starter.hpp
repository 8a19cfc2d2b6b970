#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The starter game `tapstage new DIR` writes: a title with its menu, a room with a pickup, a lock and a door to a
// second room, an ending and credits, a walkthrough and a continue script, placeholder pictures and a README on
// how to grow it. Its rooms are restored from data (RestoreRoom), so every name in it is the author's to change.

namespace ts {

struct StarterWritten {
    /// Empty when the starter was written; else what stopped it, naming the folder or file.
    std::string error;
    /// The files written, relative to the folder, in the order written.
    std::vector<std::string> files;
};

/// Writes the starter into `dir`, which must not exist or be an empty folder; a folder holding anything is
/// refused before a file is written.
StarterWritten write_starter(const std::filesystem::path& dir);

} // namespace ts
