// The static content check on small scenes built in memory: one mistake per case, found with its file, JSON
// path and what is wrong, while a complete small room passes.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/player_range.hpp"
#include "core/tags.hpp"
#include "core/type_notes.hpp"
#include "game/components.hpp"
#include "game/content_check.hpp"
#include "platform/game.hpp"
#include "platform/loader.hpp"
#include "progress/restoration_helpers.hpp"

namespace ts {
namespace {

const std::vector<std::string> kScenes = {"Room1", "Salon", "Menu", "AboutMenu"};

// A room with everything a player scene holds. The objects of a case go first, so that they are
// "/objects/0" and on; the room's own inventory bar is "Bar" with slots 0 to 2, slot 0 without a highlight
// and without a button.
// The room's restoration, last of its objects.
const std::string kRestoreRoom1 = R"({"id": "Restore", "components": [{"type": "SaveRoom1", "fields": {"Player": "Hero",
    "Camera": "Camera", "key_1": "Slot1", "key_2": "Slot2", "key_3": "Snd", "key_4": "Snd", "key_5": "Snd",
    "key_6": "Snd", "key_7": "Snd", "key_8": "Snd", "TableRoom1Disable": "Snd", "TableRoom1Enale": "Snd",
    "FlowerRoom1Enale": "Snd"}}]})";

std::string room(const std::string& case_objects, const std::string& name = "Room1",
                 const std::string& restoration = kRestoreRoom1)
{
    return R"({"name": ")" + name + R"(", "objects": [)" + case_objects + (case_objects.empty() ? "" : ",") + R"(
  {"id": "Camera", "camera": {"half_height": 5}},
  {"id": "Game", "components": [{"type": "GameManager", "fields": {"PouseMenu": "Pause"}}]},
  {"id": "Pause", "active": false, "children": [
    {"id": "Resume", "collider": {"size": [1, 1]}, "button": {"call": "Btn_Continue", "target": "Game"}},
    {"id": "ToMenu", "collider": {"size": [1, 1]}, "button": {"call": "Btn_MainMenu", "arg": "Menu", "target": "Game"}}]},
  {"id": "Hero", "tag": "Player", "body": true, "collider": {"size": [1, 2], "trigger": true},
   "animator": {"initial": "Idle", "states": {"Idle": {}, "See": {"length": 1, "next": "Idle"}, "SeeUp": {},
     "SeeDown": {}, "Get": {}, "GetUp": {}, "GetDown": {}}},
   "components": [{"type": "Player", "fields": {"Speed": 2, "RunSpeed": 4, "StepSound1": "Step1",
     "StepSound2": "Step2"}}]},
  {"id": "Step1", "active": false}, {"id": "Step2", "active": false},
  {"id": "Bar", "tag": "Ui", "position": [0, -20], "collider": {"size": [6, 1]}, "components": [{"type": "GetKey", "fields": {
     "Key": ["Slot0", "Slot1", "Slot2"], "ImgEnable": [null, "Hi1", "Hi2"], "KeyEnabled": [false, false, false]}}],
   "children": [
    {"id": "Slot0", "active": false},
    {"id": "Slot1", "active": false, "button": {"call": "Enable", "arg": 1, "target": "Bar"}},
    {"id": "Slot2", "active": false, "button": {"call": "Enable", "arg": 2, "target": "Bar"}},
    {"id": "Hi1", "active": false}, {"id": "Hi2", "active": false}]},
  {"id": "Box", "components": [{"type": "GetDialogs", "fields": {"TxtBox": "Txt", "DialogBox": "DialogBox",
    "DialogBoxLong": "Long", "DialogBoxNormal": "Normal"}}]},
  {"id": "Txt", "text": {"value": ""}},
  {"id": "DialogBox", "active": false}, {"id": "Long", "active": false}, {"id": "Normal", "active": false},
  {"id": "Black", "animator": {"initial": "On", "states": {"On": {}, "Off": {"length": 1}}}},
  {"id": "Snd", "active": false})" +
           (restoration.empty() ? "" : ",\n  " + restoration) + R"(
]})";
}

// A door out of the room, complete but for what `fields` replaces or adds.
std::string exit_door(const std::string& fields)
{
    return R"({"id": "Door", "collider": {"size": [1, 2]}, "components": [{"type": "LoadExit", "fields": {)" + fields +
           "}}]}";
}

struct Checked {
    std::string load_error; // every loading mistake's text, one a line
    std::vector<LoadError> load_errors;
    ContentReport report;
};

/// Checks scene files given by their scene's name and bytes.
Checked check(const std::vector<std::pair<std::string, std::string>>& scene_files,
              const std::vector<std::string>& names = kScenes)
{
    Registry registry;
    register_components(registry);
    Checked out;
    std::vector<std::unique_ptr<Scene>> scenes;
    std::vector<CheckedScene> checked;
    for (const auto& [name, bytes] : scene_files) {
        std::string file = "scenes/" + name + ".json";
        // Read on past its mistakes, as `tapstage check` reads it.
        SceneReading r = read_scene_bytes(file, bytes, registry);
        for (LoadError& e : r.errors) {
            out.load_error += (out.load_error.empty() ? "" : "\n") + e.text();
            out.load_errors.push_back(std::move(e));
        }
        checked.push_back({file, r.scene.get(), r.errors.empty(), r.unread});
        scenes.push_back(std::move(r.scene));
    }
    out.report = check_content(checked, names, registry);
    return out;
}

std::string listed(const std::vector<LoadError>& problems)
{
    std::string out;
    for (const LoadError& p : problems)
        out += "\n  " + p.text();
    return out.empty() ? " none" : out;
}

TEST(ContentCheck, CompleteRoomPasses)
{
    Checked c = check({{"Room1", room("")}});
    ASSERT_EQ(c.load_error, "");
    EXPECT_TRUE(c.report.problems.empty()) << listed(c.report.problems);
}

struct BadContent {
    const char* what;
    std::string objects; // placed before the room's own
    std::string path;
    std::string message; // a part of the problem's text
    std::vector<std::string> scenes = kScenes;
};

TEST(ContentCheck, EachMistakeIsFoundWithItsPath)
{
    const std::string door_fields = R"("SaveLevel": "Room1", "NextLevel": "Salon", "ThisLevel": "Room1")";
    const std::string black = R"(, "_BlackOffAnim": "Black")";
    const std::vector<BadContent> cases = {
        // References a component needs.
        {"an unset reference", exit_door(door_fields), "/objects/0/components/0/fields/_BlackOffAnim",
         "LoadExit needs \"_BlackOffAnim\", which is not set"},
        {"an unset entry of a list",
         R"({"id": "Lists", "components": [{"type": "SaveTableRoom1", "fields": {"EnableObjects": ["Snd", null]}}]})",
         "/objects/0/components/0/fields/EnableObjects/1", "entry 1 is not set"},
        {"a slot button whose highlight is unset",
         R"({"id": "Pick0", "collider": {"size": [1, 1]}, "button": {"call": "Enable", "arg": 0, "target": "Bar"}})",
         "/objects/0/button/arg", "highlight"},
        {"a component the scene lacks, in a child",
         R"({"id": "Shelf", "children": [{"id": "Jar"}, {"id": "Note", "collider": {"size": [1, 1]},
            "components": [{"type": "SendCm", "fields": {"TextNumber": 2}}]}]})",
         "/objects/0/children/1/components/0", "SendCm finds the scene's first GetCm at start (\"_GetCm\")"},
        // The dispatch by tag.
        {"a tag whose component is missing",
         R"({"id": "Hatch", "tag": "UseKeyG", "collider": {"size": [1, 1]}, "components": [{"type": "UseKey",
            "fields": {"Number": 1, "SaveKeyNumber": 15, "HaveSave": true, "EnableObject": "Snd"}}]})",
         "/objects/0", "tagged \"UseKeyG\", so the player's dispatch takes a UseKeyL from it, but it carries none"},
        // Slots.
        {"a pickup's slot outside the bar",
         R"({"id": "Cup", "tag": "Key", "collider": {"size": [1, 1]}, "components": [{"type": "SendKey",
            "fields": {"Number": 3, "SaveKeyNumber": 30, "HaveSave": true, "KeySound": "Snd"}}]})",
         "/objects/0/components/0/fields/Number",
         "\"Number\" is slot 3, outside the lists of the inventory bar on \"Bar\" (slots 0 to 2)"},
        {"a slot button outside the bar",
         R"({"id": "Pick3", "collider": {"size": [1, 1]}, "button": {"call": "Enable", "arg": 3, "target": "Bar"}})",
         "/objects/0/button/arg", "the button's Enable argument is slot 3, outside"},
        {"bar lists of different lengths",
         R"({"id": "Bar2", "components": [{"type": "GetKey", "fields": {"Key": ["Snd", "Black"],
            "ImgEnable": ["Snd", "Black"], "KeyEnabled": [false]}}]})",
         "/objects/0/components/0", "\"Key\" 2, \"ImgEnable\" 2, \"KeyEnabled\" 1"},
        // Place and scene names.
        {"a SaveLevel in which no game continues",
         exit_door(R"("SaveLevel": "TableRoom1", "NextLevel": "Salon", "ThisLevel": "Room1")" + black),
         "/objects/0/components/0/fields/SaveLevel", "\"TableRoom1\", which is not a scene in which a game can be"},
        {"a SaveLevel the content lacks",
         exit_door(R"("SaveLevel": "Balcon", "NextLevel": "Salon", "ThisLevel": "Room1")" + black),
         "/objects/0/components/0/fields/SaveLevel", "\"Balcon\", which the content does not have"},
        {"an empty SaveLevel", exit_door(R"("SaveLevel": "", "NextLevel": "Salon", "ThisLevel": "Room1")" + black),
         "/objects/0/components/0/fields/SaveLevel", "\"\", which is not a scene in which a game can be"},
        {"a scene to load that the content lacks",
         exit_door(R"("SaveLevel": "Room1", "NextLevel": "Attic", "ThisLevel": "Room1")" + black),
         "/objects/0/components/0/fields/NextLevel",
         "LoadExit loads the scene that \"NextLevel\" names, \"Attic\", which the content does not have (its "
         "scenes: AboutMenu, Menu, Room1, Salon)"},
        {"an empty scene to load", exit_door(R"("SaveLevel": "Room1", "NextLevel": "", "ThisLevel": "Room1")" + black),
         "/objects/0/components/0/fields/NextLevel",
         "and it is empty (the content's scenes: AboutMenu, Menu, Room1, Salon)"},
        {"a main-menu button to a scene the content lacks",
         R"({"id": "Quit", "collider": {"size": [1, 1]}, "button": {"call": "Btn_MainMenu", "arg": "Title",
            "target": "Game"}})",
         "/objects/0/button/arg", "\"Title\", which the content does not have"},
        {"the about scene missing",
         R"({"id": "Menu", "components": [{"type": "UiManager", "fields": {"_BlackAnim": "Black",
            "StartLevel": "Room1", "ButtonSound": "Snd"}}]})",
         "/objects/0/components/0",
         "UiManager loads the scene \"AboutMenu\" for its about button, which the content does not have (its "
         "scenes: Menu, Room1, Salon)",
         {"Room1", "Salon", "Menu"}},
        // Animator states.
        {"a played state the animator lacks",
         exit_door(door_fields + R"(, "_BlackOffAnim": "Dim")") +
             R"(, {"id": "Dim", "animator": {"initial": "On", "states": {"On": {}, "Fade": {}}}})",
         "/objects/0/components/0/fields/_BlackOffAnim",
         "LoadExit plays \"Off\" on the animator of \"Dim\", which does not define it (it has On, Fade)"},
        {"states played on an object without an animator",
         R"({"id": "Twin", "components": [{"type": "Player", "fields": {"StepSound1": "Step1",
            "StepSound2": "Step2"}}]})",
         "/objects/0/components/0", "on its own object's animator, but the object has none"},
        // Stage values.
        {"a pickup storing a stage not its item's",
         R"({"id": "Cup", "tag": "Key", "collider": {"size": [1, 1]}, "components": [{"type": "SendKey",
            "fields": {"Number": 1, "SaveKeyNumber": 15, "HaveSave": true, "KeySound": "Snd"}}]})",
         "/objects/0/components/0/fields/SaveKeyNumber", "taking item 1 (slot 1) must store 10"},
        {"a pickup left at stage 0 that stores it",
         R"({"id": "Cup", "tag": "Key", "collider": {"size": [1, 1]}, "components": [{"type": "SendKey",
            "fields": {"Number": 2, "HaveSave": true, "KeySound": "Snd"}}]})",
         "/objects/0/components/0/fields/SaveKeyNumber", "\"SaveKeyNumber\" is 0, but taking item 2"},
        {"a use target storing its item's own stage",
         R"({"id": "Lock", "tag": "UseKey", "collider": {"size": [1, 1]}, "components": [{"type": "UseKey",
            "fields": {"Number": 2, "SaveKeyNumber": 20, "HaveSave": true, "EnableObject": "Snd"}}]})",
         "/objects/0/components/0/fields/SaveKeyNumber", "using item 2 (slot 2) must store a stage from 21 to 29"},
        {"a use target storing below its item's stage",
         R"({"id": "Lock", "tag": "UseKey", "collider": {"size": [1, 1]}, "components": [{"type": "UseKey",
            "fields": {"Number": 2, "SaveKeyNumber": 12, "HaveSave": true, "EnableObject": "Snd"}}]})",
         "/objects/0/components/0/fields/SaveKeyNumber", "using item 2 (slot 2) must store a stage from 21 to 29"},
        {"a pickup of the main line storing the stage of another item",
         R"({"id": "Cup", "tag": "Key2", "collider": {"size": [1, 1]}, "components": [{"type": "SendKey2",
            "fields": {"Number": 1, "SaveKeyNumber": 20, "HaveSave": true, "KeySound": "Snd"}}]})",
         "/objects/0/components/0/fields/SaveKeyNumber", "taking item 1 (slot 1) must store 10"},
    };
    for (const BadContent& bad : cases) {
        SCOPED_TRACE(bad.what);
        Checked c = check({{"Room1", room(bad.objects)}}, bad.scenes);
        ASSERT_EQ(c.load_error, "");
        ASSERT_EQ(c.report.problems.size(), 1u) << listed(c.report.problems);
        const LoadError& p = c.report.problems.front();
        EXPECT_EQ(p.file, "scenes/Room1.json");
        EXPECT_EQ(p.path, bad.path);
        EXPECT_NE(p.message.find(bad.message), std::string::npos) << p.message;
    }
}

struct Mistake {
    std::string path;
    std::string object;
    std::string message; // a part of the text
};

struct Problem {
    std::string path;
    std::string message; // a part of the text
};

struct LoadCase {
    const char* what;
    std::string objects;              // placed before the room's own
    std::vector<Mistake> load_errors; // the objects' parts first, then the components' fields and the buttons
    std::vector<Problem> problems;    // of the deeper check
};

// A loading mistake hides neither the others nor the deeper checks of the objects that did load; and a check
// of what a mistake left at its default or out does not report it a second time.
TEST(ContentCheck, LoadErrorsHideNoOtherChecks)
{
    const std::string door_fields = R"("SaveLevel": "Room1", "NextLevel": "Salon", "ThisLevel": "Room1")";
    auto cup = [](const std::string& fields) {
        return R"({"id": "Cup", "tag": "Key", "collider": {"size": [1, 1]}, "components": [{"type": "SendKey",
            "fields": {)" +
               fields + "}}]}";
    };
    const std::vector<LoadCase> cases = {
        {"two bad objects in one scene",
         cup(R"("Number": "two", "SaveKeyNumber": 20, "HaveSave": true, "KeySound": "Snd")") +
             R"(, {"id": "Vase", "scale": "big"})",
         {{"/objects/1/scale", "Vase", "found \"big\""},
          {"/objects/0/components/0/fields/Number", "Cup", "expected an integer, found \"two\""}},
         {}},
        {"a bad field in one object and a fault of another",
         cup(R"("Number": 1, "SaveKeyNumber": 10, "HaveSave": true, "KeySound": 5)") + ", " + exit_door(door_fields),
         {{"/objects/0/components/0/fields/KeySound", "Cup", "expected an object id or null, found 5"}},
         {{"/objects/1/components/0/fields/_BlackOffAnim", "LoadExit needs \"_BlackOffAnim\", which is not set"}}},
        {"a field naming an object whose animator did not read",
         exit_door(door_fields + R"(, "_BlackOffAnim": "Dim")") +
             R"(, {"id": "Dim", "animator": {"initial": "Gone", "states": {"On": {}}}})",
         {{"/objects/1/animator/initial", "Dim", "Gone"}},
         {}},
        {"a component of an unknown type, on an object whose tag wants a component",
         R"({"id": "Hatch", "tag": "UseKeyG", "collider": {"size": [1, 1]}, "components": [{"type": "UseKeyLL"},
            {"type": "SendCm", "fields": {"TextNumber": 2}}]})",
         {{"/objects/0/components/0/type", "Hatch", "unknown component type \"UseKeyLL\""}},
         {{"/objects/0/components/1", "SendCm finds the scene's first GetCm at start"}}},
        {"an object that cannot be read",
         "7, " + exit_door(door_fields),
         {{"/objects/0", "", "expected an object (scene object), found 7"}},
         {{"/objects/1/components/0/fields/_BlackOffAnim", "LoadExit needs \"_BlackOffAnim\", which is not set"}}},
        {"an inventory bar whose lists did not read",
         R"({"id": "Bar0", "components": [{"type": "GetKey", "fields": {"Key": "Slot0"}}]}, )" +
             cup(R"("Number": 2, "SaveKeyNumber": 20, "HaveSave": true, "KeySound": "Snd")"),
         {{"/objects/0/components/0/fields/Key", "Bar0", "expected an array of object ids"}},
         {}},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.what);
        Checked got = check({{"Room1", room(c.objects)}});
        ASSERT_EQ(got.load_errors.size(), c.load_errors.size()) << got.load_error;
        for (std::size_t i = 0; i < c.load_errors.size(); ++i) {
            const LoadError& e = got.load_errors[i];
            EXPECT_EQ(e.file, "scenes/Room1.json");
            EXPECT_EQ(e.path, c.load_errors[i].path) << got.load_error;
            EXPECT_EQ(e.object, c.load_errors[i].object) << got.load_error;
            EXPECT_NE(e.message.find(c.load_errors[i].message), std::string::npos) << got.load_error;
        }
        ASSERT_EQ(got.report.problems.size(), c.problems.size()) << listed(got.report.problems);
        for (std::size_t i = 0; i < c.problems.size(); ++i) {
            EXPECT_EQ(got.report.problems[i].path, c.problems[i].path) << listed(got.report.problems);
            EXPECT_NE(got.report.problems[i].message.find(c.problems[i].message), std::string::npos)
                << listed(got.report.problems);
        }
    }

    // A scene that cannot be walked stops at that mistake: nothing of it is checked.
    Checked syntax = check({{"Room1", R"({"name": "Room1", "objects": [{"id": "a", "tag": 1},]})"}});
    ASSERT_EQ(syntax.load_errors.size(), 1u) << syntax.load_error;
    EXPECT_EQ(syntax.load_errors[0].path, "");
    EXPECT_TRUE(syntax.report.problems.empty()) << listed(syntax.report.problems);
}

// What the game plays without harm but that looks unintended is a warning: the check still passes.
// A hidden pickup of item `n`, to follow a case's lock so that its item is given.
std::string gift(int n)
{
    return R"(, {"id": "Gift", "active": false, "components": [{"type": "SendKey2", "fields": {"Number": )" +
           std::to_string(n) + R"(, "SaveKeyNumber": )" + std::to_string(n * 10) +
           R"(, "HaveSave": true, "KeySound": "Snd"}}]})";
}

TEST(ContentCheck, LeewayTheGameAllowsIsOnlyWarnedOf)
{
    const std::string black = R"(, "_BlackOffAnim": "Black")";
    const std::vector<BadContent> cases = {
        {"a ThisLevel no restoration knows",
         exit_door(R"("SaveLevel": "Room1", "NextLevel": "Salon", "ThisLevel": "Kitchen")" + black),
         "/objects/0/components/0/fields/ThisLevel", "\"Kitchen\", which no scene's restoration knows"},
        {"an empty ThisLevel", exit_door(R"("SaveLevel": "Room1", "NextLevel": "Salon", "ThisLevel": "")" + black),
         "/objects/0/components/0/fields/ThisLevel", "\"\", which no scene's restoration knows"},
        {"a use target storing the next item's stage",
         R"({"id": "Lock", "tag": "UseKey2", "collider": {"size": [1, 1]}, "components": [{"type": "UseKey2",
            "fields": {"Number": 2, "SaveKeyNumber": 30, "SaveLevel": "Room1", "NextLevel": "Salon",
            "ThisLevel": "Room1", "_BlackAnim": "Black"}}]})" +
             gift(2),
         "/objects/0/components/0/fields/SaveKeyNumber",
         "is 30, past the stages of item 2 used (21 to 29), at those of the next items; every scene still takes"},
        {"a use target storing a stage far past its item's",
         R"({"id": "Lock", "tag": "UseKey", "collider": {"size": [1, 1]}, "components": [{"type": "UseKey",
            "fields": {"Number": 1, "SaveKeyNumber": 40, "HaveSave": true, "EnableObject": "Snd"}}]})" +
             gift(1),
         "/objects/0/components/0/fields/SaveKeyNumber", "is 40, past the stages of item 1 used (11 to 19)"},
        {"the learning pickup storing a stage no scene reads",
         R"({"id": "Pin", "tag": "KeyLearn", "collider": {"size": [1, 1]}, "components": [{"type": "SendKey2Learn",
            "fields": {"Number": 2, "SaveKeyNumber": 44, "HaveSave": true, "KeySound": "Snd"}}]})",
         "/objects/0/components/0/fields/SaveKeyNumber",
         "is 44, not 20, the stage of item 2 in the bar; harmless, as no scene reads \"KeySaveLearn\""},
        {"the learning pickup of slot 1 storing the stage of item 2",
         R"({"id": "Pin", "tag": "KeyLearn", "collider": {"size": [1, 1]}, "components": [{"type": "SendKey2Learn",
            "fields": {"Number": 1, "SaveKeyNumber": 20, "HaveSave": true, "KeySound": "Snd"}}]})",
         "/objects/0/components/0/fields/SaveKeyNumber", "is 20, not 10, the stage of item 1 in the bar; harmless"},
        {"the learning use target storing its item's own stage",
         R"({"id": "Desk", "tag": "UseKeyLearn", "collider": {"size": [1, 1]}, "components": [{"type": "UseKeyLearn",
            "fields": {"Number": 1, "SaveKeyNumber": 10, "KeySound": "Snd", "SaveLevelL": "Room1",
            "NextLevelL": "Salon", "ThisLevelL": "Room1", "_BlackAnim": "Black", "Tik": "Snd", "TikSound": "Snd"}}]})" +
             gift(1),
         "/objects/0/components/0/fields/SaveKeyNumber", "is 10, not a stage of item 1 used (11 to 19); harmless"},
        // Tags are compared exactly.
        {"a known tag in another case", R"({"id": "Cup", "tag": "item", "collider": {"size": [1, 1]}})",
         "/objects/0/tag",
         "\"Cup\" is tagged \"item\", which the game never matches: tags are compared exactly; "
         "did you mean \"Item\"?"},
        {"a lock whose item no pickup gives",
         R"({"id": "Closet", "tag": "UseKey", "collider": {"size": [1, 1]}, "components": [{"type": "UseKey",
            "fields": {"Number": 0, "SaveKeyNumber": 5, "HaveSave": true, "EnableObject": "Snd"}}]})",
         "/objects/0/components/0", "\"Closet\"'s UseKey expects item 0, which no pickup in any scene gives"},
        {"a door without a collider",
         R"({"id": "Door", "components": [{"type": "LoadScene", "fields": {"SaveLevel": "Room1",
            "NextLevel": "Salon", "ThisLevel": "Room1", "_SeeDoorAnim": "Hero", "_BlackOffAnim": "Black",
            "OpenDoorSound": "Snd"}}]})",
         "/objects/0", "\"Door\"'s LoadScene waits for a body to walk into it, but the object has no collider"},
        {"a tapped object under a higher collider",
         R"({"id": "Note", "collider": {"size": [1, 1]}, "button": {"call": "Btn_Continue", "target": "Game"}},
            {"id": "Veil", "collider": {"size": [3, 3], "order": 1}})",
         "/objects/0/collider", "\"Note\" is tapped, but the collider of \"Veil\" covers all of it"},
        // Touch targets: a fingertip is 0.85 world units.
        {"a small button", R"({"id": "Knob", "collider": {"size": [0.8, 2]}, "button": {"call": "Btn_Continue",
            "target": "Game"}})",
         "/objects/0/collider", "\"Knob\" is tapped, but its collider is 0.8 x 2 units, smaller than a fingertip"},
        {"a tapped child made small by its parent's scale",
         R"({"id": "Shelf", "scale": [0.5, 0.5, 1], "children": [{"id": "Jar", "collider": {"size": [1, 4]},
            "button": {"call": "Btn_Continue", "target": "Game"}}]})",
         "/objects/0/children/0/collider", "\"Jar\" is tapped, but its collider is 0.5 x 2 units"},
    };
    for (const BadContent& odd : cases) {
        SCOPED_TRACE(odd.what);
        Checked c = check({{"Room1", room(odd.objects)}}, odd.scenes);
        ASSERT_EQ(c.load_error, "");
        EXPECT_TRUE(c.report.problems.empty()) << listed(c.report.problems);
        ASSERT_EQ(c.report.warnings.size(), 1u) << listed(c.report.warnings);
        const LoadError& w = c.report.warnings.front();
        EXPECT_EQ(w.file, "scenes/Room1.json");
        EXPECT_EQ(w.path, odd.path);
        EXPECT_NE(w.message.find(odd.message), std::string::npos) << w.message;
    }
}

// The room itself changed: what a playable room needs and the player, at the room's own objects ("Camera"
// is /objects/0, "Game" /objects/1, "Pause" /objects/2, "Hero" /objects/3). No message: nothing is warned of.
TEST(ContentCheck, RoomEditsAreWarnedOf)
{
    struct Edit {
        const char* what;
        std::string from, to;
        std::string path;
        std::string message;
        std::string objects = ""; // placed before the room's own
    };
    const std::string door =
        R"({"id": "Door", "collider": {"size": [1, 2]}, "components": [{"type": "LoadScene", "fields": {"SaveLevel": "Room1",
            "NextLevel": "Salon", "ThisLevel": "Room1", "_SeeDoorAnim": "Hero", "_BlackOffAnim": "Black",
            "OpenDoorSound": "Snd"}}]})";
    const std::string hero = R"({"id": "Hero", "tag": "Player", "body": true,)";
    const std::string pause = R"({"id": "Pause", "active": false,)";
    const std::string manager = R"("PouseMenu": "Pause")";
    const std::vector<Edit> cases = {
        {"a player tagged otherwise", hero, R"({"id": "Hero", "tag": "Hero", "body": true,)", "/objects/3/tag",
         "the player \"Hero\" is tagged \"Hero\", not \"Player\""},
        {"a player without a body", hero, R"({"id": "Hero", "tag": "Player",)", "/objects/3",
         "the player \"Hero\" has no body"},
        {"a room without a camera", R"({"id": "Camera", "camera": {"half_height": 5}},)", R"({"id": "Camera"},)",
         "/objects", "a playable room (it has a Player) without a camera"},
        {"a pause menu shown while the scene starts in a cutscene", pause + "|" + manager,
         R"({"id": "Pause",|"PouseMenu": "Pause", "CurrentState": "InCutScene")",
         "/objects/1/components/0/fields/PouseMenu",
         "the pause menu \"Pause\" of \"Game\" is shown at the start of the scene"},
        {"a scene that starts paused", manager, R"("PouseMenu": "Pause", "CurrentState": "PouseGame")",
         "/objects/1/components/0/fields/PouseMenu", "the pause menu \"Pause\" of \"Game\" is shown"},
        {"a pause menu shown under a manager inactive at start", pause + "|" + R"({"id": "Game", )",
         R"({"id": "Pause",|{"id": "Game", "active": false, )", "/objects/1/components/0/fields/PouseMenu",
         "the pause menu \"Pause\" of \"Game\" is shown"},
        {"a solid door with a solid player", R"("collider": {"size": [1, 2], "trigger": true},)",
         R"("collider": {"size": [1, 2]},)", "/objects/0/collider",
         "\"Door\"'s LoadScene waits for the player to walk into it, but its collider is solid", door},
        {"a solid door with a player whose collider is a trigger", "", "", "", "", door},
        // The manager hides it at start while the game runs.
        {"a pause menu shown in the data of a running scene", pause, R"({"id": "Pause",)", "", ""},
    };
    for (const Edit& e : cases) {
        SCOPED_TRACE(e.what);
        std::string scene = room(e.objects);
        // Several edits are separated by "|".
        std::string from = e.from, to = e.to;
        while (!from.empty()) {
            auto fcut = from.find('|'), tcut = to.find('|');
            std::string f = from.substr(0, fcut), t = to.substr(0, tcut);
            auto at = scene.find(f);
            ASSERT_NE(at, std::string::npos) << f;
            scene.replace(at, f.size(), t);
            from = fcut == std::string::npos ? "" : from.substr(fcut + 1);
            to = tcut == std::string::npos ? "" : to.substr(tcut + 1);
        }
        Checked c = check({{"Room1", scene}});
        ASSERT_EQ(c.load_error, "");
        if (e.message.empty()) {
            EXPECT_TRUE(c.report.warnings.empty()) << listed(c.report.warnings);
            continue;
        }
        ASSERT_EQ(c.report.warnings.size(), 1u) << listed(c.report.warnings);
        const LoadError& w = c.report.warnings.front();
        EXPECT_EQ(w.file, "scenes/Room1.json");
        EXPECT_EQ(w.path, e.path);
        EXPECT_NE(w.message.find(e.message), std::string::npos) << w.message;
    }
}

TEST(ContentCheck, WhatIsAllowedIsNotReported)
{
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"a complete door and its lit fader",
         exit_door(
             R"("SaveLevel": "Salon", "NextLevel": "Room1", "ThisLevel": "CardReader", "_BlackOffAnim": "Black")")},
        {"a pickup that stores nothing, at stage 0",
         R"({"id": "Cup", "tag": "Key", "collider": {"size": [1, 1]}, "components": [{"type": "SendKey",
            "fields": {"Number": 2, "HaveSave": false, "KeySound": "Snd"}}]})"},
        {"a pickup and the use of its item",
         R"({"id": "Cup", "tag": "Key2", "collider": {"size": [1, 1]}, "components": [{"type": "SendKey2",
            "fields": {"Number": 2, "SaveKeyNumber": 20, "HaveSave": true, "KeySound": "Snd"}}]},
            {"id": "Lock", "tag": "UseKey", "collider": {"size": [1, 1]}, "components": [{"type": "UseKey",
            "fields": {"Number": 2, "SaveKeyNumber": 29, "HaveSave": true, "EnableObject": "Snd"}}]})"},
        {"a pickup tag on the component the dispatch takes for it",
         R"({"id": "Rope", "tag": "KeyL", "collider": {"size": [1, 1]}, "components": [{"type": "SendKey2",
            "fields": {"Number": 1, "SaveKeyNumber": 10, "HaveSave": true, "KeySound": "Snd"}}]})"},
        {"the item of slot 0, taken and used",
         R"({"id": "Pin", "tag": "KeyLearn", "collider": {"size": [1, 1]}, "components": [{"type": "SendKey2Learn",
            "fields": {"Number": 0, "SaveKeyNumber": 0, "HaveSave": true, "KeySound": "Snd"}}]},
            {"id": "Closet", "tag": "UseKey", "collider": {"size": [1, 1]}, "components": [{"type": "UseKey",
            "fields": {"Number": 0, "SaveKeyNumber": 5, "HaveSave": true, "EnableObject": "Snd"}}]})"},
        {"an \"Item\" that a tap cannot find", R"({"id": "Mark", "tag": "Item"})"},
        {"a tapped object under a cover that a component can hide",
         R"({"id": "Note", "collider": {"size": [1, 1]}, "button": {"call": "Btn_Continue", "target": "Game"}},
            {"id": "Veil", "collider": {"size": [3, 3], "order": 1}},
            {"id": "Game2", "components": [{"type": "GameManager", "fields": {"PouseMenu": "Veil"}}]})"},
        {"small colliders that are not tapped: an area walked into, a body, one without an action",
         R"({"id": "Mat", "collider": {"size": [0.2, 0.2], "trigger": true, "order": -1},
            "button": {"call": "Btn_Continue", "target": "Game"}},
            {"id": "Mouse", "body": true, "collider": {"size": [0.2, 0.2]},
            "button": {"call": "Btn_Continue", "target": "Game"}},
            {"id": "Speck", "collider": {"size": [0.2, 0.2]}})"},
    };
    for (const auto& [what, objects] : cases) {
        SCOPED_TRACE(what);
        Checked c = check({{"Room1", room(objects)}});
        ASSERT_EQ(c.load_error, "");
        EXPECT_TRUE(c.report.problems.empty()) << listed(c.report.problems);
        EXPECT_TRUE(c.report.warnings.empty()) << listed(c.report.warnings);
    }

    // A lock's item may come from a pickup in another scene.
    Checked rooms = check(
        {{"Room1", room(R"({"id": "Lock", "tag": "UseKey", "collider": {"size": [1, 1]},
        "components": [{"type": "UseKey", "fields": {"Number": 2, "SaveKeyNumber": 29, "HaveSave": true,
        "EnableObject": "Snd"}}]})")},
         {"Room0", room(gift(2).substr(2), "Room0", R"({"id": "Restore", "components": [{"type": "SaveRoom0"}]})")}});
    ASSERT_EQ(rooms.load_error, "");
    EXPECT_TRUE(rooms.report.problems.empty()) << listed(rooms.report.problems);
    EXPECT_TRUE(rooms.report.warnings.empty()) << listed(rooms.report.warnings);

    // Without a player nothing dispatches: a splash's trigger object is tagged "Item" for its timeline.
    Checked splash = check({{"Splash", R"({"name": "Splash", "objects": [
      {"id": "Mover", "tag": "Item", "body": true, "collider": {"size": [1, 1], "trigger": true}},
      {"id": "Logo", "collider": {"size": [4, 4], "trigger": true}, "components": [{"type": "Logo",
        "fields": {"NameLevel": "Menu"}}]}]})"}});
    ASSERT_EQ(splash.load_error, "");
    EXPECT_TRUE(splash.report.problems.empty()) << listed(splash.report.problems);
}

struct WarningCase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> scenes;
    std::vector<std::string> lines; // every warning, in order
};

/// Checks each case's scenes: no mistake, and exactly the warning lines given.
void expect_warning_lines(const std::vector<WarningCase>& cases)
{
    for (const WarningCase& k : cases) {
        SCOPED_TRACE(k.what);
        Checked c = check(k.scenes);
        EXPECT_TRUE(c.report.problems.empty()) << listed(c.report.problems);
        std::vector<std::string> lines;
        for (const LoadError& w : c.report.warnings)
            lines.push_back(w.text());
        EXPECT_EQ(lines, k.lines) << listed(c.report.warnings);
    }
}

// An object a component shows while it runs, under an inactive object that nothing shows.
TEST(ContentCheck, ShownObjectsUnderAHiddenParentAreWarnedOf)
{
    auto phone = [](const std::string& id, const std::string& rings, const std::string& children = "") {
        return R"({"id": ")" + id + R"(", "collider": {"size": [1, 1], "trigger": true}, "components": [
            {"type": "TellRingtone", "fields": {"TellRingSound": ")" +
               rings + R"("}}], "children": [)" + children + "]}";
    };
    const std::string hidden_box = R"({"id": "Box2", "active": false, "children": [{"id": "Ring", "active": false}]})";
    expect_warning_lines({
        {"a sound under a hidden box",
         {{"Room1", room(phone("Phone", "Ring") + "," + hidden_box)}},
         {"scenes/Room1.json: /objects/0/components/0/fields/TellRingSound: \"Ring\" never appears: \"Phone\"'s "
          "TellRingtone shows it (\"TellRingSound\"), but it is under \"Box2\", which is inactive from the start "
          "and which no component shows"}},
        {"a hidden box that another component shows",
         {{"Room1", room(phone("Phone", "Ring") + "," + hidden_box + "," + phone("Phone2", "Box2"))}},
         {}},
        {"a hidden object that is shown itself", {{"Room1", room(phone("Phone", "Snd"))}}, {}},
        {"under the component's own object",
         {{"Room1", room(phone("Phone", "Ring", R"({"id": "Ring", "active": false})"))}},
         {}},
    });
}

// Warnings of a room as a whole, each with its exact line.
TEST(ContentCheck, RoomWarningsGiveTheirExactLine)
{
    using Case = WarningCase;
    const std::string lock = R"({"id": "Closet", "tag": "UseKey", "collider": {"size": [1, 1]}, "components": [
        {"type": "UseKey", "fields": {"Number": 2, "SaveKeyNumber": 25, "HaveSave": true, "EnableObject": "Snd"}}]})";
    // A camera following the player, 8.89 units either side at 1280 x 720, and walls that stop the player's
    // collider (1 unit wide) 8.4 units from the middle.
    auto following = [](std::string scene) {
        const std::string camera = R"({"id": "Camera", "camera": {"half_height": 5}})";
        scene.replace(scene.find(camera), camera.size(),
                      R"({"id": "Camera", "camera": {"half_height": 5}, "components": [{"type": "Follow",
                        "fields": {"Target": "Hero", "Speed": 2}}]})");
        return scene;
    };
    const std::string wall_l = R"({"id": "WallL", "tag": "Wall", "position": [-9, 0], "collider": {"size": [0.2, 4]}})";
    const std::string wall_r = R"({"id": "WallR", "tag": "Wall", "position": [9, 0], "collider": {"size": [0.2, 4]}})";
    auto solid = [](std::string scene) {
        const std::string hero = R"("collider": {"size": [1, 2], "trigger": true},)";
        scene.replace(scene.find(hero), hero.size(), R"("collider": {"size": [1, 2]},)");
        return scene;
    };
    auto door_at = [](int x) {
        return R"({"id": "Door", "position": [)" + std::to_string(x) + R"(, 0], "collider": {"size": [1, 2],
            "trigger": true}, "components": [{"type": "LoadScene", "fields": {"SaveLevel": "Room1",
            "NextLevel": "Salon", "ThisLevel": "Room1", "_SeeDoorAnim": "Hero", "_BlackOffAnim": "Black",
            "OpenDoorSound": "Snd"}}]})";
    };
    auto arriving_at = [&](int x) {
        std::string r = kRestoreRoom1;
        r.replace(r.find(R"("Player": "Hero",)"), 17, R"("Player": "Hero", "XposSalon": )" + std::to_string(x) + ",");
        return r;
    };
    const std::string phone = R"({"id": "Phone", "position": [0, 5], "collider": {"size": [1, 1], "trigger": true},
        "components": [{"type": "TellRingtone", "fields": {"TellRingSound": "Snd"}}]})";
    auto backdrop = [](int width) {
        return R"({"id": "Back", "visual": {"size": [)" + std::to_string(width) + ", 10]}}";
    };
    const std::vector<Case> cases = {
        {"a camera showing past the art on both sides",
         {{"Room1", solid(following(room(backdrop(20) + "," + wall_l + "," + wall_r)))}},
         {"scenes/Room1.json: /objects/3/camera: the camera \"Camera\" shows x -17.29 to 17.29 following the "
          "player from wall to wall, past the art of the room (x -10 to 10) on both sides, where the screen shows "
          "nothing"}},
        {"a camera following the player past a side without a wall",
         {{"Room1", solid(following(room(backdrop(40) + "," + wall_r)))}},
         {"scenes/Room1.json: /objects/2/camera: the camera \"Camera\" shows x without end (no wall on the left) "
          "to 17.29 following the player from wall to wall, past the art of the room (x -20 to 20) on the left, "
          "where the screen shows nothing"}},
        {"a camera that stays put, wider than the art",
         {{"Room1", room(backdrop(16))}},
         {"scenes/Room1.json: /objects/1/camera: the camera \"Camera\" shows x -8.89 to 8.89 standing where it "
          "is, past the art of the room (x -8 to 8) on both sides, where the screen shows nothing"}},
        {"a camera within the art",
         {{"Room1", solid(following(room(backdrop(36) + "," + wall_l + "," + wall_r)))}},
         {}},
        // Walls stop only a body whose collider is solid: the engine pushes it out of them.
        {"a camera following a player that walks through the walls",
         {{"Room1", following(room(backdrop(36) + "," + wall_l + "," + wall_r))}},
         {"scenes/Room1.json: /objects/3/camera: the camera \"Camera\" shows x without end to without end "
          "following its target through the walls (only a body with a solid collider stops at a wall), past the "
          "art of the room (x -18 to 18) on both sides, where the screen shows nothing"}},
        {"a camera within a parallax layer that moves with it",
         {{"Room1",
           solid(following(room(R"({"id": "Far", "components": [{"type": "Parallax", "fields": {"Cam": "Camera",
            "ParallaxEffect": 1}}], "children": [)" +
                                backdrop(20) + "]}," + wall_l + "," + wall_r)))}},
         {}},
        // The player walks along x only, and walls stop it where its collider is solid.
        {"a door beyond the walls",
         {{"Room1", solid(room(door_at(12) + "," + wall_l + "," + wall_r))}},
         {"scenes/Room1.json: /objects/0/collider: \"Door\"'s LoadScene waits for the player to walk into it, but "
          "the player never gets there: its collider spans x 11.5 to 12.5, and the player, between the walls from "
          "its start and its arrival places, x -8.9 to 8.9"}},
        {"a door beyond the walls, reached from an arrival place",
         {{"Room1", solid(room(door_at(12) + "," + wall_l + "," + wall_r, "Room1", arriving_at(12)))}},
         {}},
        {"a door past a side without a wall", {{"Room1", solid(room(door_at(12) + "," + wall_l))}}, {}},
        {"a door beyond the walls of a player that walks through them",
         {{"Room1", room(door_at(12) + "," + wall_l + "," + wall_r)}},
         {}},
        {"a trigger above the player",
         {{"Room1", room(phone)}},
         {"scenes/Room1.json: /objects/0/collider: \"Phone\"'s TellRingtone waits for the player to walk into it, "
          "but the player never gets there: its collider spans y 4.5 to 5.5, and the player, who walks along x "
          "only, y -1 to 1"}},
        {"a trigger above the player, on an object an animation moves",
         {{"Room1", room(R"({"id": "Lift", "animator": {"initial": "Up", "states": {"Up": {"move": [0, 1]}}},
            "children": [)" +
                         phone + "]}")}},
         {}},
        {"a room without its restoration",
         {{"Room1", room("", "Room1", "")}},
         {"scenes/Room1.json: /objects: a playable room (it has a Player) without its restoration: nothing brings "
          "\"Room1\" into line with the saved progress or places the player on arrival (the scene's restoration is "
          "SaveRoom1)"}},
        {"a room of a name no restoration has",
         {{"Attic", room("", "Attic", "")}},
         {"scenes/Attic.json: /objects: a playable room (it has a Player) without its restoration: nothing brings "
          "\"Attic\" into line with the saved progress or places the player on arrival; no component type "
          "restores a scene of that name"}},
        {"another scene's restoration",
         {{"Room1", room("", "Room1", R"({"id": "Restore", "components": [{"type": "SaveRoom0"}]})")}},
         {"scenes/Room1.json: /objects/14/components/0: \"Restore\"'s SaveRoom0 is the restoration of the scene "
          "\"Room0\", not of this scene \"Room1\": it restores another room's objects and arrival places"}},
        {"a room's restoration beside another scene's",
         {{"Room1", room(R"({"id": "Old", "components": [{"type": "SaveRoom0"}]})")}},
         {"scenes/Room1.json: /objects/0/components/0: \"Old\"'s SaveRoom0 is the restoration of the scene "
          "\"Room0\", not of this scene \"Room1\": it restores another room's objects and arrival places"}},
        {"a scene without a player needs none", {{"Menu", R"({"name": "Menu", "objects": []})"}}, {}},
        {"a lock whose item no scene that loaded gives",
         {{"Room1", room(lock)}},
         {"scenes/Room1.json: /objects/0/components/0: \"Closet\"'s UseKey expects item 2, which no pickup in any "
          "scene gives"}},
        // Its pickups are not known: the load error is what the check reports.
        {"a lock whose item a scene that did not load may give",
         {{"Room1", room(lock)}, {"Salon", R"({"name": "Salon", "objects": [{"id": "Cup", "colider": {}}]})"}},
         {}},
    };
    expect_warning_lines(cases);

    // A scene read past mistakes of its own may hold the pickup in what did not read.
    Registry registry;
    register_components(registry);
    SceneLoad locked = load_scene_bytes("scenes/Room1.json", room(lock), registry);
    SceneLoad other = load_scene_bytes("scenes/Salon.json", room("", "Salon", ""), registry);
    ASSERT_TRUE(locked.scene && other.scene);
    auto lock_warnings = [&](bool complete) {
        ContentReport r = check_content(
            {{"scenes/Room1.json", locked.scene.get()}, {"scenes/Salon.json", other.scene.get(), complete}}, kScenes,
            registry);
        return std::count_if(r.warnings.begin(), r.warnings.end(),
                             [](const LoadError& w) { return w.message.find("expects item 2") != std::string::npos; });
    };
    EXPECT_EQ(lock_warnings(true), 1);
    EXPECT_EQ(lock_warnings(false), 0);
}

TEST(ContentCheck, ListsTheTypesNoSceneUses)
{
    Checked one = check({{"Room1", room("")}});
    ASSERT_EQ(one.load_error, "");
    const auto& unused = one.report.unused_types;
    auto has = [&](const std::string& t) { return std::find(unused.begin(), unused.end(), t) != unused.end(); };
    EXPECT_TRUE(has("SaveSalon"));
    EXPECT_TRUE(has("LoadExit"));
    EXPECT_FALSE(has("Player"));
    EXPECT_FALSE(has("GetKey"));

    // A type used in any scene of the content counts as used.
    const std::string door =
        exit_door(R"("SaveLevel": "Room1", "NextLevel": "Salon", "ThisLevel": "Room1", "_BlackOffAnim": "Black")");
    Checked two = check({{"Room1", room("")}, {"Salon", room(door, "Salon")}});
    ASSERT_EQ(two.load_error, "");
    EXPECT_TRUE(two.report.problems.empty()) << listed(two.report.problems);
    const auto& fewer = two.report.unused_types;
    EXPECT_EQ(std::find(fewer.begin(), fewer.end(), "LoadExit"), fewer.end());
    EXPECT_EQ(fewer.size() + 1, unused.size());
}

// The annotations in the components' descriptions are what the check relies on: each role on a field of
// the kind it reads, and each declared play on an animator the data sets.
TEST(ContentCheck, DescriptionsDeclareRolesOnFieldsTheyFit)
{
    Registry registry;
    register_components(registry);
    std::set<std::string_view> restored; // one restoration to a scene
    for (const TypeInfo* t : registry.types()) {
        SCOPED_TRACE(t->name);
        if (const RestoresScene* r = t->note<RestoresScene>()) {
            EXPECT_TRUE(restored.insert(r->scene).second) << r->scene;
        }
        // What the check takes for a trigger waiting for the player is what the fixture or door follows.
        if (dynamic_cast<const PlayerRange*>(Registry::instantiate(*t).get())) {
            ASSERT_NE(t->note<WatchesTag>(), nullptr);
            EXPECT_EQ(t->note<WatchesTag>()->tag, tags::Player);
        }
        bool has_slot = false;
        bool has_stage = false;
        for (const FieldInfo& f : t->fields) {
            SCOPED_TRACE(f.name);
            const FieldRole* noted = f.note<FieldRole>();
            const FieldRole role = noted ? *noted : FieldRole::Plain;
            if (f.note<ShownInRun>()) {
                EXPECT_TRUE(f.kind == FieldKind::ObjectRef || f.kind == FieldKind::ObjectList);
            }
            if (f.note<ArrivalFrom>()) {
                EXPECT_EQ(f.kind, FieldKind::Float);
                EXPECT_TRUE(f.settable);
            }
            switch (role) {
            case FieldRole::Plain:
                break;
            case FieldRole::Optional:
                EXPECT_TRUE(f.kind == FieldKind::ObjectRef || f.kind == FieldKind::AnimatorRef ||
                            f.kind == FieldKind::TextRef || f.kind == FieldKind::ObjectList ||
                            f.kind == FieldKind::AnimatorList || f.kind == FieldKind::TextRefList);
                break;
            case FieldRole::SlotNumber:
                has_slot = true;
                EXPECT_EQ(f.kind, FieldKind::Int);
                break;
            case FieldRole::StageValue:
            case FieldRole::UsedStageValue:
                has_stage = true;
                EXPECT_EQ(f.kind, FieldKind::Int);
                break;
            case FieldRole::SceneName:
            case FieldRole::SaveLevel:
            case FieldRole::ThisLevel:
                EXPECT_EQ(f.kind, FieldKind::Text);
                break;
            }
            if (role != FieldRole::Plain) {
                EXPECT_TRUE(f.settable);
            }
        }
        // A stage belongs to the item of the component's slot.
        if (has_stage) {
            EXPECT_TRUE(has_slot);
        }
        for (const PlayedStates& p : t->plays) {
            SCOPED_TRACE(p.field);
            EXPECT_FALSE(p.states.empty());
            if (p.field.empty())
                continue;
            const FieldInfo* f = t->find_field(p.field);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->kind, FieldKind::AnimatorRef);
            EXPECT_TRUE(f->settable);
        }
    }
}

} // namespace
} // namespace ts
