// The selected item's label names what the player holds: in every scene of the demo with an inventory bar,
// each slot has a name of its own for the player (not an id: its own, "key_0", or that of the thing whose
// picture it shows, "Ptk"), and a slot has the same name in every scene. A slot whose name is its id is called by
// the thing in the scene that shows the same picture.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "core/comfort.hpp"
#include "game/components.hpp"
#include "inventory/get_key.hpp"
#include "platform/display.hpp"
#include "platform/engine.hpp"
#include "platform/loader.hpp"
#include "platform/object.hpp"
#include "platform/reflect.hpp"
#include "platform/scene.hpp"
#include "platform/store.hpp"

namespace {

TEST(ItemNames, EverySlotOfTheDemoNamesItsItemAlike)
{
    ts::Registry registry;
    ts::register_components(registry);
    ts::LoadError error;
    auto content = ts::Content::open(TAPSTAGE_DEMO_DIR, registry, error);
    ASSERT_TRUE(content) << error.text();
    std::map<int, std::string> names; // slot number -> the name the first scene gave it
    for (const std::string& scene_name : content->scene_names()) {
        SCOPED_TRACE(scene_name);
        ts::Store store;
        ts::RecordingDisplay display;
        ts::Engine engine(*content, store, display, ts::EngineConfig{});
        std::ostringstream errors;
        engine.errors = &errors;
        std::string why;
        ASSERT_TRUE(engine.load_scene_now(scene_name, &why)) << why;
        const ts::Scene& scene = *engine.scene();
        const ts::GetKey* bar = nullptr;
        for (const ts::Object* o : scene.objects())
            bar = bar ? bar : o->get_component<ts::GetKey>();
        if (!bar)
            continue;
        for (int n = 0; n < bar->Key.size(); ++n) {
            const ts::Object* slot = bar->Key.at(n).get();
            ASSERT_TRUE(slot);
            const std::string name = ts::item_name(engine, *slot);
            EXPECT_NE(name, slot->id()) << "slot " << n << " is labelled by its id";
            EXPECT_EQ(name, slot->name()) << "slot " << n;
            auto [first, added] = names.emplace(n, name);
            EXPECT_EQ(name, first->second) << "slot " << n;
        }
    }
    EXPECT_EQ(names.size(), 10u);
}

// A scene from bytes, its pictures not looked up: the label goes by the picture's name and frame only.
class OneScene : public ts::SceneSource {
public:
    explicit OneScene(std::string objects) : bytes_(R"({"name": "S", "objects": [)" + objects + "]}") {}
    bool has_scene(std::string_view name) const override { return name == "S"; }
    std::unique_ptr<ts::Scene> load(std::string_view, std::string& error) override
    {
        ts::SceneLoad r = ts::load_scene_bytes("scenes/S.json", bytes_, registry_);
        if (!r.scene)
            error = r.error->text();
        return std::move(r.scene);
    }

    ts::Registry registry_;

private:
    std::string bytes_;
};

TEST(ItemNames, ASlotWithoutANameIsCalledByTheThingWhosePictureItShows)
{
    // Every slot shows a frame of items.png; the brass key lying in the room shows the first one too.
    OneScene source(R"(
      {"id": "Bar", "components": [{"type": "GetKey", "fields": {"Key": ["Plain", "Named", "Lone"]}}],
       "children": [
        {"id": "Plain", "visual": {"size": [1, 1], "image": "items.png", "frame": [0, 0, 8, 8]}},
        {"id": "Named", "name": "Pry bar", "visual": {"size": [1, 1], "image": "items.png", "frame": [0, 0, 8, 8]}},
        {"id": "Lone", "visual": {"size": [1, 1], "image": "items.png", "frame": [8, 0, 8, 8]}}]},
      {"id": "Brass", "name": "Brass key", "visual": {"size": [1, 1], "image": "items.png", "frame": [0, 0, 8, 8]}})");
    ts::register_components(source.registry_);
    ts::Store store;
    ts::RecordingDisplay display;
    ts::Engine engine(source, store, display, ts::EngineConfig{});
    std::ostringstream errors;
    engine.errors = &errors;
    std::string why;
    ASSERT_TRUE(engine.load_scene_now("S", &why)) << why;
    const ts::Scene& scene = *engine.scene();
    EXPECT_EQ(ts::item_name(engine, *scene.find("Plain")), "Brass key");
    EXPECT_EQ(ts::item_name(engine, *scene.find("Named")), "Pry bar");
    EXPECT_EQ(ts::item_name(engine, *scene.find("Lone")), "Lone");
}

} // namespace
