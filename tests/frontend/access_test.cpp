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
#include "frontend/language.hpp"
#include "frontend/line_log.hpp"
#include "frontend/pause_button.hpp"

#include "test_scenes.hpp"

namespace {

using Role = ts::AccessEntry::Role;

// Runs one frame of each demo scene, places the layer on it, then turns every entry's tap back
// into a world point and asks the scene's own picking what lies there. The entry and the pick have
// to agree on the target and on its name, so a wrong rectangle, a covered object or a stale name
// shows up as a mismatch.
TEST(Access, EveryEntryOfTheDemoTapsWhatItNames)
{
    int entries = 0;
    ts::test::each_demo_scene([&](const std::string& name, ts::Engine& engine) {
        engine.frame(1.0 / 60);
        const ts::Scene& scene = *engine.scene();
        const int w = engine.screen_width(), h = engine.screen_height();
        const ts::Letterbox box = ts::Letterbox::fit(w, h, w, h);
        ts::Comfort comfort;
        // The list and the controls are those of the latest place() call, so it has to run after
        // the frame and before either is read.
        comfort.place(engine, box, w, h);
        const std::vector<ts::AccessEntry>& list = comfort.accessible();
        for (std::size_t i = 0; i < list.size(); ++i) {
            const ts::AccessEntry& e = list[i];
            SCOPED_TRACE(name + ": " + e.name);
            EXPECT_FALSE(e.name.empty());
            // A walk entry is the exception because its tap may aim at ground outside the
            // rectangle that stands for it.
            EXPECT_TRUE(e.rect.contains(e.tap) || e.role == Role::Walk);
            ++entries;
            // A tap on the game never lands on a control or the pause button, which would take it.
            if (e.role == Role::Object || e.role == Role::Slot || e.role == Role::Walk) {
                for (const ts::Rect& r : comfort.controls()) {
                    EXPECT_FALSE(r.contains(e.tap));
                }
                // A scene without a pause button gives an empty optional, and the check below then
                // passes without looking at a rectangle.
                const std::optional<ts::Rect> pause = ts::pause_button(engine, box);
                EXPECT_FALSE(pause && pause->contains(e.tap));
            }
            // The tap goes from output pixels to content pixels and then to world units, the form
            // pick() takes. A null hit means that nothing pickable lies there.
            const ts::Object* hit = scene.pick(engine.screen_to_world(*box.to_content(e.tap)));
            switch (e.role) {
            case Role::Object:
                // A failed ASSERT returns from the lambda, which ends this scene's checks before
                // the null hit is dereferenced.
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
                // Walking needs bare ground or an object that ignores taps; anything else would
                // take the tap and the player would not walk. The player flag is simply true,
                // since a walk entry implies a player.
                EXPECT_TRUE(!hit || !ts::tap_acts_on(*hit, true));
                break;
            // Entries of the remaining roles are not matched to a scene object; only their name
            // and the place of their tap are checked, above.
            default:
                break;
            }
            // Left to right within the objects of the scene.
            if (i > 0 && e.role == Role::Object && list[i - 1].role == Role::Object) {
                // Compares the centres of neighbouring object entries and allows a step back of a
                // fortieth of the screen's width: at a width of 800, an entry's centre may lie up
                // to 20 pixels left of the one before it.
                EXPECT_LE(list[i - 1].rect.x + list[i - 1].rect.w / 2 - static_cast<float>(w) / 40,
                          e.rect.x + e.rect.w / 2);
            }
        }
        // The skip stands alone: a tap anywhere is the front end's then.
        if (comfort.skip_offered(engine)) {
            EXPECT_EQ(list.front().role, Role::Skip);
        }
    });
    // With empty lists the loop above would check nothing and still pass, so a minimum total over
    // all scenes is required.
    EXPECT_GT(entries, 100);
}

TEST(Access, TheSwitchStepsThroughTheMenuAndTheFocusKeepsItsEntry)
{
    // The callback returns early for every scene but the menu. Without this flag, a demo that no
    // longer had a scene called "Menu" would pass without a single check.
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
        // The order matters as well as the names, because the focus below is an index into this
        // list: 0 is "Continue" and 4 is "Settings".
        EXPECT_EQ(names, (std::vector<std::string>{"Continue", "New game", "About", "Exit", "Settings"}));
        EXPECT_FALSE(comfort.focus());
        // Two halves of the scan time show that hold() adds up time over calls: the first leaves
        // no focus, and the second completes the interval and lands on entry 0, not 1.
        comfort.hold(std::nullopt, ts::Comfort::kScanSeconds / 2);
        EXPECT_FALSE(comfort.focus()) << "not before its time";
        comfort.hold(std::nullopt, ts::Comfort::kScanSeconds / 2);
        EXPECT_EQ(comfort.focus(), 0u);
        comfort.hold(std::nullopt, ts::Comfort::kScanSeconds);
        EXPECT_EQ(comfort.focus(), 1u);
        // From entry 1 two steps back give -1, which wraps over the five entries to 4; one step
        // forward from there wraps to 0.
        comfort.focus_step(-2);
        EXPECT_EQ(comfort.focus(), 4u) << "round the list";
        comfort.focus_step(+1);
        EXPECT_EQ(comfort.focus(), 0u);
        // The settings panel opens over the menu: its buttons alone, and the focus on none of them.
        comfort.toggle_panel();
        // Toggling the panel changes the list only once the layer is placed again. The new list
        // drops the old focus, whose index would otherwise point at an unrelated button.
        comfort.place(engine, box, w, h);
        EXPECT_FALSE(comfort.focus());
        EXPECT_EQ(comfort.accessible().back().name, "Close");
        comfort.toggle_panel();
        comfort.place(engine, box, w, h);
        // The counterpart of the panel case: placing an unchanged list again, as happens from
        // frame to frame, must not lose the focus.
        comfort.focus_on(2);
        comfort.place(engine, box, w, h);
        EXPECT_EQ(comfort.focus(), 2u) << "the same list keeps its focus";
    });
    EXPECT_TRUE(seen);
}

// One scene built from a string of JSON objects, with the engine, the line log and the announcer
// run in step. The engine is built from the source, the store and the display, and members are
// constructed in the order they are declared, so those three have to stay above it.
struct Played {
    explicit Played(std::string objects) : source(std::move(objects))
    {
        // The constructor's body runs after all members are built, so the stream can be used here
        // although it is declared below the engine.
        engine.errors = &errors;
        std::string why;
        // A fatal ASSERT cannot be used in a constructor, so a failed load is recorded as a
        // failure and the test goes on.
        EXPECT_TRUE(engine.load_scene_now("S", &why)) << why;
    }
    // The order is fixed: the log has to see the finished frame before the announcer reads the
    // log, or new lines would be announced a frame late.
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
    // The line and the ring start inactive, so the first frame has nothing to announce but the
    // arrival. The hum plays from the start without a caption and must not add anything to the
    // exact lists compared below.
    Played p(R"(
      {"id": "Camera", "camera": {"half_height": 5}},
      {"id": "Line", "active": false, "text": {"value": "Where am I?"}},
      {"id": "Ring", "active": false, "sound": {"tone": 900, "loop": true, "caption": "[the telephone rings]"}},
      {"id": "Hum", "sound": {"tone": 100, "loop": true}})");
    // Set before the first frame, because that is when the arrival is announced.
    p.engine.scene()->set_title("The closet");
    p.frame();
    EXPECT_EQ(p.announcer.take(), std::vector<std::string>{"The closet"}) << "the title, not the scene's name";
    p.engine.scene()->find("Line")->show();
    p.engine.scene()->find("Ring")->show();
    p.frame();
    // take() hands over what has gathered since the last call, so the title is not in this list
    // again.
    EXPECT_EQ(p.announcer.take(), (std::vector<std::string>{"Where am I?", "[the telephone rings]"}));
    EXPECT_TRUE(p.announcer.captions_started().empty()) << "a loop's caption stays while it plays";
    EXPECT_EQ(p.announcer.captions_looping(), std::vector<std::string>{"[the telephone rings]"});
    for (int i = 0; i < 10; ++i)
        p.frame();
    EXPECT_TRUE(p.announcer.take().empty()) << "said once while it goes on";
    // Hiding the ring ends its loop, and showing it again counts as a new start. The line stays
    // shown all the while, so the last comparison also proves that it is not repeated.
    p.engine.scene()->find("Ring")->hide();
    p.frame();
    EXPECT_TRUE(p.announcer.captions_looping().empty());
    p.engine.scene()->find("Ring")->show();
    p.frame();
    EXPECT_EQ(p.announcer.take(), std::vector<std::string>{"[the telephone rings]"}) << "each time it starts";
}

// The demo in German: the titles of its rooms, the layer's own names and the settings' buttons in the running
// language; a cutscene's arrival says nothing of its own.
TEST(Access, TheLayerSpeaksTheRunningLanguage)
{
    ts::Registry registry;
    // The components are registered before the content is opened, since the registry is what the
    // loader reads the scenes' objects with.
    ts::register_components(registry);
    ts::LoadError error;
    auto content = ts::Content::open(TAPSTAGE_DEMO_DIR, registry, error);
    ASSERT_TRUE(content) << error.text();
    // One row of the table: a language, a scene to load in it, and what should then be heard and
    // listed. The names are looked up one by one, so a scene may hold more entries than its row
    // gives.
    struct Case {
        const char* language;
        const char* scene;
        const char* arrival;            // the first frame's first announcement; none: the scene is not named at all
        std::vector<std::string> names; // names the accessible list holds
    };
    const Case cases[] = {
        {"en", "Room0", "The closet", {"Walk left", "Pause", "Show what can be tapped"}},
        {"de", "Room0", "Der Abstellraum", {"Nach links gehen", "Pause", "Zeigen, was man antippen kann"}},
        {"de", "TableRoom1", "Der Tisch im Schlafzimmer", {"Pause"}},
        {"en", "Intro2", nullptr, {"Skip"}},
        {"de", "Intro2", nullptr, {"Überspringen"}},
        {"en", "Menu", nullptr, {"New game", "Settings"}},
        {"de", "Menu", nullptr, {"Neues Spiel", "Einstellungen"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.scene);
        // A false result means that the choice was accepted. All rows share one content, so each
        // sets its language anew before it makes an engine and loads its scene.
        ASSERT_FALSE(ts::choose_language(*content, ts::LanguageChoice{c.language, "", ""}));
        ts::Store store;
        ts::RecordingDisplay display;
        ts::Engine engine(*content, store, display, content->engine_config());
        std::ostringstream errors;
        engine.errors = &errors;
        std::string why;
        ASSERT_TRUE(engine.load_scene_now(c.scene, &why)) << why;
        const int w = engine.screen_width(), h = engine.screen_height();
        const ts::Letterbox box = ts::Letterbox::fit(w, h, w, h);
        ts::Comfort comfort;
        // The layer is given a pointer to the content's tables, which is valid here because the
        // content outlives every row's layer.
        comfort.use_words(&content->texts());
        engine.frame(1.0 / 60);
        // This feeds the layer's own announcer, so it has to come between the frame and take().
        comfort.after_frame(engine, 1.0 / 60);
        const std::vector<std::string> said = comfort.announcer().take();
        // A row without an arrival does not demand silence, since the scene may have lines or
        // captions of its own; the check below only rules out the scene's internal name.
        if (c.arrival) {
            ASSERT_FALSE(said.empty());
            EXPECT_EQ(said.front(), c.arrival);
        }
        EXPECT_EQ(std::find(said.begin(), said.end(), c.scene), said.end()) << "never the scene's own name";
        comfort.place(engine, box, w, h);
        // Each name is followed by a separator and searched for together with it, so "Pause" would
        // not be found in an entry called "Pause menu". The joined text also serves as the failure
        // message.
        std::string all;
        for (const ts::AccessEntry& e : comfort.accessible())
            all += e.name + " | ";
        for (const std::string& n : c.names)
            EXPECT_NE(all.find(n + " | "), std::string::npos) << n << " in " << all;
        if (std::string(c.scene) == "Menu") {
            comfort.toggle_panel();
            comfort.place(engine, box, w, h);
            all.clear();
            for (const ts::AccessEntry& e : comfort.accessible())
                all += e.name + " | ";
            // The settings' buttons carry the current value in their names. The layer was made
            // with default settings, so these are the defaults put into words: 100%, off and 4
            // times.
            const bool de = std::string(c.language) == "de";
            for (const char* n :
                 {de ? "Musik verringern, 100%" : "Lower Music, 100%", de ? "Untertitel, aus" : "Captions, off",
                  de ? "Vorspulen erhöhen, 4-fach" : "Raise Fast-forward, 4 times"})
                EXPECT_NE(all.find(std::string(n) + " | "), std::string::npos) << n << " in " << all;
        }
    }
}

TEST(Access, SceneDataMarksAFlashAndCaptionsASound)
{
    const char* good = R"({"name": "S", "title": "The closet", "objects": [
      {"id": "Camera", "camera": {"half_height": 5}},
      {"id": "Flash", "visual": {"size": [4, 4], "color": "#ffffff", "flash": true}},
      {"id": "Wall", "visual": {"size": [2, 2], "color": "#404040"}},
      {"id": "Ring", "sound": {"tone": 900, "caption": "[the telephone rings]"}}]})";
    ts::Registry registry;
    ts::register_components(registry);
    ts::SceneLoad r = ts::load_scene_bytes("scenes/S.json", good, registry);
    ASSERT_TRUE(r.scene);
    EXPECT_TRUE(r.scene->find("Flash")->visual->flash);
    // The wall's data has no flash mark, so this pins the default to false.
    EXPECT_FALSE(r.scene->find("Wall")->visual->flash);
    EXPECT_EQ(r.scene->find("Ring")->sound->caption, "[the telephone rings]");
    EXPECT_EQ(r.scene->title(), "The closet");

    // Each pair is a faulty scene and a piece of text its error has to contain. The first three
    // give a value of the wrong type; the last names its title by key while the load has no string
    // tables to look it up in.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"name": "S", "objects": [{"id": "F", "visual": {"flash": "yes"}}]})", "flash"},
        {R"({"name": "S", "objects": [{"id": "R", "sound": {"caption": 3}}]})", "caption"},
        {R"({"name": "S", "title": 3, "objects": []})", "scenes/S.json: /title: expected a text"},
        {R"({"name": "S", "title": {"text": "title.closet"}, "objects": []})", "no string tables"},
    };
    for (const auto& [json, message] : bad) {
        ts::SceneLoad b = ts::load_scene_bytes("scenes/S.json", json, registry);
        ASSERT_FALSE(b.scene) << json;
        // Whatever the fault, the error has to name the file it was found in.
        EXPECT_NE(b.error->text().find("scenes/S.json"), std::string::npos) << b.error->text();
        EXPECT_NE(b.error->text().find(message), std::string::npos) << b.error->text();
    }

    // Drawn normally; left out with reduced motion.
    Played p(R"({"id": "Camera", "camera": {"half_height": 5}},
      {"id": "Flash", "visual": {"size": [4, 4], "color": "#ffffff", "flash": true}},
      {"id": "Wall", "visual": {"size": [2, 2], "color": "#404040"}})");
    p.frame();
    const ts::Letterbox box = ts::Letterbox::fit(p.engine.screen_width(), p.engine.screen_height(),
                                                 p.engine.screen_width(), p.engine.screen_height());
    ts::DrawList list;
    // Builds the list anew on each call, so a changed setting takes effect, and counts the white
    // items. The wall is grey, so the count is 1 with the flash drawn and 0 without it.
    auto white = [&] {
        const std::vector<ts::DrawItem>& items = list.build(p.engine, box, nullptr);
        return std::count_if(items.begin(), items.end(), [](const ts::DrawItem& d) { return d.color == 0xffffff; });
    };
    EXPECT_EQ(white(), 1);
    list.still_flashes(true);
    EXPECT_EQ(white(), 0);
}

// High contrast writes the game's texts black on an opaque white panel edged in black, or white on a black plate
// where they have no panel; without it, they are drawn as the scene has them.
TEST(Access, HighContrastStrengthensTheGamesTexts)
{
    // A measure that depends on no font: every byte is half the pixel size wide, so the 12
    // characters of "You wake up." at 20 px are 120 pixels.
    struct HalfWidth : ts::TextMeasure {
        int width(std::string_view text, int px) override { return static_cast<int>(text.size()) * px / 2; }
    } measure;
    Played p(R"({"id": "Camera", "camera": {"half_height": 5}},
      {"id": "Panel", "position": [0, 3], "visual": {"size": [4, 1], "color": "#f0ead8", "alpha": 0.8},
       "children": [{"id": "Said", "text": {"value": "A locked cabinet.", "size": 0.3}}]},
      {"id": "Night", "position": [0, -2], "text": {"value": "You wake up.", "size": 0.3}})");
    p.frame();
    const ts::Letterbox box = ts::Letterbox::fit(p.engine.screen_width(), p.engine.screen_height(),
                                                 p.engine.screen_width(), p.engine.screen_height());
    // Finds a text's item by its words and gives the end iterator if it was not drawn.
    auto text = [](const std::vector<ts::DrawItem>& items, std::string_view words) {
        return std::find_if(items.begin(), items.end(), [&](const ts::DrawItem& d) { return d.text == words; });
    };
    ts::DrawList list;
    {
        // The baseline before the setting is switched on: a see-through panel, the default dark
        // text on it, and a shadow to lift the text that has no panel. The count of three shows
        // that no edges or plates are added.
        const std::vector<ts::DrawItem>& items = list.build(p.engine, box, &measure);
        EXPECT_EQ(items.front().alpha, 0.8f);
        EXPECT_EQ(text(items, "A locked cabinet.")->color, 0x141414u);
        EXPECT_TRUE(text(items, "You wake up.")->shadow);
        EXPECT_EQ(items.size(), 3u) << "the panel and two texts";
    }
    list.strong_texts(true);
    const std::vector<ts::DrawItem>& items = list.build(p.engine, box, &measure);
    const ts::DrawItem& panel = items.front();
    EXPECT_EQ(panel.alpha, 1);
    EXPECT_EQ(panel.color, 0xffffffu);
    auto said = text(items, "A locked cabinet.");
    ASSERT_NE(said, items.end());
    EXPECT_EQ(said->color, 0x000000u);
    // Counts only up to the words, because edges drawn later would lie over them. The rectangles
    // must keep within the panel's left and right sides, with a hundredth of a pixel allowed for
    // rounding.
    EXPECT_EQ(std::count_if(items.begin(), said,
                            [&](const ts::DrawItem& d) {
                                return d.color == 0 && d.kind == ts::DrawItem::Kind::Rect && d.rect.x >= panel.rect.x &&
                                       d.rect.x + d.rect.w <= panel.rect.x + panel.rect.w + 0.01f;
                            }),
              4)
        << "the panel's four edges before its words";
    auto night = text(items, "You wake up.");
    ASSERT_NE(night, items.end());
    EXPECT_EQ(night->color, 0xffffffu);
    EXPECT_FALSE(night->shadow);
    // The plate has to come directly before its text to lie under it. Stepping back is valid
    // because the panel is the first item, so this text cannot be.
    const ts::DrawItem& plate = *(night - 1);
    EXPECT_EQ(plate.color, 0x000000u);
    EXPECT_EQ(plate.alpha, 1);
    EXPECT_TRUE(plate.rect.contains({night->rect.x, night->rect.y}));
    // The plate is measured with the same TextMeasure that the list was built with, at the size
    // the text was actually given.
    EXPECT_GE(plate.rect.w, static_cast<float>(measure.width("You wake up.", night->px))) << "the whole line on it";
}

} // namespace
