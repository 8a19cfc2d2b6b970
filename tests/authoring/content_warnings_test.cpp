// The content check's warnings on small scenes built in memory: what the game plays without harm but that
// looks unintended is warned of, with its file, JSON path and object, while the check still passes.

#include "content_check_fixture.hpp"

namespace ts {
namespace {

using namespace content_check_test;

// Each case writes one odd object into an otherwise sound room and must draw exactly one warning
// and no problem. The objects of a case go before the room's own, so the object under test is
// /objects/0 and the paths stay valid if the room grows at its end.
TEST(ContentCheck, LeewayTheGameAllowsIsOnlyWarnedOf)
{
    // Begins with a comma because it is appended to the field list handed to exit_door. With the
    // black screen's field filled in, the ThisLevel under test stays the one odd thing about the
    // door.
    const std::string black = R"(, "_BlackOffAnim": "Black")";
    // The stages of an item follow its number: item 1 has 10 in the bar and 11 to 19 used, item 2
    // has 20 and 21 to 29. So 30 on a lock of item 2 is one past its last stage, and 40 on a lock
    // of item 1 is far past. gift(n) brings its own leading comma and stands after the lock, which
    // keeps the lock at index 0; without it the lock would also be warned of as expecting an item
    // that no pickup gives. The Jar's collider of 1 x 4 under a scale of 0.5 measures 0.5 x 2.
    const std::vector<BadContent> cases = {
        {"a ThisLevel no restoration knows",
         exit_door(R"("SaveLevel": "Room1", "NextLevel": "Salon", "ThisLevel": "Kitchen")" + black),
         "/objects/0/components/0/fields/ThisLevel", "\"Kitchen\", which no scene's restoration knows"},
        {"a ThisLevel misspelt",
         exit_door(R"("SaveLevel": "Room1", "NextLevel": "Salon", "ThisLevel": "Rom1")" + black),
         "/objects/0/components/0/fields/ThisLevel", "SalonTell, Balcon, Room2); did you mean \"Room1\"?"},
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
    // The cases share this one test body, so a failing ASSERT ends the whole test and the cases
    // after it do not run, while a failing EXPECT lets the loop go on.
    for (const BadContent& odd : cases) {
        // Puts the case's description into the failure output; without it a failure would show the
        // same source line for all the cases.
        SCOPED_TRACE(odd.what);
        // The second argument is the case's own list of scene names, so a case can be checked
        // against another list than its neighbours.
        Checked c = check({{"Room1", room(odd.objects)}}, odd.scenes);
        // A room that did not load has no meaningful report, so this comes before the report is
        // read.
        ASSERT_EQ(c.load_error, "");
        // A warning must not turn into a problem: the game copes with these scenes, and the check
        // has to go on passing them.
        EXPECT_TRUE(c.report.problems.empty()) << listed(c.report.problems);
        // The exact count does two jobs: it catches a second, unintended warning about the same
        // object, and it guards front() below, which is undefined on an empty vector.
        ASSERT_EQ(c.report.warnings.size(), 1u) << listed(c.report.warnings);
        const LoadError& w = c.report.warnings.front();
        EXPECT_EQ(w.file, "scenes/Room1.json");
        EXPECT_EQ(w.path, odd.path);
        // The file and the path are compared whole but the message as a substring, so a case
        // quotes just the telling part of the sentence, such as the number range or the suggested
        // name.
        EXPECT_NE(w.message.find(odd.message), std::string::npos) << w.message;
    }
}

// The room itself changed: what a playable room needs and the player, at the room's own objects ("Camera"
// is /objects/0, "Game" /objects/1, "Pause" /objects/2, "Hero" /objects/3). No message: nothing is warned of.
TEST(ContentCheck, RoomEditsAreWarnedOf)
{
    // One change to the room's text and the warning it must draw. An empty path and message mean
    // that no warning at all is expected, and an empty from means that the text is left as it is.
    struct Edit {
        const char* what;
        std::string from, to;
        std::string path;
        std::string message;
        // Objects placed here shift the indexes of the room's own. The solid door is therefore
        // found at /objects/0, while the cases without extra objects use the room's own numbering.
        std::string objects = ""; // placed before the room's own
    };
    // The door's collider is solid, as it has no "trigger". That also keeps it out of the way of
    // the edit that makes the player solid: that edit looks for a collider text with "trigger":
    // true, so it passes over the door in front and finds the player's.
    const std::string door =
        R"({"id": "Door", "collider": {"size": [1, 2]}, "components": [{"type": "LoadScene", "fields": {"SaveLevel": "Room1",
            "NextLevel": "Salon", "ThisLevel": "Room1", "_SeeDoorAnim": "Hero", "_BlackOffAnim": "Black",
            "OpenDoorSound": "Snd"}}]})";
    // These three texts must match the room's JSON character for character, because the edits look
    // them up as plain text. The trailing comma belongs to the match, so a field can be dropped
    // and the JSON stays well formed.
    const std::string hero = R"({"id": "Hero", "tag": "Player", "body": true,)";
    const std::string pause = R"({"id": "Pause", "active": false,)";
    const std::string manager = R"("PouseMenu": "Pause")";
    // The pause menu cases differ in who would hide the menu. A manager that starts in a cutscene
    // or is inactive leaves a menu shown in the data on screen, and one that starts paused shows a
    // menu the data hides; a running one hides it, so the last case expects nothing. The door
    // cases come as a pair: a solid door is warned of when the player's collider is solid too, and
    // not when the player's is a trigger.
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
        // A fresh room for each case, so the edits of one never reach the next.
        std::string scene = room(e.objects);
        // Several edits are separated by "|".
        std::string from = e.from, to = e.to;
        // Takes one pair of pieces off the front of both lists per turn. With pause|manager as
        // from, the first turn replaces the pause object's opening and the second the manager's
        // field; then no "|" is left, from becomes empty and the loop ends. An empty from skips
        // the loop, as in the case that only adds the door.
        while (!from.empty()) {
            auto fcut = from.find('|'), tcut = to.find('|');
            // When no "|" is left the cut is npos, and substr(0, npos) takes all of the rest, so
            // the last piece needs no branch of its own.
            std::string f = from.substr(0, fcut), t = to.substr(0, tcut);
            auto at = scene.find(f);
            // Stops when the room's text no longer holds the piece. Going on would call replace
            // with npos, which throws, and the message here names the text that was not found.
            ASSERT_NE(at, std::string::npos) << f;
            // Changes the first occurrence only, in the text as the earlier pieces left it, so a
            // piece must not rely on wording that one before it has already replaced.
            scene.replace(at, f.size(), t);
            from = fcut == std::string::npos ? "" : from.substr(fcut + 1);
            to = tcut == std::string::npos ? "" : to.substr(tcut + 1);
        }
        Checked c = check({{"Room1", scene}});
        ASSERT_EQ(c.load_error, "");
        // A case without a message asserts silence: not just the absence of one warning but an
        // empty list, so an edit that stirs up some unrelated warning fails too.
        if (e.message.empty()) {
            EXPECT_TRUE(c.report.warnings.empty()) << listed(c.report.warnings);
            continue;
        }
        // Must come before front(), which needs at least one element, and it holds the edit to a
        // single warning.
        ASSERT_EQ(c.report.warnings.size(), 1u) << listed(c.report.warnings);
        const LoadError& w = c.report.warnings.front();
        EXPECT_EQ(w.file, "scenes/Room1.json");
        EXPECT_EQ(w.path, e.path);
        EXPECT_NE(w.message.find(e.message), std::string::npos) << w.message;
    }
}

// An object a component shows while it runs, under an inactive object that nothing shows.
TEST(ContentCheck, ShownObjectsUnderAHiddenParentAreWarnedOf)
{
    // A trigger whose TellRingtone shows the object named by rings. The children text goes inside
    // the phone's own "children" array, which lets the last case put the shown object under the
    // component's own object.
    auto phone = [](const std::string& id, const std::string& rings, const std::string& children = "") {
        return R"({"id": ")" + id + R"(", "collider": {"size": [1, 1], "trigger": true}, "components": [
            {"type": "TellRingtone", "fields": {"TellRingSound": ")" +
               rings + R"("}}], "children": [)" + children + "]}";
    };
    // Both levels are inactive: showing Ring alone leaves it invisible, because Box2 above it is
    // still off.
    const std::string hidden_box = R"({"id": "Box2", "active": false, "children": [{"id": "Ring", "active": false}]})";
    // Here whole lines are compared, and an empty list means no warning. The first two cases hold
    // the same phone and box; adding Phone2, which shows Box2, is enough to silence the warning,
    // as Ring can then appear. In the last case Ring's parent is the phone itself, which is
    // active.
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
    // The stage 25 lies within 21 to 29, the used stages of item 2, so the missing pickup is the
    // one thing to warn of. The lock serves both the table and the check on partly read scenes at
    // the end.
    const std::string lock = R"({"id": "Closet", "tag": "UseKey", "collider": {"size": [1, 1]}, "components": [
        {"type": "UseKey", "fields": {"Number": 2, "SaveKeyNumber": 25, "HaveSave": true, "EnableObject": "Snd"}}]})";
    // A camera following the player, 8.89 units either side at 1280 x 720, and walls that stop the player's
    // collider (1 unit wide) 8.4 units from the middle.
    auto following = [](std::string scene) {
        // The half width comes from 5 x 1280 / 720 = 8.89. The right wall's inner face is at 9 -
        // 0.1 = 8.9, the player's half width of 0.5 stops its middle at 8.4, and the camera then
        // shows up to 8.4 + 8.89 = 17.29.
        const std::string camera = R"({"id": "Camera", "camera": {"half_height": 5}})";
        // If the room's camera were written differently, find would return npos and replace would
        // throw, so the test would fail instead of checking a room whose camera stands still.
        scene.replace(scene.find(camera), camera.size(),
                      R"({"id": "Camera", "camera": {"half_height": 5}, "components": [{"type": "Follow",
                        "fields": {"Target": "Hero", "Speed": 2}}]})");
        return scene;
    };
    // Each wall is 0.2 wide around its position, so the left one spans -9.1 to -8.9 and the right
    // one 8.9 to 9.1; these are the figures the expected lines quote.
    const std::string wall_l = R"({"id": "WallL", "tag": "Wall", "position": [-9, 0], "collider": {"size": [0.2, 4]}})";
    const std::string wall_r = R"({"id": "WallR", "tag": "Wall", "position": [9, 0], "collider": {"size": [0.2, 4]}})";
    // Makes the player's collider solid by dropping its trigger. The text searched for stands on
    // one line, whereas door_at breaks the line before "trigger". Joining that line would make
    // find hit the door, which comes first, and leave the player a trigger.
    auto solid = [](std::string scene) {
        const std::string hero = R"("collider": {"size": [1, 2], "trigger": true},)";
        scene.replace(scene.find(hero), hero.size(), R"("collider": {"size": [1, 2]},)");
        return scene;
    };
    // The collider is 1 wide, so a door at 12 spans 11.5 to 12.5, wholly beyond the right wall.
    auto door_at = [](int x) {
        return R"({"id": "Door", "position": [)" + std::to_string(x) + R"(, 0], "collider": {"size": [1, 2],
            "trigger": true}, "components": [{"type": "LoadScene", "fields": {"SaveLevel": "Room1",
            "NextLevel": "Salon", "ThisLevel": "Room1", "_SeeDoorAnim": "Hero", "_BlackOffAnim": "Black",
            "OpenDoorSound": "Snd"}}]})";
    };
    // Adds an arrival place to the room's restoration. The 17 is the length of the text "Player":
    // "Hero", with its quotes and comma; it is put back with the new field after it, so the two
    // must change together.
    auto arriving_at = [&](int x) {
        std::string r = kRestoreRoom1;
        r.replace(r.find(R"("Player": "Hero",)"), 17, R"("Player": "Hero", "XposSalon": )" + std::to_string(x) + ",");
        return r;
    };
    // One unit high around y 5, the phone spans 4.5 to 5.5, above the player's -1 to 1. At x 0 it
    // is within reach sideways, so height is the one reason it is never met.
    const std::string phone = R"({"id": "Phone", "position": [0, 5], "collider": {"size": [1, 1], "trigger": true},
        "components": [{"type": "TellRingtone", "fields": {"TellRingSound": "Snd"}}]})";
    // Centred on 0, a width of 20 gives art from -10 to 10. The height of 10 is twice the camera's
    // half height, so the art fills the view from top to bottom.
    auto backdrop = [](int width) {
        return R"({"id": "Back", "visual": {"size": [)" + std::to_string(width) + ", 10]}}";
    };
    // The indexes follow from what is placed before the room's own objects: a backdrop and two
    // walls push the camera from 0 to 3, and a door and two walls push the restoration from 14 to
    // 17. Width decides the camera cases: 36 reaches 18 and covers 17.29, 20 reaches 10 and does
    // not, and 16 reaches 8, short of the 8.89 that a standing camera shows.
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
        // ... but an arrival there leaves the player outside the walls.
        {"a door beyond the walls, reached from an arrival place",
         {{"Room1", solid(room(door_at(12) + "," + wall_l + "," + wall_r, "Room1", arriving_at(12)))}},
         {"scenes/Room1.json: /objects/17/components/0/fields/XposSalon: \"Restore\"'s SaveRoom1 places the player "
          "at x 12 on arrival from Salon (\"XposSalon\"), beyond the wall \"WallR\" (x 8.9 to 9.1): the player "
          "stands outside the room's walls and can never walk in"}},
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
        // A room of a name no type restores needs one only for the pickups and locks it holds.
        {"a room of a name no restoration has, with nothing to restore", {{"Attic", room("", "Attic", "")}}, {}},
        {"a room of a name no restoration has",
         {{"Attic", room(gift(1).substr(2), "Attic", "")}},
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
    // The component types must be registered before the scenes are loaded, as the loader looks up
    // in this registry the types the JSON names.
    register_components(registry);
    SceneLoad locked = load_scene_bytes("scenes/Room1.json", room(lock), registry);
    // The Salon really has no pickup. What changes between the two calls below is only whether the
    // check is told that the scene was read in full.
    SceneLoad other = load_scene_bytes("scenes/Salon.json", room("", "Salon", ""), registry);
    // Both scenes are dereferenced or passed on as pointers below, so a failed load has to end the
    // test here.
    ASSERT_TRUE(locked.scene && other.scene);
    // Runs the check on the same two scenes with the Salon marked as complete or not. The check
    // gets plain pointers, while locked and other keep the scenes alive for both calls.
    auto lock_warnings = [&](bool complete) {
        ContentReport r = check_content(
            {{"scenes/Room1.json", locked.scene.get()}, {"scenes/Salon.json", other.scene.get(), complete}}, kScenes,
            registry);
        // Counts by message because these rooms may draw other warnings too, such as the one for
        // the Salon's missing restoration, which say nothing about the lock.
        return std::count_if(r.warnings.begin(), r.warnings.end(),
                             [](const LoadError& w) { return w.message.find("expects item 2") != std::string::npos; });
    };
    // Read in full, the Salon is known to hold no pickup of item 2, so the lock is warned of.
    // Marked as incomplete, it might have held one, and the check keeps quiet rather than guess.
    EXPECT_EQ(lock_warnings(true), 1);
    EXPECT_EQ(lock_warnings(false), 0);
}

} // namespace
// The hotspot reveal labels what a tap acts on by its name for the player: a tapped object without one (or
// with an empty one) is warned of, one named as its id is not; what no tap acts on, and the pause menu's buttons (the
// reveal is never offered while the menu shows), are not.
TEST(ContentCheck, TappedObjectsWithoutANameForThePlayerAreWarnedOf)
{
    // The five differ in the name alone, apart from the Rug, which has neither a tag nor a
    // component that answers a tap. Vase has no name and Lamp an empty one; Sink repeats its id,
    // which counts as a name given on purpose.
    const std::string objects =
        R"({"id": "Vase", "tag": "Item", "collider": {"size": [1, 1]}, "components": [{"type": "SendDialogs"}]},
           {"id": "Lamp", "name": "", "tag": "Item", "collider": {"size": [1, 1]}, "components": [{"type": "SendDialogs"}]},
           {"id": "Sink", "name": "Sink", "tag": "Item", "collider": {"size": [1, 1]}, "components": [{"type": "SendDialogs"}]},
           {"id": "Cup", "name": "Cup of tea", "tag": "Item", "collider": {"size": [1, 1]}, "components": [{"type": "SendDialogs"}]},
           {"id": "Rug", "collider": {"size": [1, 1]}})";
    // The last argument asks for the warnings about missing names. The tests above leave it out,
    // which is why their unnamed tapped objects, such as Note and Knob, still give exactly one
    // warning.
    Checked c = check({{"Room1", room(objects)}}, kScenes, true);
    std::vector<std::string> lines;
    for (const LoadError& w : c.report.warnings)
        if (is_unnamed_warning(w))
            lines.push_back(w.text());
    // Comparing the whole list also proves the silence about Sink, Cup and Rug, and it fixes the
    // order in which the objects are reported.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "scenes/Room1.json: /objects/0: \"Vase\" is tapped, but has no name for the player "
                         "(\"name\"): the hotspot reveal would label it by its id",
                         "scenes/Room1.json: /objects/1: \"Lamp\" is tapped, but has no name for the player "
                         "(\"name\"): the hotspot reveal would label it by its id",
                     }));
}

// Once a content titles its scenes, a playable room without a title is warned of; a scene without a player is
// not, nor is any scene of a content that titles none.
TEST(ContentCheck, APlayableRoomWithoutATitleIsWarnedOfWhereOthersHaveOne)
{
    Registry registry;
    register_components(registry);
    // Builds the smallest scene the rule can tell apart. A null title leaves the field out
    // altogether, and player decides between one object with a Player and an empty list.
    auto scene = [&](const char* name, const char* title, bool player) {
        const std::string objects =
            player ? R"([{"id": "P", "tag": "Player", "components": [{"type": "Player"}]}])" : "[]";
        const std::string json = std::string(R"({"name": ")") + name + "\"" +
                                 (title ? std::string(R"(, "title": ")") + title + "\"" : "") + R"(, "objects": )" +
                                 objects + "}";
        SceneLoad r = load_scene_bytes(std::string("scenes/") + name + ".json", json, registry);
        // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot stand in a
        // lambda that returns one. A failed load yields null, which the ASSERT_TRUE after the
        // three scenes catches.
        EXPECT_TRUE(r.scene) << json << (r.error ? r.error->text() : "");
        // The scene is a member of the local result, which a return does not move by itself, so
        // the move is written out to hand over ownership.
        return std::move(r.scene);
    };
    auto untitled = [&](const std::vector<const Scene*>& loaded) {
        std::vector<CheckedScene> checked;
        for (const Scene* s : loaded)
            checked.push_back({"scenes/" + s->name() + ".json", s});
        std::vector<std::string> lines;
        // Keeps the findings at /title and drops the rest: rooms this bare lack a camera and a
        // restoration and are warned of for that as well.
        for (const LoadError& w : check_content(checked, kScenes, registry).warnings)
            if (w.path == "/title")
                lines.push_back(w.text());
        return lines;
    };
    // One scene of each kind: titled with a player, untitled with a player, and untitled without
    // one. From here on the name room means the loaded scene and hides the function that builds a
    // room's text.
    auto salon = scene("Salon", "The salon", true), room = scene("Room1", nullptr, true),
         menu = scene("Menu", nullptr, false);
    ASSERT_TRUE(salon && room && menu);
    // The Salon's title is what switches the rule on. Room1 is then warned of, and the Menu is
    // not, as it has no player.
    EXPECT_EQ(untitled({salon.get(), room.get(), menu.get()}),
              std::vector<std::string>{"scenes/Room1.json: /title: a playable room (it has a Player) without a title, "
                                       "where other scenes have one: a screen reader says nothing on arriving"});
    // The same two scenes without the Salon: no title anywhere, so Room1 is no longer warned of.
    EXPECT_TRUE(untitled({room.get(), menu.get()}).empty()) << "a content that titles none";
}

} // namespace ts
