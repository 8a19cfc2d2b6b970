// The check of the data-restored rooms' types across a small content of two rooms and a menu: clean as built,
// and each mistake an author makes with them found at its file and JSON path, with the object and, for a
// misspelt name, the nearest known one.

#include <algorithm>

#include "game/authored/data_notes.hpp"
#include "content_check_fixture.hpp"

namespace ts {
namespace {

using namespace content_check_test;

// The given fields follow a comma, so they must not be empty, or the JSON would end in a stray
// comma. Player and Camera are filled in here because both rooms use the same ids.
std::string data_restore(const std::string& fields)
{
    return R"({"id": "Restore", "components": [{"type": "RestoreRoom", "fields": {"Player": "Hero",
      "Camera": "Camera", )" +
           fields + "}}]}";
}

// Two objects joined by a comma, with none before or after, so a caller adds its own. They stand
// at -8 and 8: an arrival at 4.5 lies between them, and the 9 of a mistake below does not.
const std::string kWalls = R"({"id": "WallL", "tag": "Wall", "position": [-8, 0], "collider": {"size": [0.2, 4]}},
  {"id": "WallR", "tag": "Wall", "position": [8, 0], "collider": {"size": [0.2, 4]}})";

// The arguments run destination, departure, Continue's place, while the JSON lists them in another
// order. All three are strings, so swapping two would compile and give a door that the check
// complains about.
std::string door(const std::string& to, const std::string& from, const std::string& save)
{
    return R"({"id": "Door", "position": [6, 0], "collider": {"size": [1, 2], "trigger": true},
      "components": [{"type": "RoomDoor", "fields": {"SaveLevel": ")" +
           save + R"(", "NextLevel": ")" + to + R"(", "ThisLevel": ")" + from + R"(",
      "_SeeDoorAnim": "Hero", "_BlackOffAnim": "Black", "OpenDoorSound": "Snd"}}]})";
}

// Room1 gives the key and leads to the Salon; the Salon's lock takes it and leads back; the menu continues in
// both and resets the key.
std::vector<std::pair<std::string, std::string>> content()
{
    // The order of the objects sets the paths used below: walls 0 and 1, pickup 2, Crumbs 3, door
    // 4. The stage lists are read row by row: from stage 1 Crumbs is shown, from stage 2 it is
    // hidden, and null fills the column a row does not use, which keeps the lists equally long.
    const std::string room1 = room(
        kWalls + R"(,
  {"id": "KeyPickup", "tag": "PickItem", "position": [-3, 0], "collider": {"size": [1, 1], "trigger": true},
   "components": [{"type": "PickItem", "fields": {"Number": 1, "ItemKey": "Key", "KeySound": "Snd"}}]},
  {"id": "Crumbs", "active": false}, )" +
            door("Salon", "Room1", "Salon"),
        "Room1", data_restore(R"("ArriveFrom": ["Salon"], "ArriveX": [4.5], "ItemKeys": ["Key"], "ItemSlots": ["Slot1"],
          "StageKeys": ["Key", "Key"], "StageFrom": [1, 2], "StageShow": ["Crumbs", null],
          "StageHide": [null, "Crumbs"])"));
    // Walls 0 and 1, lock 2, Horn 3, Area 4, door 5. The cutscene writes "Blown" when done, and
    // the restoration's PlayedKeys row for that key hides Area, so it does not play again on a
    // later visit.
    const std::string salon = room(
        kWalls + R"(,
  {"id": "Lock", "tag": "UseItem", "position": [-3, 0], "collider": {"size": [1, 1], "trigger": true},
   "components": [{"type": "UseItem", "fields": {"Number": 1, "ItemKey": "Key", "NormalDialogs": ["Shut."],
     "KeyDialogs": ["The key?"], "EnableObject": "Snd"}}]},
  {"id": "Horn", "animator": {"initial": "Quiet", "states": {"Quiet": {}, "Blow": {"length": 1}}}},
  {"id": "Area", "position": [2, 0], "collider": {"size": [1, 2], "trigger": true},
   "components": [{"type": "PlayCutscene", "fields": {"Animators": ["Horn"], "States": ["Blow"], "Waits": [1],
     "DoneKey": "Blown"}}]}, )" +
            door("Room1", "Salon", "Room1"),
        "Salon", data_restore(R"("ArriveFrom": ["Room1"], "ArriveX": [4.5], "ItemKeys": ["Key"], "ItemSlots": ["Slot1"],
          "PlayedKeys": ["Blown"], "PlayedHide": ["Area"])"));
    // Names match across the files: ContinueScenes lists both places the doors keep, and
    // NewGameKeys lists both keys the rooms write, each with a 0 at the same position in
    // NewGameValues.
    const std::string menu = R"({"name": "Menu", "objects": [{"id": "Black", "animator": {"initial": "On",
      "states": {"On": {}, "Off": {"length": 1}}}},
      {"id": "UI", "components": [{"type": "StartMenu", "fields": {"_BlackAnim": "Black", "StartLevel": "Room1",
       "ContinueScenes": ["Room1", "Salon"], "NewGameKeys": ["Key", "Blown"], "NewGameValues": [0, 0]}}]}]})";
    return {{"Room1", room1}, {"Salon", salon}, {"Menu", menu}};
}

/// Only what this check says: the fixture's room draws other remarks (its camera's reach) of its own.
std::vector<LoadError> ours(const std::vector<LoadError>& all)
{
    std::vector<LoadError> out;
    // A warning is kept when its path lies inside a component and its message holds one of these
    // words. A new remark with none of them would pass the clean check unnoticed, so its word has
    // to be added here.
    for (const LoadError& e : all)
        if (e.path.find("/components/") != std::string::npos &&
            (e.message.find("RestoreRoom") != std::string::npos || e.message.find("item") != std::string::npos ||
             e.message.find("Continue") != std::string::npos || e.message.find("side by side") != std::string::npos ||
             e.message.find("arriv") != std::string::npos || e.message.find("new game") != std::string::npos ||
             e.message.find("wait") != std::string::npos || e.message.find("plays") != std::string::npos ||
             e.message.find("stage") != std::string::npos))
            out.push_back(e);
    return out;
}

/// The content with one text of one scene replaced.
std::vector<std::pair<std::string, std::string>> changed(const std::string& scene, const std::string& from,
                                                         const std::string& to)
{
    auto files = content();
    // Bound by reference, so the replacement lands in files itself and not in a copy.
    for (auto& [name, bytes] : files)
        if (name == scene) {
            const std::size_t at = bytes.find(from);
            // A text that is not there fails the test but cannot end it from a function that
            // returns a value. The condition below then keeps replace from throwing on npos, and
            // the content comes back unchanged.
            EXPECT_NE(at, std::string::npos) << from;
            if (at != std::string::npos)
                bytes.replace(at, from.size(), to);
        }
    return files;
}

// The baseline for the mistakes below: as this content draws no problem, what a case finds comes
// from its one edit.
TEST(DataRoomCheck, TheTwoRoomsAndTheMenuCheckClean)
{
    Checked c = check(content());
    EXPECT_EQ(c.load_error, "");
    EXPECT_TRUE(c.report.problems.empty()) << listed(c.report.problems);
    // Problems are taken unfiltered but warnings through ours(), since the room from the fixture
    // draws some that have nothing to do with these types.
    EXPECT_TRUE(ours(c.report.warnings).empty()) << listed(c.report.warnings);
}

// The reference's fragment of RestoreRoom, placed as written into a room "Cabin" beside what every room holds,
// with the "Deck" it leads to and a menu, checks without a problem or a warning.
TEST(DataRoomCheck, TheReferencesFragmentChecksCleanAsWritten)
{
    Registry registry;
    register_components(registry);
    // The JSON is read from the note on the registered type, so the test follows the reference's
    // text and needs no copy of it.
    const SceneFragment* fragment = registry.find("RestoreRoom")->note<SceneFragment>();
    ASSERT_NE(fragment, nullptr);
    // The Deck answers the arrival from the Cabin and has a door back, so the fragment's room has
    // somewhere to lead to that keeps the rules itself.
    const std::string deck = room(kWalls + ", " + door("Cabin", "Deck", "Cabin"), "Deck",
                                  data_restore(R"("ArriveFrom": ["Cabin"], "ArriveX": [4.5])"));
    // Both keys are reset here because a key that a new game leaves as it was draws a warning, and
    // this test allows none.
    const std::string menu = R"({"name": "Menu", "objects": [{"id": "Black", "animator": {"initial": "On",
      "states": {"On": {}, "Off": {"length": 1}}}},
      {"id": "UI", "components": [{"type": "StartMenu", "fields": {"_BlackAnim": "Black", "StartLevel": "Cabin",
       "ContinueScenes": ["Cabin", "Deck"], "NewGameKeys": ["BrassKey", "HornBlown"], "NewGameValues": [0, 0]}}]}]})";
    // The empty last argument leaves out the room's usual restoration, as the fragment brings its
    // own. The scene list is passed too, since Cabin and Deck are names of this test.
    Checked c = check({{"Cabin", room(std::string(fragment->json), "Cabin", "")}, {"Deck", deck}, {"Menu", menu}},
                      {"Cabin", "Deck", "Menu"});
    EXPECT_EQ(c.load_error, "");
    EXPECT_TRUE(c.report.problems.empty()) << listed(c.report.problems);
    // No ours() here: the whole list must be empty, so the fragment has to suit the room around it
    // as well.
    EXPECT_TRUE(c.report.warnings.empty()) << listed(c.report.warnings);
}

// The scene that is edited and the file where the mistake is found may differ. Taking the Salon
// out of the menu's list is found at Room1's door, and a second item put into the Salon is found
// at Room1's pickup.
struct Mistake {
    const char* what;
    std::string scene, from, to;
    std::string file, path, message;
    bool warning = false;
};

TEST(DataRoomCheck, EachMistakeIsFoundWhereItIs)
{
    // The room's own objects put the restoration 14 places after those added in front: five in
    // Room1 give 19, six in the Salon give 20. Adding an object to either room moves these
    // numbers.
    const std::string restore1 = "/objects/19/components/0/fields/", restore_salon = "/objects/20/components/0/fields/";
    // The numbers lie just past a limit: an arrival at 9 with a wall at 8, a stage 3 where a key
    // holds 0 to 2. With StageFrom [2, 1] the later row applies from stage 1 on, so at stage 2 it
    // hides the Crumbs that the row before it has just shown.
    const std::vector<Mistake> cases = {
        {"a departure the next room does not answer", "Room1", R"("ThisLevel": "Room1")", R"("ThisLevel": "Rom1")",
         "scenes/Room1.json", "/objects/4/components/0/fields/ThisLevel",
         "RoomDoor leaves for \"Salon\" from \"Rom1\", a departure that the room's RestoreRoom does not answer (it "
         "answers Room1); did you mean \"Room1\"?"},
        {"Continue's place a scene without a restoration", "Room1", R"("SaveLevel": "Salon")", R"("SaveLevel": "Menu")",
         "scenes/Room1.json", "/objects/4/components/0/fields/SaveLevel",
         "keeps \"Menu\" as Continue's place, which is not a scene holding a RestoreRoom (those are Room1, Salon)"},
        {"Continue listing a scene without a restoration", "Menu", R"(["Room1", "Salon"])", R"(["Room1", "Menu"])",
         "scenes/Menu.json", "/objects/1/components/0/fields/ContinueScenes/1",
         "Continue may load \"Menu\", which holds no RestoreRoom"},
        {"a door keeping a place the menu does not continue in", "Menu", R"(["Room1", "Salon"])", R"(["Room1"])",
         "scenes/Room1.json", "/objects/4/components/0/fields/SaveLevel",
         "keeps \"Salon\" as Continue's place, which the menu's \"ContinueScenes\" (scenes/Menu.json) does not list"},
        {"an unknown item key, misspelt", "Room1", R"("ItemKeys": ["Key"])", R"("ItemKeys": ["Kye"])",
         "scenes/Room1.json", restore1 + "ItemKeys/0",
         "the item key \"Kye\" is given by no PickItem in the content; did you mean \"Key\"?"},
        {"an item's slot other than its pickup's", "Salon", R"("ItemSlots": ["Slot1"])", R"("ItemSlots": ["Slot2"])",
         "scenes/Salon.json", restore_salon + "ItemSlots/0",
         "the slot of \"Key\" is \"Slot2\", but its pickup puts it in slot 1, the bar's \"Slot1\""},
        {"a lock of an item no pickup gives", "Salon", R"("Number": 1, "ItemKey": "Key")",
         R"("Number": 1, "ItemKey": "Keys")", "scenes/Salon.json", "/objects/2/components/0/fields/ItemKey",
         "\"Lock\"'s UseItem expects the item \"Keys\", which no PickItem in the content gives; did you mean \"Key\"?"},
        {"a lock of another slot than its item's", "Salon", R"("Number": 1, "ItemKey": "Key")",
         R"("Number": 2, "ItemKey": "Key")", "scenes/Salon.json", "/objects/2/components/0/fields/Number",
         "\"Lock\"'s UseItem opens with slot 2, but the item \"Key\" is taken into slot 1"},
        {"a key no one writes", "Salon", R"("PlayedKeys": ["Blown"])", R"("PlayedKeys": ["Blow"])", "scenes/Salon.json",
         restore_salon + "PlayedKeys/0",
         "reads the key \"Blow\", which no pickup's \"ItemKey\" or cutscene's \"DoneKey\" in the content writes; did "
         "you mean \"Blown\"?"},
        {"stage rows out of order", "Room1", R"("StageFrom": [1, 2])", R"("StageFrom": [2, 1])", "scenes/Room1.json",
         restore1 + "StageFrom/1",
         "the stage rows of \"Key\" are out of order: row 1 (from 1) comes after row 0 (from 2) and undoes it for "
         "\"Crumbs\""},
        {"lists that run side by side of different lengths", "Room1", R"("ArriveX": [4.5])", R"("ArriveX": [])",
         "scenes/Room1.json", restore1 + "ArriveX", "\"ArriveFrom\" has 1 entries and \"ArriveX\" 0"},
        {"an arrival behind a wall", "Room1", R"("ArriveX": [4.5])", R"("ArriveX": [9])", "scenes/Room1.json",
         restore1 + "ArriveX/0",
         "the arrival from \"Salon\" is at x 9, outside the walls around the player's start (-8 to 8)"},
        {"a state the cutscene's animator does not define", "Salon", R"("States": ["Blow"])", R"("States": ["Blwo"])",
         "scenes/Salon.json", "/objects/4/components/0/fields/States/0",
         "PlayCutscene plays \"Blwo\" on the animator of \"Horn\", which does not define it (it has Quiet, Blow); "
         "did you mean \"Blow\"?"},
        {"a negative wait", "Salon", R"("Waits": [1])", R"("Waits": [-1])", "scenes/Salon.json",
         "/objects/4/components/0/fields/Waits/0", "a wait of -1 s; a step waits from 0 s to a day"},
        {"two items in one slot", "Salon", R"({"id": "Horn")",
         R"({"id": "Fuse", "tag": "PickItem", "position": [-5, 0], "collider": {"size": [1, 1], "trigger": true},
           "components": [{"type": "PickItem", "fields": {"Number": 1, "ItemKey": "Fuse"}}]}, {"id": "Horn")",
         "scenes/Room1.json", "/objects/2/components/0/fields/Number",
         "the item \"Key\" takes slot 1, which the item \"Fuse\" (scenes/Salon.json) takes too"},
        // Played without harm, but not as meant: warnings.
        {"a key a new game leaves", "Menu", R"("NewGameKeys": ["Key", "Blown"], "NewGameValues": [0, 0])",
         R"("NewGameKeys": ["Key"], "NewGameValues": [0])", "scenes/Menu.json",
         "/objects/1/components/0/fields/NewGameKeys", "a new game leaves \"Blown\" as the last game left it", true},
        {"a door keeping another room as Continue's place", "Room1", R"("SaveLevel": "Salon")",
         R"("SaveLevel": "Room1")", "scenes/Room1.json", "/objects/4/components/0/fields/SaveLevel",
         "RoomDoor loads \"Salon\" but keeps \"Room1\" as Continue's place", true},
        {"a cutscene played on every visit", "Salon", R"("PlayedKeys": ["Blown"], "PlayedHide": ["Area"])",
         R"("PlayedKeys": [], "PlayedHide": [])", "scenes/Salon.json", "/objects/4/components/0/fields/DoneKey",
         "has no \"PlayedKeys\" row of it hiding \"Area\": it plays again on each visit", true},
        {"an item's stage that never comes", "Room1", R"("StageFrom": [1, 2])", R"("StageFrom": [1, 3])",
         "scenes/Room1.json", restore1 + "StageFrom/1", "waits for stage 3, but an item's key holds 0, 1 (held) or 2",
         true},
    };
    for (const Mistake& m : cases) {
        SCOPED_TRACE(m.what);
        Checked c = check(changed(m.scene, m.from, m.to));
        // Looks in the one list the finding belongs to, so a problem that is reported merely as a
        // warning, or the other way round, fails the case.
        const auto& found = m.warning ? c.report.warnings : c.report.problems;
        // Searches for the finding and does not count, because one edit may rightly cause several.
        // With ContinueScenes set to Room1 and Menu, the Menu has no RestoreRoom, and the Salon
        // that Room1's door keeps is no longer listed.
        const bool hit = std::any_of(found.begin(), found.end(), [&](const LoadError& e) {
            return e.file == m.file && e.path == m.path && e.message.find(m.message) != std::string::npos;
        });
        EXPECT_TRUE(hit) << "problems:" << listed(c.report.problems) << "\nwarnings:" << listed(c.report.warnings);
        // A mistake that the game plays without harm must leave the check passing, so its edit may
        // not cause a problem beside the warning.
        if (m.warning) {
            EXPECT_TRUE(c.report.problems.empty()) << listed(c.report.problems);
        }
    }
}

} // namespace
} // namespace ts
