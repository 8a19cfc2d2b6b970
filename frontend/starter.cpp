#include "frontend/starter.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <functional>
#include <system_error>

#include <nlohmann/json.hpp>

namespace ts {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// ---- placeholder pictures: small PNG files, stored without compression so that no library is needed ----

std::uint32_t crc32(const std::string& bytes, std::size_t from)
{
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        c ^= static_cast<unsigned char>(bytes[i]);
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

void put32(std::string& out, std::uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(static_cast<char>((v >> s) & 0xff));
}

void chunk(std::string& png, const char* type, const std::string& data)
{
    put32(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = png.size();
    png += type;
    png += data;
    put32(png, crc32(png, start));
}

using Rgba = std::array<std::uint8_t, 4>;

/// An RGBA picture of `w` x `h` pixels, each given by `pixel(x, y)`.
std::string png(int w, int h, const std::function<Rgba(int, int)>& pixel)
{
    std::string raw;
    for (int y = 0; y < h; ++y) {
        raw.push_back(0); // no filter
        for (int x = 0; x < w; ++x)
            for (std::uint8_t c : pixel(x, y))
                raw.push_back(static_cast<char>(c));
    }
    // zlib stream of stored deflate blocks (at most 65535 bytes each), then the Adler-32 of the raw bytes.
    std::string z = {'\x78', '\x01'};
    for (std::size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        z.push_back(at + n >= raw.size() ? 1 : 0);
        z.push_back(static_cast<char>(n & 0xff));
        z.push_back(static_cast<char>(n >> 8));
        z.push_back(static_cast<char>(~n & 0xff));
        z.push_back(static_cast<char>((~n >> 8) & 0xff));
        z.append(raw, at, n);
        if (raw.empty())
            break;
    }
    std::uint32_t a = 1, b = 0;
    for (char c : raw) {
        a = (a + static_cast<unsigned char>(c)) % 65521;
        b = (b + a) % 65521;
    }
    put32(z, (b << 16) | a);

    std::string out = "\x89PNG\r\n\x1a\n";
    std::string header;
    put32(header, static_cast<std::uint32_t>(w));
    put32(header, static_cast<std::uint32_t>(h));
    header += std::string{8, 6, 0, 0, 0}; // 8 bits, RGBA, deflate, no filter, no interlace
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", "");
    return out;
}

Rgba none() { return {0, 0, 0, 0}; }

std::string backdrop_png()
{
    return png(64, 32, [](int x, int y) -> Rgba {
        const bool seam = x % 16 == 0 || y == 24;
        const auto shade = static_cast<std::uint8_t>(60 + y * 2);
        return seam ? Rgba{40, 44, 52, 255} : Rgba{shade, static_cast<std::uint8_t>(shade + 8), 80, 255};
    });
}

std::string player_png()
{
    return png(16, 32, [](int x, int y) -> Rgba {
        const int dx = x - 8;
        if (y < 9 && dx * dx + (y - 5) * (y - 5) <= 12)
            return {236, 210, 180, 255}; // head
        if (y >= 9 && y < 22 && x >= 3 && x < 13)
            return {70, 110, 170, 255}; // coat
        if (y >= 22 && ((x >= 4 && x < 7) || (x >= 9 && x < 12)))
            return {40, 40, 50, 255}; // legs
        return none();
    });
}

std::string key_png()
{
    return png(16, 16, [](int x, int y) -> Rgba {
        const int dx = x - 5, dy = y - 8;
        const bool ring = dx * dx + dy * dy <= 16 && dx * dx + dy * dy >= 5;
        const bool shaft = y >= 7 && y <= 9 && x >= 8 && x < 15;
        const bool bit = x >= 12 && x < 14 && y >= 9 && y < 12;
        return ring || shaft || bit ? Rgba{216, 176, 64, 255} : none();
    });
}

std::string door_png()
{
    return png(16, 32, [](int x, int y) -> Rgba {
        if (x == 0 || x == 15 || y == 0)
            return {50, 36, 28, 255};
        if (x == 12 && y == 17)
            return {220, 200, 120, 255}; // handle
        return {110, 78, 58, 255};
    });
}

// ---- the scenes ----

Json rect(std::array<double, 2> size, const char* color, int order)
{
    return {{"shape", "rect"}, {"size", size}, {"color", color}, {"order", order}};
}

Json picture(const char* image, std::array<double, 2> size, const char* color, int order)
{
    return {{"size", size}, {"order", order}, {"image", image}, {"color", color}};
}

Json fader()
{
    Json v = rect({12.8, 7.2}, "#000000", 40);
    v["alpha"] = 0;
    return {
        {"id", "Black"},
        {"position", {0, 0, -1}},
        {"visual", v},
        {"animator",
         {{"initial", "Clear"}, {"states", {{"Clear", Json::object()}, {"Off", {{"length", 1}, {"fade", {0, 1}}}}}}}}};
}

Json button(const char* id, double y, const char* label, const char* call, const char* target, Json arg = nullptr)
{
    Json v = rect({4, 0.9}, "#2a3850", 31);
    v["label"] = label;
    Json b = {{"call", call}, {"target", target}};
    if (!arg.is_null())
        b["arg"] = arg;
    return {{"id", id},
            {"tag", "Ui"},
            {"position", {0, y}},
            {"visual", v},
            {"collider", {{"size", {4, 0.9}}, {"order", 6}}},
            {"button", b}};
}

Json camera(double x)
{
    Json slot = {{"id", "key_1"},
                 {"name", "Key"},
                 {"tag", "Ui"},
                 {"active", false},
                 {"position", {-4.2, 0}},
                 {"visual", picture("art/key.png", {0.7, 0.7}, "#d8b040", 21)},
                 {"collider", {{"size", {1.0, 0.9}}, {"order", 2}}},
                 {"button", {{"call", "Enable"}, {"arg", 1}, {"target", "Bar"}}}};
    Json highlight = {
        {"id", "Hi1"}, {"active", false}, {"position", {-4.2, 0, -0.05}}, {"visual", rect({1.1, 0.86}, "#f0e6c0", 20)}};
    highlight["visual"]["alpha"] = 0.5;
    Json bar = {{"id", "Bar"},
                {"tag", "Ui"},
                {"position", {0, 3.15}},
                {"visual", rect({12.8, 0.9}, "#101521", 19)},
                {"collider", {{"size", {12.8, 0.9}}, {"order", 1}}},
                {"components",
                 {{{"type", "GetKey"},
                   {"fields",
                    {{"Key", {"key_0", "key_1"}}, {"ImgEnable", {nullptr, "Hi1"}}, {"KeyEnabled", {false, false}}}}}}},
                {"children", {{{"id", "key_0"}, {"active", false}}, highlight, slot}}};
    Json box = {{"id", "DialogBox"},
                {"active", false},
                {"position", {0, 1.9}},
                {"children",
                 {{{"id", "DialogBoxNormal"}, {"active", false}, {"visual", rect({6, 0.8}, "#f4f1e8", 22)}},
                  {{"id", "DialogBoxLong"}, {"active", false}, {"visual", rect({11, 0.8}, "#f4f1e8", 22)}},
                  {{"id", "Txt"},
                   {"position", {0, 0, -0.1}},
                   {"text", {{"value", ""}, {"size", 0.3}, {"box", {10.6, 0.7}}}}}}}};
    Json shade = {{"id", "PauseShade"},
                  {"tag", "Ui"},
                  {"visual", rect({12.8, 7.2}, "#000000", 30)},
                  {"collider", {{"size", {12.8, 7.2}}, {"order", 5}}}};
    shade["visual"]["alpha"] = 0.7;
    Json pause = {{"id", "PauseMenu"},
                  {"active", false},
                  {"children",
                   {shade, button("BtnContinue", 0.7, "Continue", "Btn_Continue", "GM"),
                    button("BtnMainMenu", -0.7, "Main menu", "Btn_MainMenu", "GM", "Title")}}};
    return {{"id", "Camera"},
            {"position", {x, 0, -10}},
            {"camera", {{"half_height", 3.6}}},
            {"components", {{{"type", "Follow"}, {"fields", {{"Target", "Player"}, {"Speed", 0.06}}}}}},
            {"children", {bar, box, pause, fader()}}};
}

Json player(double x)
{
    const Json look = {{"length", 0.5}, {"next", "Idle"}};
    Json states = {{"Idle", Json::object()}, {"Walk", {{"loop", true}}}, {"Run", {{"loop", true}}}};
    for (const char* s : {"See", "SeeUp", "SeeDown", "Get", "GetUp", "GetDown"})
        states[s] = look;
    Json visual = picture("art/player.png", {0.8, 1.6}, "#4a6ea8", 10);
    return {{"id", "Player"},
            {"name", "You"},
            {"tag", "Player"},
            {"position", {x, -1.8, 1}},
            {"body", true},
            {"collider", {{"size", {0.6, 1.6}}}},
            {"visual", visual},
            {"animator",
             {{"initial", "Idle"},
              {"states", states},
              {"flags", {{"Walk", false}, {"Run", false}}},
              {"transitions",
               {{{"from", "Idle"}, {"to", "Walk"}, {"when", {{"Walk", true}}}},
                {{"from", "Walk"}, {"to", "Run"}, {"when", {{"Run", true}}}},
                {{"from", "Walk"}, {"to", "Idle"}, {"when", {{"Walk", false}}}},
                {{"from", "Run"}, {"to", "Idle"}, {"when", {{"Walk", false}, {"Run", false}}}}}}}},
            {"components",
             {{{"type", "Player"},
               {"fields",
                {{"Speed", 4},
                 {"RunSpeed", 8},
                 {"MinYPosition", -2.6},
                 {"MaxYPosition", 0.6},
                 {"Dialogs", {"That won't help."}},
                 {"StepSound1", "Step"},
                 {"StepSound2", "Step"}}}}}}};
}

Json door(const char* id, const char* label, double x, const char* to, const char* from, bool active = true)
{
    Json d = {{"id", id},
              {"name", label},
              {"position", {x, -1.1}},
              {"visual", picture("art/door.png", {1.4, 3.0}, "#6e4e3a", 2)},
              {"collider", {{"size", {1.4, 3.0}}, {"trigger", true}}},
              {"components",
               {{{"type", "RoomDoor"},
                 {"fields",
                  {{"SaveLevel", to},
                   {"NextLevel", to},
                   {"ThisLevel", from},
                   {"_SeeDoorAnim", "Player"},
                   {"_BlackOffAnim", "Black"},
                   {"OpenDoorSound", "Step"}}}}}}};
    if (!active)
        d["active"] = false;
    return d;
}

Json look(const char* id, const char* label, double x, double y, std::array<double, 2> size, const char* color,
          std::vector<std::string> lines)
{
    // The collider reaches down to the player's height, so that a thing on the wall is examined from below it.
    const double top = y + size[1] / 2;
    const double bottom = std::min(y - size[1] / 2, -1.8);
    const std::array<double, 2> reach{size[0], top - bottom};
    const std::array<double, 2> offset{0, (top + bottom) / 2 - y};
    return {{"id", id},
            {"name", label},
            {"tag", "Item"},
            {"position", {x, y}},
            {"visual", rect(size, color, 1)},
            {"collider", {{"size", reach}, {"offset", offset}, {"trigger", true}}},
            {"components", {{{"type", "SendDialogs"}, {"fields", {{"MyDialog", lines}}}}}}};
}

/// A room: the camera with the bar, the dialog box, the pause menu and the fader; the manager, the walls, the
/// backdrop, the player and the restoration, then the room's own things.
Json room(const char* name, double start_x, Json restore, std::vector<Json> things)
{
    Json backdrop = picture("art/backdrop.png", {26, 6.4}, "#3c4450", -14);
    Json objects = {
        camera(start_x),
        {{"id", "GM"}, {"components", {{{"type", "GameManager"}, {"fields", {{"PouseMenu", "PauseMenu"}}}}}}},
        {{"id", "Dialogs"},
         {"components",
          {{{"type", "GetDialogs"},
            {"fields",
             {{"TxtBox", "Txt"},
              {"DialogBox", "DialogBox"},
              {"DialogBoxLong", "DialogBoxLong"},
              {"DialogBoxNormal", "DialogBoxNormal"}}}}}}},
        {{"id", "Backdrop"}, {"position", {0, 0.4}}, {"visual", backdrop}},
        {{"id", "Floor"}, {"position", {0, -3.1}}, {"visual", rect({26, 1.0}, "#2a2620", -13)}},
        {{"id", "WallL"}, {"tag", "Wall"}, {"position", {-6, 0}}, {"collider", {{"size", {0.2, 8}}}}},
        {{"id", "WallR"}, {"tag", "Wall"}, {"position", {6, 0}}, {"collider", {{"size", {0.2, 8}}}}},
        {{"id", "Step"}, {"active", false}},
        player(start_x),
    };
    restore["Player"] = "Player";
    restore["Camera"] = "Camera";
    objects.push_back({{"id", "Restore"}, {"components", {{{"type", "RestoreRoom"}, {"fields", restore}}}}});
    for (Json& t : things)
        objects.push_back(std::move(t));
    return {{"name", name}, {"objects", objects}};
}

Json card(const char* name, const char* words, const char* next, double seconds)
{
    return {
        {"name", name},
        {"objects",
         {{{"id", "Camera"}, {"position", {0, 0, -10}}, {"camera", {{"half_height", 3.6}}}, {"children", {fader()}}},
          {{"id", "Backdrop"}, {"visual", rect({12.8, 7.2}, "#0a0e14", -14)}},
          {{"id", "Words"}, {"position", {0, 0.4}}, {"text", {{"value", words}, {"size", 0.36}, {"box", {11, 3}}}}},
          {{"id", "Show"},
           {"animator", {{"initial", "Wait"}, {"states", {{"Wait", Json::object()}, {"Hold", Json::object()}}}}},
           {"components",
            {{{"type", "PlayAtStart"},
              {"fields",
               {{"Animators", {"Show"}},
                {"States", {"Hold"}},
                {"Waits", {seconds}},
                {"NextLevel", next},
                {"_BlackAnim", "Black"}}}}}}}}}};
}

Json title()
{
    Json scene = card("Title", "", "", 0);
    Json& objects = scene["objects"];
    objects.erase(objects.end() - 2, objects.end());
    objects.push_back({{"id", "TitleText"},
                       {"position", {0, 2.2}},
                       {"text", {{"value", "My Game"}, {"size", 0.6}, {"box", {12, 1}}}}});
    objects.push_back({{"id", "Menu"},
                       {"components",
                        {{{"type", "StartMenu"},
                          {"fields",
                           {{"_BlackAnim", "Black"},
                            {"StartLevel", "Room"},
                            {"ContinueScenes", {"Room", "Hall"}},
                            {"NewGameKeys", {"Key"}},
                            {"NewGameValues", {0}}}}}}}});
    objects.push_back(button("BtnContinue", 0.9, "Continue", "Continue", "Menu"));
    objects.push_back(button("BtnNew", -0.3, "New game", "NewGame", "Menu"));
    objects.push_back(button("BtnExit", -1.5, "Exit", "Exit", "Menu"));
    for (Json& o : objects)
        if (o.contains("button"))
            o.erase("tag");
    return scene;
}

Json first_room()
{
    Json restore = {{"ArriveFrom", {"Hall"}}, {"ArriveX", {3.8}}, {"ItemKeys", {"Key"}}, {"ItemSlots", {"key_1"}}};
    Json lock = {{"id", "Lock"},
                 {"name", "Locked door"},
                 {"tag", "UseItem"},
                 {"position", {5, -1.1}},
                 {"visual", picture("art/door.png", {1.4, 3.0}, "#4a3a30", 3)},
                 {"collider", {{"size", {1.4, 3.0}}, {"trigger", true}}},
                 {"components",
                  {{{"type", "UseItem"},
                    {"fields",
                     {{"Number", 1},
                      {"ItemKey", "Key"},
                      {"NormalDialogs", {"Locked. There must be a key somewhere."}},
                      {"KeyDialogs", {"Try the key on it."}},
                      {"EnableObject", "Door"}}}}}}};
    Json key = {{"id", "KeyPickup"},
                {"name", "Key"},
                {"tag", "PickItem"},
                {"position", {-1.5, -1.6}},
                {"visual", picture("art/key.png", {0.6, 0.6}, "#d8b040", 3)},
                {"collider", {{"size", {1.0, 1.0}}, {"trigger", true}}},
                {"components", {{{"type", "PickItem"}, {"fields", {{"Number", 1}, {"ItemKey", "Key"}}}}}}};
    return room("Room", -4, restore,
                {look("Table", "Table", -1.5, -2.4, {1.8, 1.0}, "#6b4a3a", {"A table. Something glints on it."}), key,
                 lock, door("Door", "Door", 5, "Hall", "Room", false)});
}

Json second_room()
{
    Json restore = {{"ArriveFrom", {"Room"}}, {"ArriveX", {-3.8}}, {"ItemKeys", {"Key"}}, {"ItemSlots", {"key_1"}}};
    Json way_out = {{"id", "WayOut"},
                    {"position", {3, -1.8}},
                    {"collider", {{"size", {0.6, 2}}, {"trigger", true}}},
                    {"components",
                     {{{"type", "PlayCutscene"},
                       {"fields",
                        {{"HoldPlayer", true},
                         {"Animators", {"Sun"}},
                         {"States", {"Rise"}},
                         {"Waits", {1.5}},
                         {"SaveLevel", "Hall"},
                         {"NextLevel", "Ending"},
                         {"ThisLevel", "WayOut"},
                         {"_BlackAnim", "Black"}}}}}}};
    Json sun = {
        {"id", "Sun"},
        {"position", {4.5, 1.2}},
        {"visual", rect({1.2, 1.2}, "#f0d070", -12)},
        {"animator",
         {{"initial", "Low"}, {"states", {{"Low", Json::object()}, {"Rise", {{"length", 1.5}, {"move", {0, 0.6}}}}}}}}};
    return room("Hall", -3.8, restore,
                {door("Back", "Door back", -5, "Room", "Hall"),
                 look("Window", "Window", 0, 0.6, {1.6, 1.2}, "#7090b0", {"Daylight. The way out is to the right."}),
                 sun, way_out});
}

constexpr const char* kGameJson =
    R"({"title": "My Game", "first_scene": "Title", "screen": {"width": 1280, "height": 720}, "scenes": "scenes"}
)";

constexpr const char* kWalkthrough =
    R"(# Plays the starter from the title to the credits: the key on the table opens the door, the hall leads out.
expect scene Title
tapscreen 640 390
run 2
expect scene Room
tap -1.5 -1.6
run 3
expect int Key 1
expect visible key_1 true
# Select the key in the bar, then use it on the locked door.
tapscreen 220 45
frames 1
tap 5 -1.1
run 2
expect int Key 2
expect visible Door true
# The player stands in the door as it appears: one tap opens it.
tap 5 -1.1
run 1
expect scene Hall
expect x Player -3.8
# Walking out to the right plays the ending's cutscene.
tap 4 -1.8
run 5
expect scene Ending
run 4.5
expect scene Credits
run 5.5
expect scene Title
)";

constexpr const char* kContinue =
    R"(# Takes the key, leaves for the title by the pause menu and continues: the key is still held, its pickup gone.
expect scene Title
tapscreen 640 390
run 2
expect scene Room
tap -1.5 -1.6
run 3
expect int Key 1
key back
frames 1
call GM Btn_MainMenu Title
run 2
expect scene Title
# No door has saved a place yet: Continue starts a new game, which puts the key back.
tapscreen 640 270
run 3.5
expect scene Room
expect int Key 0
expect visible KeyPickup true
tap -1.5 -1.6
run 3
tapscreen 220 45
frames 1
tap 5 -1.1
run 2
tap 5 -1.1
run 1
expect scene Hall
key back
frames 1
call GM Btn_MainMenu Title
run 2
tapscreen 640 270
run 2
expect scene Hall
expect text SaveLevel Hall
expect int Key 2
expect visible key_1 false
)";

constexpr const char* kReadme = R"(# My Game

A starter game for tapstage: a title with its menu, a room with a key, a locked door and a door to a second
room, an ending and the credits. Run it and check it from the project's folder:

    build/default/tapstage-desktop --content DIR
    build/default/tapstage check DIR
    build/default/tapstage --content DIR DIR/walkthrough.script
    build/default/tapstage --content DIR DIR/continue.script

## What is where
- `game.json`: the title, the first scene and the screen size.
- `scenes/Title.json`: the menu (`StartMenu`). `ContinueScenes` lists the rooms Continue may load; `NewGameKeys`
  and `NewGameValues` are what a new game writes.
- `scenes/Room.json`, `scenes/Hall.json`: the rooms. Each has a `RestoreRoom` that brings it into line with the
  saved progress: `ArriveFrom`/`ArriveX` place the player by the door it came through (the door's `ThisLevel`),
  `ItemKeys`/`ItemSlots` show the items held.
- `scenes/Ending.json`, `scenes/Credits.json`: cards played by `PlayAtStart`.
- `art/`: placeholder pictures. Replace them with your own PNG files of the same names.
- `walkthrough.script`, `continue.script`: play the game through by taps and check it; run them after every change.

## Growing it
- Another room: copy `scenes/Hall.json`, rename it (its `name` and the file), add it to `ContinueScenes`, and
  give it a door (`RoomDoor`): `NextLevel` and `SaveLevel` the room it leads to, `ThisLevel` a name of your own
  for where the player comes from, which the next room's `ArriveFrom` must list with its x.
- Another item: a `PickItem` (tag "PickItem") with its own `ItemKey` and a slot `Number` of its own; give the bar
  (`GetKey` under the camera) a slot object, a highlight and a `KeyEnabled` entry for that number; list the key in
  every room's `ItemKeys` with its slot, and in the menu's `NewGameKeys`. A `UseItem` (tag "UseItem") with the
  same key and number is its lock.
- Things that change with progress: `StageKeys`, `StageFrom`, `StageShow`, `StageHide` in a `RestoreRoom`, one
  row per change; a cutscene (`PlayCutscene`) that should play once stores a `DoneKey`, which the room's
  `PlayedKeys`/`PlayedHide` hide on the next visit.
- `tapstage check DIR` names the file, the place and the object of each mistake, and `tapstage types TYPE` says
  what each field does. The project's `docs/writing-content.md` tells the rest.
)";

} // namespace

StarterWritten write_starter(const fs::path& dir)
{
    StarterWritten out;
    std::error_code ec;
    if (fs::exists(dir, ec)) {
        if (!fs::is_directory(dir, ec)) {
            out.error = dir.string() + " is a file, not a folder; choose a new or empty folder";
            return out;
        }
        if (fs::directory_iterator it(dir, ec); !ec && it != fs::directory_iterator()) {
            out.error = dir.string() + " is not empty (it holds " + it->path().filename().string() +
                        "); choose a new or empty folder, so that nothing of yours is overwritten";
            return out;
        }
        if (ec) {
            out.error = "cannot read the folder " + dir.string() + ": " + ec.message();
            return out;
        }
    }
    const std::vector<std::pair<std::string, std::string>> files = {
        {"game.json", kGameJson},
        {"scenes/Title.json", title().dump(1) + "\n"},
        {"scenes/Room.json", first_room().dump(1) + "\n"},
        {"scenes/Hall.json", second_room().dump(1) + "\n"},
        {"scenes/Ending.json", card("Ending", "Out in the daylight at last.", "Credits", 3).dump(1) + "\n"},
        {"scenes/Credits.json", card("Credits", "My Game\n\nMade with tapstage.", "Title", 4).dump(1) + "\n"},
        {"art/backdrop.png", backdrop_png()},
        {"art/player.png", player_png()},
        {"art/key.png", key_png()},
        {"art/door.png", door_png()},
        {"walkthrough.script", kWalkthrough},
        {"continue.script", kContinue},
        {"README.md", kReadme},
    };
    for (const auto& [name, bytes] : files) {
        const fs::path file = dir / name;
        fs::create_directories(file.parent_path(), ec);
        std::ofstream f(file, std::ios::binary);
        f << bytes;
        f.close();
        if (ec || !f) {
            out.error = "cannot write " + file.string() + (ec ? ": " + ec.message() : std::string());
            return out;
        }
        out.files.push_back(name);
    }
    return out;
}

} // namespace ts
