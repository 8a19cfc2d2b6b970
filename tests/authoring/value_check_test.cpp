// The content check's reports of what breaks a room without a loading error: a tag nothing answers, what the
// player can never reach or that never shows, ways out that do not pair with the room they load, counters
// going back, runs that end themselves, an opaque fader and hostile numbers. Each gives its exact line.

#include "content_check_fixture.hpp"

namespace ts {
namespace {

using namespace content_check_test;

struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> scenes;
    std::vector<std::string> problems; // every mistake's line, in order
    std::vector<std::string> warnings; // every warning's line, in order
    std::vector<std::string> names = kScenes;
};

std::vector<std::string> lines_of(const std::vector<LoadError>& errors)
{
    std::vector<std::string> out;
    for (const LoadError& e : errors)
        out.push_back(e.text());
    return out;
}

/// The fixture room with one of its texts replaced.
std::string with(std::string scene, const std::string& from, const std::string& to)
{
    scene.replace(scene.find(from), from.size(), to);
    return scene;
}

const std::string kWalls =
    R"({"id": "WallL", "tag": "Wall", "position": [-9, 0], "collider": {"size": [0.2, 4]}},
       {"id": "WallR", "tag": "Wall", "position": [9, 0], "collider": {"size": [0.2, 4]}})";

std::string door(const std::string& id, const std::string& fields, const std::string& extra = "")
{
    return R"({"id": ")" + id + R"(", )" + extra + R"("collider": {"size": [1, 2], "trigger": true},
        "components": [{"type": "LoadScene", "fields": {)" +
           fields + R"(, "_SeeDoorAnim": "Hero", "_BlackOffAnim": "Black", "OpenDoorSound": "Snd"}}]})";
}

TEST(ContentCheck, BreakingValuesGiveTheirExactLine)
{
    const std::string cams = R"({"id": "Cams", "animator": {"initial": "Null", "states": {"Null": {},
        "CutsceneRoom0Cam": {}, "PlayerRoom0Cutscene": {}, "Idle": {}, "CardReaderCam2": {}, "CardReader": {}}}})";
    const std::string cutscene = R"({"id": "Scene0", "collider": {"size": [1, 2], "trigger": true},
        "components": [{"type": "CutsceneRoom0", "fields": {"_CameraAnim": "Cams", "_PlayerAnim": "Cams",
        "Player0Dialog1": "Snd", "Player0Dialog2": "Snd", "CutsceneObj": "Scene0", "SoundEffect": "Scene0",
        "SoundEffect2": "Snd"}}]})";
    const std::string reader = R"({"id": "Reader", "collider": {"size": [1, 1]}, "components": [{"type": "UseKeyC",
        "fields": {"Number": 1, "SaveKeyNumber": 11, "HaveSave": true, "SaveLevel": "Salon", "NextLevel": "Salon",
        "ThisLevel": "CardReader", "HideObject": "Reader", "ActiveObject": "Snd", "_CamAnim": "Cams",
        "_LevelAnim": "Cams", "_BlackAnim": "Black"}}]})" +
                               gift(1);
    const std::string next_level = R"({"id": "Later", "collider": {"size": [1, 2], "trigger": true},
        "components": [{"type": "LoadNextLevel", "fields": {"NameLevel": "Salon", "TimeDelayOff": -1,
        "TimeDelayNext": 2147483647, "_BlackAnim": "Black"}}]})";
    const std::string parallax = R"({"id": "Far", "components": [{"type": "Parallax", "fields": {"Cam": "Camera",
        "ParallaxEffect": 3e38}}]})";
    const std::string shelf = R"({"id": "Shelf", "tag": "Item", "position": [2, 6], "collider": {"size": [1, 1]},
        "components": [{"type": "SendDialogs", "fields": {"MyDialog": ["High up"]}}]})";
    // Item 2's lock has stored 21 under "KeySave2"; item 1 then taken by item 2's pickup type stores 10 there.
    const std::string pair = R"({"id": "Rope", "tag": "Key2", "collider": {"size": [1, 1]}, "components": [
        {"type": "SendKey2", "fields": {"Number": 1, "SaveKeyNumber": 10, "HaveSave": true, "KeySound": "Snd"}}]},
        {"id": "Hatch", "tag": "UseKey2", "collider": {"size": [1, 1]}, "components": [{"type": "UseKey2",
        "fields": {"Number": 2, "SaveKeyNumber": 21, "SaveLevel": "Room1", "NextLevel": "Salon",
        "ThisLevel": "Room1", "_BlackAnim": "Black"}}]})" +
                             gift(2);
    const std::string to_salon = R"("SaveLevel": "Salon", "NextLevel": "Salon")";
    const std::vector<Case> cases = {
        {"a tag misspelt",
         {{"Room1", room(R"({"id": "Cup", "tag": "Kye", "collider": {"size": [1, 1]}, "components": [
            {"type": "SendKey", "fields": {"Number": 1, "SaveKeyNumber": 10, "HaveSave": true, "KeySound": "Snd"}}]})")}},
         {"scenes/Room1.json: /objects/0/tag: \"Cup\" is tagged \"Kye\", a tag the game never compares with, so "
          "nothing answers it; did you mean \"Key\"?"},
         {}},
        {"an examinable above the player",
         {{"Room1", room(shelf)}},
         {},
         {"scenes/Room1.json: /objects/0/collider: \"Shelf\" is tagged \"Item\", so the player walks to it for its "
          "SendDialogs, but never touches it and a tap on it does nothing: its collider spans y 5.5 to 6.5, and the "
          "player, who walks along x only, y -1 to 1"}},
        {"a counter going back along a pickup and its lock",
         {{"Room1", room(pair)}},
         {"scenes/Room1.json: /objects/0/components/0/fields/SaveKeyNumber: \"Rope\"'s SendKey2 takes item 1 and "
          "stores 10 under \"KeySave2\", which goes back from 21 (\"Hatch\"'s UseKey2, item 2 used) to 10: the "
          "restorations then take item 2 as not yet reached, and they read item 1's stage from \"KeySave\""},
         {}},
        {"a cutscene whose sound effect is its own trigger",
         {{"Room1", room(cams + "," + cutscene)}},
         {"scenes/Room1.json: /objects/1/components/0/fields/SoundEffect: \"Scene0\"'s CutsceneRoom0 hides \"Scene0\" "
          "(\"SoundEffect\") in the middle of its run, and that is its own object: hiding it ends the run, so the game "
          "never gets \"InGame\" back and stays in \"InCutScene\" for ever: the player takes no tap"},
         {}},
        {"a card reader hiding itself",
         {{"Room1", room(cams + "," + reader)}},
         {"scenes/Room1.json: /objects/1/components/0/fields/HideObject: \"Reader\"'s UseKeyC hides \"Reader\" "
          "(\"HideObject\") in the middle of its run, and that is its own object: hiding it ends the run, so the fade "
          "and the load of the next scene never happen"},
         {}},
        {"a door hidden from the start that nothing shows",
         {{"Room1", room(door("Door", to_salon + R"(, "ThisLevel": "Room1")", R"("active": false, )"))}},
         {},
         {"scenes/Room1.json: /objects/0: \"Door\"'s LoadScene waits for the player to walk into it, but it is hidden "
          "from the start (\"active\": false) and no component shows it, so it never acts"}},
        {"a door saving a third room as Continue's scene",
         {{"Room1", room(door("Door", R"("SaveLevel": "WC1", "NextLevel": "Salon", "ThisLevel": "Room1")"))}},
         {},
         {"scenes/Room1.json: /objects/0/components/0/fields/SaveLevel: \"Door\"'s LoadScene loads \"Salon\" but "
          "stores \"WC1\" under \"SaveLevel\": a game continued after it starts in \"WC1\", neither the room the "
          "player left (\"Room1\") nor the one it went to"},
         {"Room1", "Salon", "WC1", "Menu", "AboutMenu"}},
        {"a departure the next room does not answer",
         {{"Room1", room(door("Door", to_salon + R"(, "ThisLevel": "Store")"))}},
         {},
         {"scenes/Room1.json: /objects/0/components/0/fields/ThisLevel: \"Door\"'s LoadScene stores \"Store\" under "
          "\"ThisLevel\", but the restoration of \"Salon\", the scene it loads, places the player only on arrival from "
          "Room1, Room1Key, Inf, Elec, SalonElecDoor, Roof, Operation, CardReader, SalonTell: the player arrives at "
          "the x the scene file gives"}},
        // ... unless the next room starts the player beside its way back, where the author put it for this arrival.
        {"a departure the next room does not answer, its start beside the way back",
         {{"Room1", room(door("Door", to_salon + R"(, "ThisLevel": "Store")"))},
          {"Salon", room(door("Back", R"("SaveLevel": "Room1", "NextLevel": "Room1", "ThisLevel": "Salon")",
                              R"("position": [2, 0], )"),
                         "Salon", "")}},
         {},
         {"scenes/Salon.json: /objects: a playable room (it has a Player) without its restoration: nothing brings "
          "\"Salon\" into line with the saved progress or places the player on arrival (the scene's restoration "
          "is SaveSalon)"}},
        {"an opaque fader",
         {{"Room1", with(room(door("Door", to_salon + R"(, "ThisLevel": "Room1")")), R"({"id": "Black", )",
                         R"({"id": "Black", "visual": {"size": [20, 10], "color": "#000000"}, )")}},
         {},
         {"scenes/Room1.json: /objects/0/components/0/fields/_BlackOffAnim: the fader \"Black\" of \"Door\"'s "
          "LoadScene is opaque (alpha 1) once its first state has run: the room plays under a black screen"}},
        {"player speeds below 0 and past any wall",
         {{"Room1", with(room(""), R"("Speed": 2, "RunSpeed": 4)", R"("Speed": -1, "RunSpeed": 1e30)")}},
         {"scenes/Room1.json: /objects/3/components/0/fields/Speed: \"Hero\"'s Player has \"Speed\" -1, below 0: it "
          "moves away from where it should go, for ever"},
         {"scenes/Room1.json: /objects/3/components/0/fields/RunSpeed: \"Hero\"'s Player has \"RunSpeed\" 1e+30 world "
          "units a second, past 100: in one frame it passes through walls and targets"}},
        {"a parallax factor past any room",
         {{"Room1", room(parallax)}},
         {},
         {"scenes/Room1.json: /objects/0/components/0/fields/ParallaxEffect: \"Far\"'s Parallax has \"ParallaxEffect\" "
          "3e+38, past 10 times the camera's x either way: the layer leaves the room at the first step"}},
        {"waits below 0 and of years",
         {{"Room1", room(next_level)}},
         {"scenes/Room1.json: /objects/0/components/0/fields/TimeDelayOff: \"Later\"'s LoadNextLevel has "
          "\"TimeDelayOff\" -1 s, a wait below 0 (it runs as no wait at all)"},
         {"scenes/Room1.json: /objects/0/components/0/fields/TimeDelayNext: \"Later\"'s LoadNextLevel has "
          "\"TimeDelayNext\" 2147483647 s, a wait of more than an hour (3600 s)"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Checked c = check(k.scenes, k.names);
        EXPECT_EQ(c.load_error, "");
        EXPECT_EQ(lines_of(c.report.problems), k.problems) << listed(c.report.problems);
        EXPECT_EQ(lines_of(c.report.warnings), k.warnings) << listed(c.report.warnings);
    }
}

} // namespace
} // namespace ts
