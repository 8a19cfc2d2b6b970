#pragma once

#include <filesystem>
#include <iosfwd>

#include "platform/store.hpp"

namespace ts {

/// Keeps a Store in a JSON file that survives crashes: saves replace the file atomically, the previous good file
/// is kept as "<file>.bak", and a file that cannot be read back is moved aside rather than lost.
class StoreFile {
public:
    explicit StoreFile(std::filesystem::path path);

    /// Replaces the contents of `store` with the file's values.
    /// - Missing file and no backup: the store becomes empty (a first run).
    /// - Missing file but "<file>.bak" present: the backup is loaded.
    /// - A file that cannot be parsed is renamed to "<file>.corrupt" (or the first free "<file>.corrupt.N"), one
    ///   line naming the file and the fault goes to `err`, and the backup is loaded if it parses, else the store
    ///   becomes empty.
    /// Returns true when nothing had to be reported on `err`.
    bool load(Store& store, std::ostream& err);

    /// Writes the store so that at every instant the path holds either the old or the new complete file, and
    /// keeps the file being replaced as "<file>.bak". Creates the parent folder if needed.
    /// Returns false and reports one line on `err` on failure; the old file is then left in place.
    bool save(const Store& store, std::ostream& err);

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace ts
