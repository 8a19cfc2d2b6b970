// Scene loads: a request takes effect when the callback or step that made it returns.

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine_test_support.hpp"

namespace ts::test {
namespace {

// What asks for the load, in which callback of the old scene.
enum class From { Awake, Start, FixedUpdate, TriggerEnter, Button, Tapped, Update, SequenceStep, LateUpdate };

struct LoadCase {
    const char* name;
    From from;
    friend void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }
};

// Asks for "New", then keeps going: a store write and a note that must still happen.
Probe::Hook request(std::uint64_t frame)
{
    return when_frame(frame, [](Probe& self) {
        self.engine().load_scene("New");
        self.engine().store().set_int("after", 1);
        self.note("after");
    });
}

// old_req (two probes) is a body on the trigger old_t and under the tap; old_late comes later in scene order
// and runs a sequence due in frame 1; old_anim would take its `next` in frame 1.
Stage::Builder old_scene(From from)
{
    return [from](Kit& k) {
        Object& req = k.object("old_req");
        req.body = true;
        collide(req, {1, 1}, {}, false, 1);
        Probe& r = k.probe(req);
        k.probe(req, "old_req2");
        req.button = std::make_unique<ButtonBinding>(ButtonBinding{&r, r.type().find_operation("Ping"), {}});
        r.scripts["A"] = {pause(0), act(request(1), 0.0), act(nullptr)};
        switch (from) {
        case From::Awake:
            r.on["awake"] = request(0);
            break;
        case From::Start:
            r.on["start"] = request(0);
            break;
        case From::FixedUpdate:
            r.on["fixed_update"] = request(1);
            break;
        case From::TriggerEnter:
            r.on_contact["trigger_enter"] = [](Probe& self, Object&) { request(1)(self); };
            break;
        case From::Button:
            r.on["Ping"] = request(1);
            break;
        case From::Tapped:
            r.on["tapped"] = request(1);
            break;
        case From::Update:
            r.on["update"] = request(1);
            break;
        case From::SequenceStep:
            r.on["start"] = start_seq("old_req", "A");
            break;
        case From::LateUpdate:
            r.on["late_update"] = request(1);
            break;
        }
        Object& t = k.object("old_t");
        collide(t, {1, 1}, {}, true);
        k.probe(t);
        Probe& late = k.probe(k.object("old_late"));
        late.scripts["A"] = {pause(0), act(nullptr)};
        late.on["start"] = start_seq("old_late", "A");
        Object& anim = k.object("old_anim");
        anim.animator = std::make_unique<Animator>();
        anim.animator->states = {anim_state("A", 0.001f, 1), anim_state("B")};
    };
}

class LoadRequest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadRequest, TakesEffectWhenTheRequestingCallbackReturns)
{
    Stage stage;
    stage.engine.trace = [&](std::string_view line) {
        auto body = line.substr(line.find("] ") + 2);
        if (!body.starts_with("load requested"))
            stage.rec.note("trace " + std::string(body));
    };
    stage.engine.persist = [&] {
        stage.rec.note("saved after=" + std::to_string(stage.store.get_int("after")));
        return true;
    };
    stage.add_scene("Old", old_scene(GetParam().from));
    stage.add_scene("New", [](Kit& k) { k.probe(k.object("new_x")); });
    ASSERT_TRUE(stage.engine.load_scene_now("Old"));
    stage.tap({640, 360}, 0.06); // three physics steps
    stage.frame(0.06);
    Log log;
    for (auto& [frame, line] : stage.rec.history)
        log.push_back(line);

    auto after = std::find(log.begin(), log.end(), "old_req.after");
    ASSERT_NE(after, log.end()) << "the rest of the requesting callback did not run";
    for (auto it = after + 1; it != log.end(); ++it)
        EXPECT_EQ(it->find("old_"), std::string::npos) << *it << " ran after the load was asked for";
    EXPECT_NE(std::find(after, log.end(), "saved after=1"), log.end()) << "the write after the request is saved";
    EXPECT_EQ(stage.store.get_int("after"), 1);
    EXPECT_EQ(stage.engine.scene()->name(), "New");
    auto created = stage.rec.frame_of("new_x.awake");
    ASSERT_TRUE(created.has_value());
    EXPECT_EQ(stage.rec.frame_of("new_x.start"), created);
    EXPECT_EQ(stage.rec.frame_of("new_x.update"), *created + 1) << "the new scene's first frame is the next one";
}

INSTANTIATE_TEST_SUITE_P(SceneLoad, LoadRequest,
                         ::testing::Values(LoadCase{"Awake", From::Awake}, LoadCase{"Start", From::Start},
                                           LoadCase{"FixedUpdate", From::FixedUpdate},
                                           LoadCase{"TriggerEnter", From::TriggerEnter},
                                           LoadCase{"ButtonOperation", From::Button}, LoadCase{"Tapped", From::Tapped},
                                           LoadCase{"Update", From::Update},
                                           LoadCase{"SequenceStep", From::SequenceStep},
                                           LoadCase{"LateUpdate", From::LateUpdate}),
                         [](const auto& info) { return std::string(info.param.name); });

class RefusedName : public ::testing::TestWithParam<const char*> {};

TEST_P(RefusedName, IsReportedAndTheSceneStays)
{
    std::string name = GetParam();
    Stage stage;
    stage.add_scene("New", [](Kit& k) { k.probe(k.object("new_x")); });
    ASSERT_TRUE(stage.open("Old", [name](Kit& k) {
        k.probe(k.object("a")).on["update"] = in_frame_1([name](Probe& self) {
            self.engine().load_scene(name);
            self.note("after");
        });
        k.probe(k.object("b"));
    }));
    stage.rec.ignore = {"_update"};
    stage.rec.take();
    EXPECT_EQ(stage.frame(), (Log{"a.update", "a.after", "b.update"})) << "the frame goes on";
    EXPECT_FALSE(stage.engine.load_pending());
    stage.frame();
    EXPECT_EQ(stage.engine.scene()->name(), "Old");
    EXPECT_NE(stage.errors.str().find("\"" + name + "\""), std::string::npos) << stage.errors.str();
    EXPECT_TRUE(stage.traced("\"" + name + "\"")) << "the refusal is traced";

    std::string error;
    EXPECT_FALSE(stage.engine.load_scene_now(name, &error));
    EXPECT_NE(error.find(name), std::string::npos) << error;
    EXPECT_EQ(stage.engine.scene()->name(), "Old");
}

INSTANTIATE_TEST_SUITE_P(SceneLoad, RefusedName,
                         ::testing::Values("Nowhere", "new", "New.json", "scenes/New", "./New", "../New", ""),
                         [](const auto& info) {
                             std::string n;
                             for (char c : std::string(info.param))
                                 n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return "Name_" + n + "_" + std::to_string(info.index);
                         });

// Names come from content and the store: a line break in one must not print a second, forged event.
TEST(SceneLoad, EveryTraceAndErrorLineStaysOneLine)
{
    Stage stage;
    const std::string forged = "x\n[999 9.999] scene Forged";
    ASSERT_TRUE(stage.open("Old", [forged](Kit& k) {
        k.object(forged);
        k.probe(k.object("a")).on["update"] = in_frame_1([forged](Probe& self) {
            self.engine().scene()->find(forged)->hide();
            self.engine().load_scene(forged);
        });
    }));
    stage.frames(2);
    const std::string escaped = "x\\n[999 9.999] scene Forged";
    EXPECT_TRUE(stage.traced("hide " + escaped));
    EXPECT_TRUE(stage.traced("\"" + escaped + "\" is not a scene"));
    for (const std::string& line : stage.trace)
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    const std::string errors = stage.errors.str();
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_NE(errors.find(escaped), std::string::npos) << errors;
}

TEST(SceneLoad, SceneWhoseDataCannotBeLoadedIsReportedAndTheSceneStays)
{
    Stage stage;
    stage.add_scene("Broken", nullptr);
    ASSERT_TRUE(stage.open("Old", [](Kit& k) {
        k.probe(k.object("a")).on["update"] = in_frame_1([](Probe& self) { self.engine().load_scene("Broken"); });
    }));
    stage.frames(2);
    EXPECT_EQ(stage.engine.scene()->name(), "Old");
    EXPECT_TRUE(stage.rec.saw("a.update"));
    EXPECT_EQ(stage.rec.frame_of("a.late_update"), 2u) << "nothing of the old scene runs once the load was asked for";
    EXPECT_NE(stage.errors.str().find("Broken"), std::string::npos);
}

TEST(SceneLoad, NewSceneStartsItsTimeAtZeroAndSavesOnlyAChangedStore)
{
    Stage stage;
    stage.add_scene("New", [](Kit& k) { k.probe(k.object("new_x")); });
    ASSERT_TRUE(stage.open("Old", [](Kit& k) {
        k.probe(k.object("a")).on["update"] = when_frame(3, [](Probe& self) { self.engine().load_scene("New"); });
    }));
    stage.frames(3, 0.25);
    EXPECT_EQ(stage.engine.scene()->name(), "New");
    EXPECT_EQ(stage.engine.scene_time(), 0.0);
    EXPECT_EQ(stage.saves, 0) << "nothing was written";
    stage.frame(0.25);
    EXPECT_EQ(stage.engine.scene_time(), 0.25);
}

// A load the source is not ready for is held: no frame runs until it is, and then the game sees the frames,
// the trace and the store as when the scene's files were there at once.
TEST(SceneLoad, HeldWhileTheSourceIsNotReadyTheGameSeesTheSameFrames)
{
    auto run = [](bool wait) {
        Stage stage;
        stage.add_scene("New", [](Kit& k) {
            k.probe(k.object("new_x")).on["awake"] = [](Probe& self) { self.engine().load_scene("Next"); };
        });
        stage.add_scene("Next", [](Kit& k) { k.probe(k.object("next_x")); });
        EXPECT_TRUE(stage.open("Old", [](Kit& k) {
            k.probe(k.object("a")).on["update"] = when_frame(2, [](Probe& self) {
                self.engine().load_scene("New");
                self.engine().store().set_int("left", 1);
            });
        }));
        if (wait)
            stage.not_ready = {"New", "Next"};
        stage.frames(2);
        if (wait) {
            EXPECT_TRUE(stage.engine.load_held());
            EXPECT_EQ(stage.engine.scene()->name(), "Old");
            EXPECT_EQ(stage.store.get_int("left"), 1);
            stage.frames(5);
            EXPECT_EQ(stage.engine.frame_count(), 2u) << "no frame runs while the load is held";
            stage.not_ready.erase("New");
            EXPECT_FALSE(stage.engine.finish_held_load()) << "the scene New asks for is not ready either";
            EXPECT_EQ(stage.engine.scene()->name(), "New");
            stage.not_ready.clear();
            EXPECT_TRUE(stage.engine.finish_held_load());
            EXPECT_FALSE(stage.engine.load_held());
        }
        stage.frames(3);
        EXPECT_EQ(stage.engine.scene()->name(), "Next");
        return std::make_pair(stage.rec.history, stage.trace);
    };
    auto at_once = run(false);
    auto held = run(true);
    EXPECT_EQ(held.first, at_once.first);
    EXPECT_EQ(held.second, at_once.second);
}

} // namespace
} // namespace ts::test
