/*
 * Loads and saves a Store as indented JSON through POSIX file calls. Both directions share one
 * format: parse accepts what to_text builds, a tagged and versioned object whose values are 32-bit
 * integers or texts. Saving serialises first, writes a synced ".tmp", gives the live file a second
 * name as backup, renames the new file over it, then syncs the folder; each step relies on the one
 * before. Loading tries the main file, then the backup, then settles for an empty store. Helpers
 * pass failure text up through `why`, which load and save turn into a single report line.
 */
#include "platform/store_file.hpp"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace ts {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view format_tag = "tapstage-store";
constexpr std::int32_t format_version = 1;

fs::path with_suffix(const fs::path& p, std::string_view suffix)
{
    fs::path r = p;
    // Appends to the whole name without a separator, so "a.json" becomes "a.json.bak";
    // replace_extension would give "a.bak" instead.
    r += suffix;
    return r;
}

std::string errno_text(int e) { return std::generic_category().message(e); }

// Reports promise one line, whatever a parser message or a key contained.
std::string one_line(std::string s)
{
    for (char& c : s)
        if (c == '\n' || c == '\r')
            c = ' ';
    return s;
}

// Missing is kept apart from Failed because an absent file is normal on a first run, while any
// other error has to be reported.
enum class ReadResult { Ok, Missing, Failed };

ReadResult read_all(const fs::path& p, std::string& out, std::string& why)
{
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return ReadResult::Missing;
        why = errno_text(errno);
        return ReadResult::Failed;
    }
    // Callers may reuse the same string for a second file, so earlier contents must go before the
    // appends below.
    out.clear();
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // The text is taken before close, which may overwrite errno.
            why = errno_text(errno);
            ::close(fd);
            return ReadResult::Failed;
        }
        if (n == 0)
            break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ReadResult::Ok;
}

// Yields a value only for JSON integers that fit: 2147483647 passes, while 2147483648, 1.0 and
// true give nullopt.
std::optional<std::int32_t> as_int32(const nlohmann::json& v)
{
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    // The parser keeps non-negative integers unsigned, so huge ones must not go through int64.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(hi))
            return static_cast<std::int32_t>(u);
        return std::nullopt;
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i >= lo && i <= hi)
            return static_cast<std::int32_t>(i);
    }
    return std::nullopt;
}

// Returns either the complete set of values or nullopt with `why` filled in; one bad entry rejects
// the whole text, so a caller can't load half a file. An empty file also ends up here as a parse
// error.
std::optional<Store::Values> parse(const std::string& text, std::string& why)
{
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        why = e.what();
        return std::nullopt;
    }
    if (!doc.is_object()) {
        why = "the top level is not a JSON object";
        return std::nullopt;
    }
    const auto format = doc.find("format");
    if (format == doc.end() || !format->is_string() || format->get_ref<const std::string&>() != format_tag) {
        why = "\"format\" is not \"" + std::string(format_tag) + "\"";
        return std::nullopt;
    }
    const auto version = doc.find("version");
    // A version that is no 32-bit integer gives nullopt, which compares unequal to any number, so
    // this one test covers a wrong type as well as a wrong value.
    if (version == doc.end() || as_int32(*version) != format_version) {
        why = "\"version\" is not " + std::to_string(format_version);
        return std::nullopt;
    }
    const auto values = doc.find("values");
    if (values == doc.end() || !values->is_object()) {
        why = "there is no \"values\" object";
        return std::nullopt;
    }
    Store::Values out;
    for (const auto& [key, value] : values->items()) {
        if (value.is_string()) {
            out.emplace_hint(out.end(), key, value.get<std::string>());
        } else if (auto i = as_int32(value)) {
            out.emplace_hint(out.end(), key, *i);
        } else {
            why = "value \"" + key + "\" is " + value.dump() + ", not a 32-bit integer or a text";
            return std::nullopt;
        }
    }
    return out;
}

// Throws nlohmann::json::type_error for text that is not valid UTF-8.
std::string to_text(const Store::Values& values)
{
    // The ordered variant keeps insertion order, so "format" and "version" come before the values
    // in the file.
    nlohmann::ordered_json doc;
    doc["format"] = format_tag;
    doc["version"] = format_version;
    // This reference points into storage that adding another key to `doc` may move, so "values"
    // has to stay the last key added.
    auto& out = doc["values"] = nlohmann::ordered_json::object();
    for (const auto& entry : values)
        std::visit([&](const auto& v) { out[entry.first] = v; }, entry.second);
    return doc.dump(2) + '\n';
}

bool write_all(int fd, std::string_view data, std::string& why)
{
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            why = errno_text(errno);
            return false;
        }
        // A write may take only part of the data: if 4 of 10 bytes went out, the next round offers
        // the remaining 6.
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Writes a brand-new file and forces it to disk; never writes through an existing inode, which could be
// hard-linked to the live file by an interrupted save.
bool write_synced(const fs::path& p, std::string_view data, std::string& why)
{
    if (::unlink(p.c_str()) != 0 && errno != ENOENT) {
        why = "removing the old " + p.string() + ": " + errno_text(errno);
        return false;
    }
    // O_EXCL makes the open fail if the name has reappeared since the unlink, so the data can only
    // go into a new inode.
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = "creating " + p.string() + ": " + errno_text(errno);
        return false;
    }
    bool ok = write_all(fd, data, why);
    if (ok && ::fsync(fd) != 0) {
        why = "syncing " + p.string() + ": " + errno_text(errno);
        ok = false;
    }
    // A close error counts as a failed write, but it is reported only if nothing failed earlier,
    // so `why` keeps the first cause.
    if (::close(fd) != 0 && ok) {
        why = "closing " + p.string() + ": " + errno_text(errno);
        ok = false;
    }
    if (!ok)
        ::unlink(p.c_str());
    return ok;
}

// Syncing a file does not cover its directory entry, so the folder needs an fsync of its own after
// a rename.
bool sync_folder(const fs::path& dir, std::string& why)
{
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        why = "opening folder " + dir.string() + ": " + errno_text(errno);
        return false;
    }
    bool ok = true;
    if (::fsync(fd) != 0) {
        why = "syncing folder " + dir.string() + ": " + errno_text(errno);
        ok = false;
    }
    ::close(fd);
    return ok;
}

// Makes "<file>.bak" the file that is about to be replaced. Nothing to do before the first save.
bool keep_backup(const fs::path& file, std::string& why)
{
    const fs::path bak = with_suffix(file, ".bak");
    const fs::path staged = with_suffix(file, ".bak.tmp");
    // A leftover staged name would make link fail with EEXIST. One can remain even after a
    // successful rename: when ".bak" is already a link to the live file, POSIX rename does nothing
    // and leaves both names.
    if (::unlink(staged.c_str()) != 0 && errno != ENOENT) {
        why = "removing the old " + staged.string() + ": " + errno_text(errno);
        return false;
    }
    // A second link keeps the live file under its own name throughout, whereas renaming it to
    // ".bak" would leave a moment with no main file. If there is no live file, an existing ".bak"
    // stays untouched.
    if (::link(file.c_str(), staged.c_str()) != 0) {
        if (errno == ENOENT)
            return true;
        // Some file systems have no hard links; a synced copy gives the same guarantee, only slower.
        std::string data;
        switch (read_all(file, data, why)) {
        case ReadResult::Missing:
            return true;
        case ReadResult::Failed:
            why = "reading " + file.string() + " for the backup: " + why;
            return false;
        case ReadResult::Ok:
            break;
        }
        if (!write_synced(staged, data, why))
            return false;
    }
    // Going through the staged name lets the old backup be replaced in one step, so ".bak" never
    // has to be deleted first.
    if (::rename(staged.c_str(), bak.c_str()) != 0) {
        why = "renaming " + staged.string() + " to " + bak.string() + ": " + errno_text(errno);
        ::unlink(staged.c_str());
        return false;
    }
    return true;
}

// A rename that never replaces an existing file; where the C library has none it fails with ENOSYS.
int rename_no_replace(const fs::path& from, const fs::path& to)
{
#ifdef RENAME_NOREPLACE
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
#else
    (void)from;
    (void)to;
    // move_aside takes ENOSYS as the signal to use its check-then-rename path.
    errno = ENOSYS;
    return -1;
#endif
}

// Renames an unreadable file to the first free "<file>.corrupt[.N]" so that no earlier one is ever replaced.
std::string move_aside(const fs::path& file)
{
    for (int n = 0; n < 100000; ++n) {
        // The names tried are ".corrupt", ".corrupt.1", ".corrupt.2" and so on; a taken name leads
        // to the next number.
        const fs::path target = with_suffix(file, n == 0 ? std::string(".corrupt") : ".corrupt." + std::to_string(n));
        if (rename_no_replace(file, target) == 0)
            return "moved to " + target.string();
        int e = errno;
        if (e == EEXIST)
            continue;
        if (e == EINVAL || e == ENOSYS) {
            // No no-replace rename on this file system: check first, then rename.
            std::error_code ec;
            // symlink_status does not follow links, so a dangling symlink also counts as a taken
            // name.
            if (fs::exists(fs::symlink_status(target, ec)))
                continue;
            if (::rename(file.c_str(), target.c_str()) == 0)
                return "moved to " + target.string();
            e = errno;
        }
        return "could not move it aside (" + errno_text(e) + ")";
    }
    return "could not move it aside (no free .corrupt name)";
}

} // namespace

StoreFile::StoreFile(std::filesystem::path path) : path_(std::move(path)) {}

bool StoreFile::load(Store& store, std::ostream& err)
{
    const fs::path bak = with_suffix(path_, ".bak");
    std::string text;
    std::string why;
    std::string problem;
    switch (read_all(path_, text, why)) {
    case ReadResult::Ok:
        if (auto values = parse(text, why)) {
            store.replace_all(std::move(*values));
            return true;
        }
        // Once the bad file has been moved away, the next save finds nothing to back up, so the
        // good ".bak" is not replaced by the broken contents.
        problem = path_.string() + " cannot be parsed (" + why + "); " + move_aside(path_);
        break;
    // A file that can't be read, for example for lack of permission, keeps its name, since its
    // contents may still be good.
    case ReadResult::Failed:
        problem = "cannot read " + path_.string() + " (" + why + ")";
        break;
    case ReadResult::Missing:
        break;
    }

    std::string backup_problem;
    switch (read_all(bak, text, why)) {
    case ReadResult::Ok:
        if (auto values = parse(text, why)) {
            store.replace_all(std::move(*values));
            // An empty `problem` here means the main file was missing, and recovering from the
            // backup then counts as a silent success.
            if (problem.empty())
                return true;
            err << "store: " << one_line(problem + "; loaded the backup " + bak.string()) << '\n';
            return false;
        }
        backup_problem = "the backup " + bak.string() + " cannot be parsed (" + why + ")";
        break;
    case ReadResult::Failed:
        backup_problem = "cannot read the backup " + bak.string() + " (" + why + ")";
        break;
    case ReadResult::Missing:
        break;
    }

    // Reached when neither file gave values; whatever the store held before the call is dropped.
    store.replace_all({});
    if (problem.empty() && backup_problem.empty())
        return true; // nothing saved yet
    // Only a bad backup leads here with no main problem, giving for example "a.json is missing;
    // the backup a.json.bak cannot be parsed (...); starting empty".
    if (problem.empty())
        problem = path_.string() + " is missing";
    if (!backup_problem.empty())
        problem += "; " + backup_problem;
    else
        problem += "; no backup";
    err << "store: " << one_line(problem + "; starting empty") << '\n';
    return false;
}

bool StoreFile::save(const Store& store, std::ostream& err)
{
    const auto fail = [&](const std::string& why) {
        err << "store: cannot save " << one_line(path_.string() + ": " + why) << '\n';
        return false;
    };

    // Serialising comes before any disk work, so a text that is not valid UTF-8 fails the save
    // without touching a file.
    std::string text;
    try {
        text = to_text(store.values());
    } catch (const nlohmann::json::exception& e) {
        return fail(e.what());
    }

    // A bare file name has an empty parent path, which could be neither created nor opened for
    // syncing; "." stands for the same folder.
    const fs::path dir = path_.has_parent_path() ? path_.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec)
        return fail("creating folder " + dir.string() + ": " + ec.message());

    // The temporary file sits beside the target because rename can't cross file systems.
    const fs::path tmp = with_suffix(path_, ".tmp");
    std::string why;
    if (!write_synced(tmp, text, why))
        return fail(why);
    // The backup is made only after the new file is complete and synced. A crash between here and
    // the rename leaves the main name and ".bak" both holding the old contents.
    if (!keep_backup(path_, why)) {
        ::unlink(tmp.c_str());
        return fail(why);
    }
    if (::rename(tmp.c_str(), path_.c_str()) != 0) {
        why = "renaming " + tmp.string() + " over it: " + errno_text(errno);
        ::unlink(tmp.c_str());
        return fail(why);
    }
    // The rename is only durable once the folder entry is on disk.
    if (!sync_folder(dir, why))
        return fail(why);
    return true;
}

} // namespace ts
