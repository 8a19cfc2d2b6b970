// The walks of phases 2, 4 and 7 while their components change what runs: an object shown or hidden by an
// earlier component of the same walk, a scene asked for, a component added, a callback that fails.

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine_test_support.hpp"

namespace ts::test {
namespace {

/// A component with no update of its own: it logs its awake, start and late update.
class StartOnly : public Component {
public:
    static constexpr const char* type_name = "StartOnly";
    Recorder* rec = nullptr;
    void awake() override { note("awake"); }
    void start() override { note("start"); }
    void late_update() override { note("late_update"); }
    static void describe(TypeBuilder<StartOnly>&) {}

private:
    void note(const char* what)
    {
        if (rec)
            rec->note(object().id() + "." + what);
    }
};

struct WalkCase {
    const char* name;
    // Builds the scene around the probes p, a, c and d, in that order; a acts in frame 1.
    Stage::Builder build;
    Log first;  // the lines of frame 1
    Log second; // the lines of frame 2
    friend void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }
};

class Walk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(Walk, SeesWhatEarlierComponentsOfTheSameFrameChanged)
{
    const WalkCase& c = GetParam();
    Stage stage;
    stage.registry.add<StartOnly>(StartOnly::type_name);
    stage.add_scene("Next", [](Kit& k) { k.probe(k.object("n")); });
    ASSERT_TRUE(stage.open("S", c.build));
    stage.rec.ignore = {".fixed_update"};
    stage.rec.take();
    EXPECT_EQ(stage.frame(), c.first) << "frame 1";
    EXPECT_EQ(stage.frame(), c.second) << "frame 2";
}

// The scene: p, a (whose `callback` runs `hook` in frame 1), c (hidden when `c_hidden`), d.
Stage::Builder around_a(const char* callback, Probe::Hook hook, bool c_hidden = false)
{
    return [callback, hook, c_hidden](Kit& k) {
        k.probe(k.object("p"));
        k.probe(k.object("a")).on[callback] = in_frame_1(hook);
        k.probe(k.object("c", nullptr, !c_hidden));
        k.probe(k.object("d"));
    };
}

const Log kAll = {"p.update",      "a.update",      "c.update",      "d.update",
                  "p.late_update", "a.late_update", "c.late_update", "d.late_update"};
const Log kWithoutC = {"p.update", "a.update", "d.update", "p.late_update", "a.late_update", "d.late_update"};

INSTANTIATE_TEST_SUITE_P(
    FrameOrder, Walk,
    ::testing::
        Values(
            WalkCase{"HiddenByAnEarlierUpdate", around_a("update", hide("c")), kWithoutC, kWithoutC},
            WalkCase{"ShownByAnEarlierUpdateRunsInItsTurn",
                     around_a("update", show("c"), true),
                     {"p.update", "a.update", "c.awake", "c.start", "c.update", "d.update", "p.late_update",
                      "a.late_update", "c.late_update", "d.late_update"},
                     kAll},
            WalkCase{
                "ShownByALaterUpdateWaitsForTheNextFrame",
                [](Kit& k) {
                    k.probe(k.object("p"));
                    k.probe(k.hidden("c"));
                    k.probe(k.object("z")).on["update"] = in_frame_1(show("c"));
                },
                {"p.update", "z.update", "c.awake", "p.late_update", "z.late_update"},
                {"c.start", "p.update", "c.update", "z.update", "p.late_update", "c.late_update", "z.late_update"}},
            WalkCase{"ShownAndHiddenInOneUpdate",
                     around_a("update", both(show("c"), hide("c")), true),
                     {"p.update", "a.update", "c.awake", "d.update", "p.late_update", "a.late_update", "d.late_update"},
                     kWithoutC},
            WalkCase{"HiddenAndShownInOneUpdate", around_a("update", both(hide("c"), show("c"))), kAll, kAll},
            WalkCase{
                "HiddenByAnEarlierLateUpdate",
                around_a("late_update", hide("c")),
                {"p.update", "a.update", "c.update", "d.update", "p.late_update", "a.late_update", "d.late_update"},
                kWithoutC},
            WalkCase{"ShownByAnEarlierLateUpdateHasNoLateUpdateBeforeItsStart",
                     around_a("late_update", show("c"), true),
                     {"p.update", "a.update", "d.update", "p.late_update", "a.late_update", "c.awake", "d.late_update"},
                     {"c.start", "p.update", "a.update", "c.update", "d.update", "p.late_update", "a.late_update",
                      "c.late_update", "d.late_update"}},
            WalkCase{"ShownByAnEarlierUpdateWithoutAnUpdateOfItsOwn",
                     [](Kit& k) {
                         k.probe(k.object("p"));
                         k.probe(k.object("a")).on["update"] = in_frame_1(show("q"));
                         k.add<StartOnly>(k.hidden("q"));
                         k.probe(k.object("d"));
                     },
                     {"p.update", "a.update", "q.awake", "d.update", "p.late_update", "a.late_update", "d.late_update"},
                     {"q.start", "p.update", "a.update", "d.update", "p.late_update", "a.late_update", "q.late_update",
                      "d.late_update"}},
            WalkCase{"LoadAskedForByAnUpdateEndsTheWalk",
                     around_a("update", [](Probe& self) { self.engine().load_scene("Next"); }),
                     {"p.update", "a.update", "n.awake", "n.start"},
                     {"n.update", "n.late_update"}},
            WalkCase{"LoadAskedForByALateUpdateEndsTheWalk",
                     around_a("late_update", [](Probe& self) { self.engine().load_scene("Next"); }),
                     {"p.update", "a.update", "c.update", "d.update", "p.late_update", "a.late_update", "n.awake",
                      "n.start"},
                     {"n.update", "n.late_update"}},
            WalkCase{"RefusedLoadChangesNothing",
                     around_a("update", [](Probe& self) { self.engine().load_scene("Nowhere"); }), kAll, kAll},
            WalkCase{"FailingUpdateEndsItselfAndTheWalkGoesOn",
                     around_a("update",
                              [](Probe& self) {
                                  self.note("before");
                                  self.Target->id();
                              }),
                     {"p.update", "a.update", "a.before", "c.update",
                      "d.update", "p.late_update", "a.late_update", "c.late_update", "d.late_update"},
                     kAll},
            WalkCase{"FailingUpdateAfterAShowStillShows",
                     around_a(
                         "update",
                         [](Probe& self) {
                             other(self, "c").show();
                             self.Target->id();
                         },
                         true),
                     {"p.update", "a.update", "c.awake", "c.start", "c.update", "d.update", "p.late_update",
                      "a.late_update", "c.late_update", "d.late_update"},
                     kAll},
            WalkCase{"ComponentAddedDuringTheWalkIsNotCalledInIt",
                     around_a("update",
                              [](Probe& self) {
                                  auto added = Registry::instantiate(self.type());
                                  auto& probe = static_cast<Probe&>(*added);
                                  probe.label = "added";
                                  probe.rec = self.rec;
                                  other(self, "d").add_component(std::move(added));
                              }),
                     kAll, kAll},
            WalkCase{"ComponentAddedToAHiddenObjectIsNotWalkedOnceShown",
                     around_a("update",
                              both(
                                  [](Probe& self) {
                                      auto added = Registry::instantiate(self.type());
                                      auto& probe = static_cast<Probe&>(*added);
                                      probe.label = "added";
                                      probe.rec = self.rec;
                                      other(self, "c").add_component(std::move(added));
                                  },
                                  show("c")),
                              true),
                     {"p.update", "a.update", "c.awake", "added.awake", "c.start", "c.update", "d.update",
                      "p.late_update", "a.late_update", "c.late_update", "d.late_update"},
                     {"added.start", "p.update", "a.update", "c.update", "d.update", "p.late_update", "a.late_update",
                      "c.late_update", "d.late_update"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A fixed update that hides, shows or asks for a scene changes the rest of its own walk at once.
TEST(FrameOrder, FixedUpdateWalkSeesWhatEarlierOnesChanged)
{
    Stage stage;
    stage.add_scene("Next", [](Kit& k) { k.probe(k.object("n")); });
    ASSERT_TRUE(stage.open("S", [](Kit& k) {
        k.probe(k.object("a")).on["fixed_update"] = [](Probe& self) {
            auto f = self.engine().frame_count();
            if (f == 1)
                other(self, "b").hide();
            if (f == 2)
                other(self, "b").show();
            if (f == 3)
                self.engine().load_scene("Next");
        };
        k.probe(k.object("b"));
        k.probe(k.object("c"));
    }));
    stage.rec.ignore = {".update", ".late_update"};
    stage.rec.take();
    EXPECT_EQ(stage.frame(0.02), (Log{"a.fixed_update", "c.fixed_update"}));
    EXPECT_EQ(stage.frame(0.02), (Log{"a.fixed_update", "b.fixed_update", "c.fixed_update"}));
    EXPECT_EQ(stage.frame(0.02), (Log{"a.fixed_update", "n.awake", "n.start"}));
}

// Many frames of shows and hides, few and many at a time, by the first component's update (the rest of that
// walk sees them) and by its late update (the rest of that walk, and the next frame, see them): each walk
// (fixed update, update, late update) calls exactly the components active in hierarchy, in scene order, and
// a late update only once started.
TEST(FrameOrder, WalksFollowShowsAndHidesOverManyFrames)
{
    std::vector<std::string> ids;
    Stage stage;
    ASSERT_TRUE(stage.open("S", [&](Kit& k) {
        k.probe(k.object("ctl"));
        std::mt19937 shape(7);
        std::vector<Object*> made;
        for (int i = 0; i < 60; ++i) {
            // Roots, children and grandchildren; a fifth hidden from the start.
            Object* parent = made.empty() || shape() % 3 == 0 ? nullptr : made[shape() % made.size()];
            while (parent && parent->parent() && parent->parent()->parent())
                parent = parent->parent();
            std::string id = "o" + std::to_string(i);
            Object& o = k.object(id, parent, shape() % 5 != 0);
            k.probe(o);
            made.push_back(&o);
            ids.push_back(id);
        }
    }));
    // Scene order is depth first, not creation order.
    std::vector<std::string> in_order;
    for (Object* o : stage.engine.scene()->objects())
        if (o->id() != "ctl")
            in_order.push_back(o->id());
    // The test's own copy of each object's flag and parent.
    std::map<std::string, bool> self_active;
    std::map<std::string, std::string> parent_of;
    for (const std::string& id : in_order) {
        self_active[id] = stage.obj(id).active_self();
        if (Object* p = stage.obj(id).parent())
            parent_of[id] = p->id();
    }
    auto shown = [&](std::string id) {
        for (;;) {
            if (!self_active[id])
                return false;
            auto up = parent_of.find(id);
            if (up == parent_of.end())
                return true;
            id = up->second;
        }
    };
    std::set<std::string> started;
    for (const std::string& id : in_order)
        if (shown(id))
            started.insert(id);

    std::mt19937 rng(11);
    auto toggles = [&]() {
        std::vector<std::string> out;
        // Most frames change little or nothing; some change a third of the scene.
        std::size_t n = rng() % 4 == 0 ? 0 : (rng() % 6 == 0 ? 20 : rng() % 4 + 1);
        for (std::size_t i = 0; i < n; ++i)
            out.push_back(ids[rng() % ids.size()]);
        return out;
    };
    auto flip = [](Probe& self, const std::vector<std::string>& which) {
        for (const std::string& id : which)
            other(self, id).set_active(!other(self, id).active_self());
    };
    std::vector<std::string> in_update, in_late;
    Probe& ctl = stage.probe("ctl");
    ctl.on["update"] = [&](Probe& self) { flip(self, in_update); };
    ctl.on["late_update"] = [&](Probe& self) { flip(self, in_late); };
    stage.rec.ignore = {".awake", ".start"};
    for (int frame = 0; frame < 200; ++frame) {
        in_update = toggles();
        in_late = toggles();
        // One physics step a frame, before the updates: whatever is shown then has started by its turn.
        Log expected = {"ctl.fixed_update"};
        for (const std::string& id : in_order)
            if (shown(id)) {
                expected.push_back(id + ".fixed_update");
                started.insert(id);
            }
        expected.push_back("ctl.update");
        // What the update walk will see: the flags after its first component's flips.
        for (const std::string& id : in_update)
            self_active[id] = !self_active[id];
        for (const std::string& id : in_order)
            if (shown(id)) {
                expected.push_back(id + ".update");
                started.insert(id);
            }
        for (const std::string& id : in_late)
            self_active[id] = !self_active[id];
        expected.push_back("ctl.late_update");
        for (const std::string& id : in_order)
            if (shown(id) && started.count(id))
                expected.push_back(id + ".late_update");
        ASSERT_EQ(stage.frame(0.02), expected) << "frame " << frame;
    }
}

// Every callback of a walk runs with its own component as the running one; between frames there is none.
TEST(FrameOrder, EachCallbackOfAWalkRunsAsItsOwnComponent)
{
    Stage stage;
    ASSERT_TRUE(stage.open("S", [](Kit& k) {
        for (const char* id : {"a", "b", "c"}) {
            Probe& p = k.probe(k.object(id));
            for (const char* cb : {"update", "late_update", "fixed_update"})
                p.on[cb] = [cb](Probe& self) {
                    if (self.engine().running_component() != &self)
                        self.note(std::string("not running in ") + cb);
                    if (self.object().id() == "a")
                        other(self, "b").set_active(self.engine().frame_count() % 2 == 0);
                };
        }
    }));
    for (int i = 0; i < 6; ++i)
        stage.frame(0.02);
    EXPECT_TRUE(grep(stage.rec.take(), "not running").empty());
    EXPECT_EQ(stage.engine.running_component(), nullptr);
}

} // namespace
} // namespace ts::test
