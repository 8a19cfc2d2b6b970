// The selected item's label names what the player holds: in every scene of the demo with an inventory bar,
// each slot has a name of its own for the player (not an id: its own, "key_0", or that of the thing whose
// picture it shows, "Ptk"), and a slot has the same name in every scene.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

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
            EXPECT_FALSE(slot->name().empty()) << "slot " << n << " is labelled " << name << ", by an id";
            EXPECT_EQ(name, slot->name()) << "slot " << n;
            auto [first, added] = names.emplace(n, name);
            EXPECT_EQ(name, first->second) << "slot " << n;
        }
    }
    EXPECT_EQ(names.size(), 10u);
}

} // namespace
