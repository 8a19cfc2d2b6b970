// Taps on the tap-driven item objects when the pointer is already up again in the tap's frame (a quick tap
// a front end can report): the runner's taps always hold the pointer for their frame, so this is shown here.

#include <gtest/gtest.h>

#include <string_view>

#include "game_scenes.hpp"

namespace ts {
namespace {

constexpr std::string_view kScene = R"({"name": "Taps", "objects": [
  {"id": "Camera", "camera": {"half_height": 5}},
  {"id": "Bar", "components": [{"type": "GetKey", "fields": {"Key": ["Slot0", "Slot1"], "ImgEnable": ["Hi0", "Hi1"],
    "KeyEnabled": [false, false]}}]},
  {"id": "Slot0", "active": false}, {"id": "Slot1", "active": false},
  {"id": "Hi0", "active": false}, {"id": "Hi1", "active": false},
  {"id": "Box", "components": [{"type": "GetDialogs", "fields": {"TxtBox": "Txt", "DialogBox": "DialogBox",
    "DialogBoxLong": "Long", "DialogBoxNormal": "Normal"}}]},
  {"id": "Txt", "text": {"value": ""}},
  {"id": "DialogBox", "active": false}, {"id": "Long", "active": false}, {"id": "Normal", "active": false},
  {"id": "Pickup", "position": [-3, 0], "collider": {"size": [1, 1]}, "components": [{"type": "SendKey1",
    "fields": {"Number": 1, "SaveKeyNumber": 10, "HaveSave": true, "KeySound": "Sound", "EnableObject": "Mark"}}]},
  {"id": "Sound", "active": false}, {"id": "Mark", "active": false},
  {"id": "Lock", "position": [3, 0], "collider": {"size": [1, 1]}, "components": [{"type": "UseKey1",
    "fields": {"Number": 0, "SaveKeyNumber": 5, "NormalDialogs": ["Locked"], "KeyDialogs": ["Use it"],
    "HaveSave": true, "EnableObject": "Open", "KeySound": "Click"}}]},
  {"id": "Open", "active": false}, {"id": "Click", "active": false}
]})";

/// The taps scene; each tap is followed by a frame without one.
class Taps : public GameScenes {
public:
    Taps() { scenes["Taps"] = kScene; }

    void tap(Vec2 world, bool held)
    {
        GameScenes::tap(world, held);
        engine.frame(1.0 / 60);
    }
};

TEST(ItemTaps, QuickTapTakesNothingAndLosesNothing)
{
    Taps s;
    ASSERT_TRUE(s.engine.load_scene_now("Taps"));
    s.engine.frame(1.0 / 60);

    // The pickup stays where it is, with nothing in the bar and nothing stored.
    s.tap({-3, 0}, false);
    EXPECT_TRUE(s.visible("Pickup"));
    EXPECT_FALSE(s.visible("Slot1"));
    EXPECT_FALSE(s.visible("Sound"));
    EXPECT_EQ(s.store.get_int("KeySave"), 0);

    // So a tap that counts still takes it.
    s.tap({-3, 0}, true);
    EXPECT_FALSE(s.visible("Pickup"));
    EXPECT_TRUE(s.visible("Slot1"));
    EXPECT_TRUE(s.visible("Sound"));
    EXPECT_TRUE(s.visible("Mark"));
    EXPECT_EQ(s.store.get_int("KeySave"), 10);

    // A quick tap on a tap-driven lock makes no decision: no line is spoken.
    s.tap({3, 0}, false);
    EXPECT_EQ(s.engine.scene()->find("Txt")->text->value, "");
    EXPECT_FALSE(s.visible("DialogBox"));
    s.tap({3, 0}, true);
    EXPECT_EQ(s.engine.scene()->find("Txt")->text->value, "Locked");
}

} // namespace
} // namespace ts
