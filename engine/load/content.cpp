// The content folder: game.json, its folder of scene files, and files the content names.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>

#include "engine/load/detail/json.hpp"
#include "engine/load/loader.hpp"
#include "engine/load/media_budget.hpp"
#include "engine/run/scene.hpp"

namespace ts {

namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t max_file_bytes = std::uintmax_t{64} << 20;

std::string kind_of(fs::file_type type)
{
    switch (type) {
    case fs::file_type::directory:
        return "a folder";
    case fs::file_type::fifo:
        return "a FIFO";
    case fs::file_type::block:
    case fs::file_type::character:
        return "a device";
    case fs::file_type::socket:
        return "a socket";
    case fs::file_type::not_found:
        return "a link that leads nowhere";
    default:
        return "not a plain file";
    }
}

std::string not_regular(fs::file_type type) { return "not a regular file (" + kind_of(type) + ")"; }

bool inside(const fs::path& p, const fs::path& root)
{
    auto [r, q] = std::mismatch(root.begin(), root.end(), p.begin(), p.end());
    return r == root.end();
}

/// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Reads a regular file whole; returns what went wrong, or nothing when `out` holds the file. The file is opened
// without waiting and checked before anything is read, so that a FIFO or a device never blocks the reader.
std::optional<std::string> read_file(const fs::path& path, std::string& out)
{
    Descriptor d{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (d.fd < 0)
        return "cannot read " + path.string() + ": " + std::strerror(errno);
    struct stat st {};
    if (::fstat(d.fd, &st) != 0)
        return "cannot read " + path.string() + ": " + std::strerror(errno);
    if (!S_ISREG(st.st_mode)) {
        fs::file_type type = S_ISDIR(st.st_mode)    ? fs::file_type::directory
                             : S_ISFIFO(st.st_mode) ? fs::file_type::fifo
                             : S_ISCHR(st.st_mode)  ? fs::file_type::character
                             : S_ISBLK(st.st_mode)  ? fs::file_type::block
                             : S_ISSOCK(st.st_mode) ? fs::file_type::socket
                                                    : fs::file_type::unknown;
        return "cannot read " + path.string() + ": " + not_regular(type);
    }
    auto size = static_cast<std::uintmax_t>(st.st_size);
    if (size > max_file_bytes)
        return "cannot read " + path.string() + ": larger than " + std::to_string(max_file_bytes >> 20) + " MiB";
    out.assign(static_cast<std::size_t>(size), '\0');
    std::size_t got = 0;
    while (got < out.size()) {
        ssize_t n = ::read(d.fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return "cannot read " + path.string() + ": " + std::strerror(errno);
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    out.resize(got);
    return std::nullopt;
}

// Reads a scene file of the content's list by the rules the listing applied at start-up, whatever took its
// place since (an author's edit, a link): after every link is followed it lies inside the content folder
// `root`, and it is a regular file within the size cap.
std::optional<std::string> read_scene_file(const fs::path& listed, const fs::path& root, std::string& out)
{
    std::error_code ec;
    const fs::path resolved = fs::canonical(listed, ec);
    if (ec)
        return "cannot read " + listed.string() + ": " + kind_of(fs::file_type::not_found) + " (" + ec.message() + ")";
    if (!inside(resolved, root))
        return "cannot read " + listed.string() + ": a link leading outside the content folder";
    return read_file(resolved, out);
}

// The name a scene file is shown by: inside the scene folder, as game.json names it.
std::string scene_file_name(const GameInfo& info, std::string_view scene)
{
    return (fs::path(info.scenes) / (std::string(scene) + ".json")).generic_string();
}

// Reads the string tables of text/: the languages game.json lists, each of which must have its file, or else
// every `<language>.json` there in name order. Like scenes, only regular files inside the folder are read.
std::optional<StringTables> read_string_tables(const fs::path& dir, const fs::path& root, const GameInfo& info,
                                               LoadError& error)
{
    StringTables tables;
    const fs::path folder = dir / "text";
    std::vector<std::string> languages = info.languages;
    std::error_code ec;
    if (languages.empty() && fs::is_directory(folder, ec)) {
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const fs::path& file = it->path();
            std::string name = file.stem().string();
            if (file.extension() != ".json" || name.empty() || name.front() == '.')
                continue;
            if (!is_language_name(name)) {
                error =
                    LoadError{"text/" + file.filename().string(), "",
                              "expected a language name of letters, digits and \"-\" as the file's name (\"en.json\")"};
                return std::nullopt;
            }
            languages.push_back(std::move(name));
        }
        std::sort(languages.begin(), languages.end());
    }
    for (std::size_t i = 0; i < languages.size(); ++i) {
        const std::string file = "text/" + languages[i] + ".json";
        std::string bytes;
        std::optional<std::string> problem;
        fs::path resolved = fs::canonical(dir / file, ec);
        if (ec)
            problem = "cannot read " + (dir / file).string() + ": " + ec.message();
        else if (!inside(resolved, root))
            problem = "cannot read " + (dir / file).string() + ": a link leading outside the content folder";
        else
            problem = read_file(resolved, bytes);
        if (problem) {
            error = info.languages.empty() ? LoadError{file, "", *problem}
                                           : LoadError{"game.json", "/languages/" + std::to_string(i), *problem};
            return std::nullopt;
        }
        auto table = parse_string_table(file, bytes, error);
        if (!table)
            return std::nullopt;
        tables.add(languages[i], std::move(*table));
    }
    return tables;
}

} // namespace

std::string title_id(std::string_view title)
{
    constexpr std::size_t max_length = 48;
    std::string id;
    bool gap = false;
    for (const char ch : title) {
        const auto c = static_cast<unsigned char>(ch);
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!kept) {
            gap = true;
            continue;
        }
        if (gap && !id.empty())
            id += '-';
        gap = false;
        if (id.size() >= max_length)
            break;
        id += ch;
    }
    return id;
}

Content::Content(const std::filesystem::path& dir, std::filesystem::path root, GameInfo info,
                 std::map<std::string, std::filesystem::path, std::less<>> scenes, std::vector<LoadError> skipped,
                 StringTables texts, const Registry& registry)
    : files_(dir), root_(std::move(root)), info_(std::move(info)), scenes_(std::move(scenes)),
      skipped_(std::move(skipped)), texts_(std::move(texts)), registry_(registry)
{
}

std::unique_ptr<Content> Content::open(const std::filesystem::path& dir, const Registry& registry, LoadError& error)
{
    const std::string game_file = "game.json";
    std::string bytes;
    if (auto problem = read_file(dir / game_file, bytes)) {
        error = LoadError{game_file, "", *problem};
        return nullptr;
    }
    auto info = parse_game_info(game_file, bytes, error);
    if (!info)
        return nullptr;

    std::error_code ec;
    fs::path root = fs::canonical(dir, ec);
    fs::path folder = dir / info->scenes;
    if (ec || !fs::is_directory(folder, ec)) {
        error = LoadError{game_file, "/scenes", "expected a folder of scene files, found no folder " + folder.string()};
        return nullptr;
    }
    // Only regular files inside the content folder are scenes; anything else named like one is reported, never
    // opened (a FIFO would block the reader).
    std::map<std::string, fs::path, std::less<>> scenes;
    std::vector<LoadError> skipped;
    std::map<std::string, std::string, std::less<>> skipped_why;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& file = it->path();
        std::string name = file.stem().string();
        // Like a `*.json` glob: hidden files (editor leftovers) are not scenes.
        if (file.extension() != ".json" || name.empty() || name.front() == '.')
            continue;
        std::string why;
        std::error_code type_ec;
        fs::file_type type = it->status(type_ec).type();
        fs::path resolved;
        if (type != fs::file_type::regular) {
            why = not_regular(type_ec ? fs::file_type::not_found : type);
        } else {
            resolved = fs::canonical(file, type_ec);
            if (type_ec)
                why = "cannot be resolved: " + type_ec.message();
            else if (!inside(resolved, root))
                why = "a link leading outside the content folder";
        }
        if (!why.empty()) {
            skipped.push_back(LoadError{scene_file_name(*info, name), "", "skipped, " + why});
            skipped_why.emplace(std::move(name), std::move(why));
            continue;
        }
        // Kept by the name listed, not where it led: every read resolves it afresh and applies these rules.
        scenes.emplace(std::move(name), file);
    }
    if (ec) {
        error = LoadError{game_file, "/scenes", "cannot list " + folder.string() + ": " + ec.message()};
        return nullptr;
    }
    if (scenes.find(info->first_scene) == scenes.end()) {
        auto why = skipped_why.find(info->first_scene);
        std::string message =
            "expected the name of a scene in " + info->scenes + "/, found " + json::quote(info->first_scene);
        if (why != skipped_why.end())
            message += " (" + scene_file_name(*info, info->first_scene) + " was skipped, " + why->second + ")";
        error = LoadError{game_file, "/first_scene", std::move(message)};
        return nullptr;
    }
    std::sort(skipped.begin(), skipped.end(), [](const LoadError& a, const LoadError& b) { return a.file < b.file; });
    auto texts = read_string_tables(dir, root, *info, error);
    if (!texts)
        return nullptr;
    return std::unique_ptr<Content>(new Content(dir, std::move(root), std::move(*info), std::move(scenes),
                                                std::move(skipped), std::move(*texts), registry));
}

std::vector<std::string> Content::scene_names() const
{
    std::vector<std::string> names;
    names.reserve(scenes_.size());
    for (const auto& [name, path] : scenes_)
        names.push_back(name);
    return names;
}

bool Content::has_scene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

std::optional<std::filesystem::path> Content::scene_file(std::string_view name) const
{
    auto it = scenes_.find(name);
    if (it == scenes_.end())
        return std::nullopt;
    return it->second;
}

std::unique_ptr<Scene> Content::load(std::string_view name, std::string& error)
{
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        error = "no scene " + json::quote(name) + " in the content";
        return nullptr;
    }
    std::string file = scene_file_name(info_, it->first);
    std::string bytes;
    if (auto problem = read_scene_file(it->second, root_, bytes)) {
        error = LoadError{file, "", *problem}.text();
        return nullptr;
    }
    SceneLoad loaded = load_scene_bytes(file, bytes, registry_, &files_, &texts_);
    if (loaded.error) {
        error = loaded.error->text();
        return nullptr;
    }
    return std::move(loaded.scene);
}

std::vector<SceneReading> Content::read_all() const
{
    std::vector<SceneReading> out;
    for (const auto& [name, path] : scenes_) {
        std::string file = scene_file_name(info_, name);
        std::string bytes;
        if (auto problem = read_scene_file(path, root_, bytes)) {
            SceneReading unreadable;
            unreadable.file = file;
            unreadable.errors.push_back(LoadError{file, "", *problem});
            out.push_back(std::move(unreadable));
            continue;
        }
        out.push_back(read_scene_bytes(file, bytes, registry_, &files_, &texts_));
    }
    return out;
}

std::vector<LoadError> Content::budget_problems(const std::vector<SceneReading>& readings) const
{
    MediaUse all;
    for (const SceneReading& r : readings)
        if (r.scene)
            all.add(media_of(*r.scene, files_));
    std::vector<LoadError> out;
    for (std::string& problem : content_budget_problems(all))
        out.push_back(LoadError{"game.json", "", std::move(problem)});
    return out;
}

bool Content::check_all(std::vector<LoadError>& errors) const
{
    bool all = true;
    std::vector<SceneReading> readings = read_all();
    for (SceneReading& r : readings) {
        all = all && r.errors.empty();
        std::move(r.errors.begin(), r.errors.end(), std::back_inserter(errors));
    }
    std::vector<LoadError> over = budget_problems(readings);
    std::move(over.begin(), over.end(), std::back_inserter(errors));
    return all && over.empty();
}

} // namespace ts
