// The accessible layer and its announcements: on every scene of the demo each entry's tap reaches what it
// names and no control; the announcer says new lines once, arrivals, captions of sounds that start, and items taken and
// used; the scene data's caption and flash marks are read, and a flash is left undrawn with reduced motion.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/load/loader.hpp"
#include "engine/reflect/reflect.hpp"
#include "engine/run/display.hpp"
#include "engine/run/engine.hpp"
#include "engine/run/object.hpp"
#include "engine/run/scene.hpp"
#include "engine/save/store.hpp"
#include "game/components.hpp"
#include "game/readout.hpp"
#include "frontend/access.hpp"
#include "frontend/comfort.hpp"
#include "frontend/draw_list.hpp"
#include "frontend/line_log.hpp"
#include "frontend/pause_button.hpp"

#include "test_scenes.hpp"

namespace {

using Role = ts::AccessEntry::Role;

TEST(Access, EveryEntryOfTheDemoTapsWhatItNames)
{
    int entries = 0;
    ts::test::each_demo_scene([&](const std::string& name, ts::Engine& engine) {
        engine.frame(1.0 / 60);
        const ts::Scene& scene = *engine.scene();
        const int w = engine.screen_width(), h = engine.screen_height();
        const ts::Letterbox box = ts::Letterbox::fit(w, h, w, h);
        ts::Comfort comfort;
        comfort.place(engine, box, w, h);
        const std::vector<ts::AccessEntry>& list = comfort.accessible();
        for (std::size_t i = 0; i < list.size(); ++i) {
            const ts::AccessEntry& e = list[i];
            SCOPED_TRACE(name + ": " + e.name);
            EXPECT_FALSE(e.name.empty());
            EXPECT_TRUE(e.rect.contains(e.tap) || e.role == Role::Walk);
            ++entries;
            // A tap on the game never lands on a control or the pause button, which would take it.
            if (e.role == Role::Object || e.role == Role::Slot || e.role == Role::Walk) {
                for (const ts::Rect& r : comfort.controls()) {
                    EXPECT_FALSE(r.contains(e.tap));
                }
                const std::optional<ts::Rect> pause = ts::pause_button(engine, box);
                EXPECT_FALSE(pause && pause->contains(e.tap));
            }
            const ts::Object* hit = scene.pick(engine.screen_to_world(*box.to_content(e.tap)));
            switch (e.role) {
            case Role::Object:
                ASSERT_TRUE(hit);
                EXPECT_TRUE(ts::tap_acts_on(*hit, ts::has_player(scene)));
                EXPECT_EQ(ts::spoken_name(*hit), e.name);
                break;
            case Role::Slot:
                ASSERT_TRUE(hit);
                EXPECT_TRUE(ts::is_bar_slot(scene, *hit));
                EXPECT_EQ(ts::item_name(engine, *hit), e.name);
                break;
            case Role::Walk:
                EXPECT_TRUE(!hit || !ts::tap_acts_on(*hit, true));
                break;
            default:
                break;
            }
            // Left to right within the objects of the scene.
            if (i > 0 && e.role == Role::Object && list[i - 1].role == Role::Object) {
                EXPECT_LE(list[i - 1].rect.x + list[i - 1].rect.w / 2 - static_cast<float>(w) / 40,
                          e.rect.x + e.rect.w / 2);
            }
        }
        // The skip stands alone: a tap anywhere is the front end's then.
        if (comfort.skip_offered(engine)) {
            EXPECT_EQ(list.front().role, Role::Skip);
        }
    });
    EXPECT_GT(entries, 100);
}

TEST(Access, TheSwitchStepsThroughTheMenuAndTheFocusKeepsItsEntry)
{
    bool seen = false;
    ts::test::each_demo_scene([&](const std::string& name, ts::Engine& engine) {
        if (name != "Menu")
            return;
        seen = true;
        engine.frame(1.0 / 60);
        const int w = engine.screen_width(), h = engine.screen_height();
        const ts::Letterbox box = ts::Letterbox::fit(w, h, w, h);
        ts::Settings settings;
        settings.switch_scan = true;
        ts::Comfort comfort(settings);
        comfort.place(engine, box, w, h);
        std::vector<std::string> names;
        for (const ts::AccessEntry& e : comfort.accessible())
            names.push_back(e.name);
        EXPECT_EQ(names, (std::vector<std::string>{"Continue", "New game", "About", "Exit", "Settings"}));
        EXPECT_FALSE(comfort.focus());
        comfort.hold(std::nullopt, ts::Comfort::kScanSeconds / 2);
        EXPECT_FALSE(comfort.focus()) << "not before its time";
        comfort.hold(std::nullopt, ts::Comfort::kScanSeconds / 2);
        EXPECT_EQ(comfort.focus(), 0u);
        comfort.hold(std::nullopt, ts::Comfort::kScanSeconds);
        EXPECT_EQ(comfort.focus(), 1u);
        comfort.focus_step(-2);
        EXPECT_EQ(comfort.focus(), 4u) << "round the list";
        comfort.focus_step(+1);
        EXPECT_EQ(comfort.focus(), 0u);
        // The settings panel opens over the menu: its buttons alone, and the focus on none of them.
        comfort.toggle_panel();
        comfort.place(engine, box, w, h);
        EXPECT_FALSE(comfort.focus());
        EXPECT_EQ(comfort.accessible().back().name, "Close");
        comfort.toggle_panel();
        comfort.place(engine, box, w, h);
        comfort.focus_on(2);
        comfort.place(engine, box, w, h);
        EXPECT_EQ(comfort.focus(), 2u) << "the same list keeps its focus";
    });
    EXPECT_TRUE(seen);
}

struct Played {
    explicit Played(std::string objects) : source(std::move(objects))
    {
        engine.errors = &errors;
        std::string why;
        EXPECT_TRUE(engine.load_scene_now("S", &why)) << why;
    }
    void frame()
    {
        engine.frame(1.0 / 60);
        log.watch(engine);
        announcer.watch(engine, log);
    }
    ts::test::OneScene source;
    ts::Store store;
    ts::RecordingDisplay display;
    ts::Engine engine{source, store, display, ts::EngineConfig{}};
    std::ostringstream errors;
    ts::LineLog log;
    ts::Announcer announcer;
};

TEST(Access, TheAnnouncerSaysArrivalsLinesAndCaptionsOnce)
{
    Played p(R"(
      {"id": "Camera", "camera": {"half_height": 5}},
      {"id": "Line", "active": false, "text": {"value": "Where am I?"}},
      {"id": "Ring", "active": false, "sound": {"tone": 900, "loop": true, "caption": "[the telephone rings]"}},
      {"id": "Hum", "sound": {"tone": 100, "loop": true}})");
    p.frame();
    EXPECT_EQ(p.announcer.take(), std::vector<std::string>{"S"});
    p.engine.scene()->find("Line")->show();
    p.engine.scene()->find("Ring")->show();
    p.frame();
    EXPECT_EQ(p.announcer.take(), (std::vector<std::string>{"Where am I?", "[the telephone rings]"}));
    EXPECT_TRUE(p.announcer.captions_started().empty()) << "a loop's caption stays while it plays";
    EXPECT_EQ(p.announcer.captions_looping(), std::vector<std::string>{"[the telephone rings]"});
    for (int i = 0; i < 10; ++i)
        p.frame();
    EXPECT_TRUE(p.announcer.take().empty()) << "said once while it goes on";
    p.engine.scene()->find("Ring")->hide();
    p.frame();
    EXPECT_TRUE(p.announcer.captions_looping().empty());
    p.engine.scene()->find("Ring")->show();
    p.frame();
    EXPECT_EQ(p.announcer.take(), std::vector<std::string>{"[the telephone rings]"}) << "each time it starts";
}

TEST(Access, SceneDataMarksAFlashAndCaptionsASound)
{
    const char* good = R"({"name": "S", "objects": [
      {"id": "Camera", "camera": {"half_height": 5}},
      {"id": "Flash", "visual": {"size": [4, 4], "color": "#ffffff", "flash": true}},
      {"id": "Wall", "visual": {"size": [2, 2], "color": "#404040"}},
      {"id": "Ring", "sound": {"tone": 900, "caption": "[the telephone rings]"}}]})";
    ts::Registry registry;
    ts::register_components(registry);
    ts::SceneLoad r = ts::load_scene_bytes("scenes/S.json", good, registry);
    ASSERT_TRUE(r.scene);
    EXPECT_TRUE(r.scene->find("Flash")->visual->flash);
    EXPECT_FALSE(r.scene->find("Wall")->visual->flash);
    EXPECT_EQ(r.scene->find("Ring")->sound->caption, "[the telephone rings]");

    for (const char* bad : {R"({"name": "S", "objects": [{"id": "F", "visual": {"flash": "yes"}}]})",
                            R"({"name": "S", "objects": [{"id": "R", "sound": {"caption": 3}}]})"}) {
        ts::SceneLoad b = ts::load_scene_bytes("scenes/S.json", bad, registry);
        ASSERT_FALSE(b.scene) << bad;
        EXPECT_NE(b.error->text().find("scenes/S.json"), std::string::npos) << b.error->text();
        EXPECT_TRUE(b.error->text().find("flash") != std::string::npos ||
                    b.error->text().find("caption") != std::string::npos)
            << b.error->text();
    }

    // Drawn normally; left out with reduced motion.
    Played p(R"({"id": "Camera", "camera": {"half_height": 5}},
      {"id": "Flash", "visual": {"size": [4, 4], "color": "#ffffff", "flash": true}},
      {"id": "Wall", "visual": {"size": [2, 2], "color": "#404040"}})");
    p.frame();
    const ts::Letterbox box = ts::Letterbox::fit(p.engine.screen_width(), p.engine.screen_height(),
                                                 p.engine.screen_width(), p.engine.screen_height());
    ts::DrawList list;
    auto white = [&] {
        const std::vector<ts::DrawItem>& items = list.build(p.engine, box, nullptr);
        return std::count_if(items.begin(), items.end(), [](const ts::DrawItem& d) { return d.color == 0xffffff; });
    };
    EXPECT_EQ(white(), 1);
    list.still_flashes(true);
    EXPECT_EQ(white(), 0);
}

} // namespace
