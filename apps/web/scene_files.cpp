// tapstage-scene-files: what the page fetches for each scene of a content folder, from the content's own
// files: the pictures and sounds each scene names, the scenes it may lead to (its doors, exits and buttons),
// and every file's size in bytes. Runs under node as part of the web build.
//
// usage: tapstage-scene-files CONTENT OUT.json OUT.txt
// OUT.json: {"first": SCENE, "scenes": {SCENE: {"files": [NAME...], "leads": [SCENE...]}}, "sizes": {NAME: BYTES}}
// OUT.txt: every file named, one a line, for the site's assembly to copy.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/load/content_files.hpp"
#include "engine/load/loader.hpp"
#include "engine/run/object.hpp"
#include "engine/run/scene.hpp"
#include "engine/text.hpp"
#include "authoring/scene_links.hpp"
#include "frontend/startup.hpp"

namespace {

namespace fs = std::filesystem;

std::string json_text(std::string_view s)
{
    std::string out = "\"";
    for (char ch : s) {
        auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            static const char* hex = "0123456789abcdef";
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

template <class C> std::string list(const C& items)
{
    std::string out = "[";
    for (const auto& i : items)
        out += (out.size() > 1 ? ", " : "") + json_text(i);
    return out + "]";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: tapstage-scene-files CONTENT OUT.json OUT.txt\n";
        return 2;
    }
    ts::OpenedContent opened = ts::open_content(argv[1], {&std::cerr, "tapstage-scene-files: "});
    if (!opened.content) {
        std::cerr << "tapstage-scene-files: " << opened.problem << '\n';
        return 2;
    }
    const ts::Content& content = *opened.content;
    const ts::ContentFiles& files = content.files();
    std::map<std::string, std::uintmax_t> sizes;
    std::string scenes;
    for (ts::SceneReading& r : content.read_all()) {
        for (const ts::LoadError& e : r.errors)
            std::cerr << "tapstage-scene-files: " << ts::one_line(e.text()) << '\n';
        if (!r.scene)
            continue;
        // Only the files that lead somewhere inside the folder: a name that does not is the loader's to report.
        std::set<std::string> named;
        for (const ts::Object* o : r.scene->objects()) {
            if (o->visual && !o->visual->image.empty())
                named.insert(o->visual->image);
            if (o->sound && !o->sound->file.empty())
                named.insert(o->sound->file);
        }
        std::set<std::string> found;
        for (const std::string& name : named) {
            std::string why;
            std::optional<fs::path> file = files.resolve(name, why);
            std::error_code ec;
            std::uintmax_t size = file ? fs::file_size(*file, ec) : 0;
            if (!file || ec)
                continue;
            found.insert(name);
            sizes[name] = size;
        }
        std::vector<std::string> leads;
        for (std::string& s : ts::scenes_loaded_by(*r.scene))
            if (content.has_scene(s) && s != r.scene->name())
                leads.push_back(std::move(s));
        scenes += std::string(scenes.empty() ? "" : ",\n  ") + json_text(r.scene->name()) +
                  ": {\"files\": " + list(found) + ", \"leads\": " + list(leads) + "}";
    }
    std::ofstream json(argv[2], std::ios::binary);
    json << "{\"first\": " << json_text(content.info().first_scene) << ",\n \"scenes\": {\n  " << scenes
         << "},\n \"sizes\": {";
    bool first = true;
    for (const auto& [name, size] : sizes) {
        json << (first ? "\n  " : ",\n  ") << json_text(name) << ": " << size;
        first = false;
    }
    json << "}}\n";
    std::ofstream txt(argv[3], std::ios::binary);
    for (const auto& [name, size] : sizes)
        txt << name << '\n';
    if (!json || !txt) {
        std::cerr << "tapstage-scene-files: cannot write " << argv[2] << " or " << argv[3] << '\n';
        return 2;
    }
    return 0;
}
