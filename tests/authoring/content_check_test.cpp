// The static content check on small scenes built in memory: one mistake per case, found with its file, JSON
// path and what is wrong, while a complete small room passes.

#include "content_check_fixture.hpp"

namespace ts {
namespace {

using namespace content_check_test;

TEST(ContentCheck, CompleteRoomPasses)
{
    Checked c = check({{"Room1", room("")}});
    ASSERT_EQ(c.load_error, "");
    EXPECT_TRUE(c.report.problems.empty()) << listed(c.report.problems);
}

TEST(ContentCheck, EachMistakeIsFoundWithItsPath)
{
    const std::string door_fields = R"("SaveLevel": "Room1", "NextLevel": "Salon", "ThisLevel": "Room1")";
    const std::string black = R"(, "_BlackOffAnim": "Black")";
    const std::vector<BadContent> cases = {
        // References a component needs.
        {"an unset reference", exit_door(door_fields), "/objects/0/components/0/fields/_BlackOffAnim",
         "\"Door\": LoadExit needs \"_BlackOffAnim\", which is not set"},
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
        {"a scene to load misspelt",
         exit_door(R"("SaveLevel": "Room1", "NextLevel": "Saloon", "ThisLevel": "Room1")" + black),
         "/objects/0/components/0/fields/NextLevel",
         "\"Door\": LoadExit loads the scene that \"NextLevel\" names, \"Saloon\", which the content does not "
         "have (its scenes: AboutMenu, Menu, Room1, Salon); did you mean \"Salon\"?"},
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

TEST(ContentCheck, WhatIsAllowedIsNotReported)
{
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"a complete door and its lit fader",
         exit_door(
             R"("SaveLevel": "Room1", "NextLevel": "Room1", "ThisLevel": "CardReader", "_BlackOffAnim": "Black")")},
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
