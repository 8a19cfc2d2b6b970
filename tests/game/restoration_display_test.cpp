// What the restorations ask of the display at creation, and the depth an entry position keeps: neither shows
// in the runner's checks. Each member is created with every reference of its own set, so that nothing but its
// own steps decides.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "game_scenes.hpp"

namespace ts {
namespace {

/// One scene, "Restored", holding one restoration of the given type; every object reference it has points at
/// "Spare", every list is empty, and `fields` overrides.
class RestoredScene : public GameScenes {
public:
    RestoredScene() { display.refresh = 75; }

    /// `set` gives fields their JSON values (`{"XposWC1", "6"}`) in place of those defaults.
    void create(std::string_view type, std::initializer_list<std::pair<std::string_view, std::string_view>> set = {})
    {
        const TypeInfo* info = registry.find(type);
        ASSERT_NE(info, nullptr) << type;
        std::string fields;
        auto add = [&](std::string_view name, std::string_view value) {
            fields += (fields.empty() ? "\"" : ", \"") + std::string(name) + "\": " + std::string(value);
        };
        for (const FieldInfo& field : info->fields) {
            bool given = std::any_of(set.begin(), set.end(), [&](auto& p) { return p.first == field.name; });
            if (given)
                continue;
            if (field.kind == FieldKind::ObjectRef)
                add(field.name, "\"Spare\"");
            else if (field.kind == FieldKind::ObjectList)
                add(field.name, "[]");
        }
        for (auto& [name, value] : set)
            add(name, value);
        scenes["Restored"] = R"({"name": "Restored", "objects": [
          {"id": "Camera", "position": [2, 3, -10], "camera": {"half_height": 5}},
          {"id": "Player", "position": [2, -1.5, 4]},
          {"id": "Spare"},
          {"id": "Restore", "components": [{"type": ")" +
                             std::string(type) + R"(", "fields": {)" + fields + "}}]}]}";
        ASSERT_TRUE(engine.load_scene_now("Restored")) << errors.str();
    }

    Vec3 at(std::string_view id) const { return engine.scene()->find(id)->world_position(); }
};

struct DisplayCase {
    const char* type;
    bool keeps_awake;
    bool sets_frame_rate;
};

// Every member keeps the screen awake but the Room1 table close-up; Room0 and the salon also set the frame rate.
constexpr DisplayCase kDisplayCases[] = {
    {"SaveRoom0", true, true},
    {"SaveRoom1", true, false},
    {"SaveRoom2", true, false},
    {"SaveWc1", true, false},
    {"SaveWc2", true, false},
    {"SaveBox", true, false},
    {"SaveOperationTable", true, false},
    {"SaveTableRoom1", false, false},
    {"SaveTableRoom2", true, false},
    {"SaveSalonEnd", true, false},
    {"SaveSalon", true, true},
    {"SaveBalcon", true, false},
    {"SaveElec", true, false},
    {"SaveInf", true, false},
    {"SaveOperation", true, false},
    {"SaveRoof", true, false},
    {"SaveStore", true, false},
};

TEST(RestorationDisplay, KeepAwakeAndFrameRateByMember)
{
    for (const DisplayCase& c : kDisplayCases) {
        SCOPED_TRACE(c.type);
        RestoredScene s;
        s.create(c.type);
        EXPECT_EQ(s.display.kept_awake, c.keeps_awake);
        EXPECT_EQ(s.display.target_frame_rate, c.sets_frame_rate ? 75 : -1);
        EXPECT_EQ(s.errors.str(), "");
    }
}

// The entry position changes x alone: the player and the camera keep their own heights and depths.
TEST(RestorationEntry, KeepsOwnYAndZ)
{
    RestoredScene s;
    s.store.set_text("ThisLevel", "WC1");
    s.create("SaveRoom1", {{"Player", "\"Player\""}, {"Camera", "\"Camera\""}, {"XposWC1", "6"}});
    Vec3 player = s.at("Player");
    Vec3 camera = s.at("Camera");
    EXPECT_FLOAT_EQ(player.x, 6);
    EXPECT_FLOAT_EQ(player.y, -1.5);
    EXPECT_FLOAT_EQ(player.z, 4);
    EXPECT_FLOAT_EQ(camera.x, 6);
    EXPECT_FLOAT_EQ(camera.y, 3);
    EXPECT_FLOAT_EQ(camera.z, -10);
}

} // namespace
} // namespace ts
