#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "engine/load/loader.hpp"
#include "engine/reflect/reflect.hpp"
#include "engine/run/display.hpp"
#include "engine/run/scene.hpp"
#include "game/components.hpp"
#include "frontend/comfort.hpp"
#include "frontend/pointer.hpp"
#include "frontend/recorder.hpp"
#include "frontend/runner.hpp"
#include "frontend/script.hpp"
#include "frontend/session.hpp"

namespace fs = std::filesystem;

namespace {

// Two openings and a room: a title card that loads the next scene 12 s after its ball lies in its area, an
// ending that stores where it goes at its contact and loads the room 6 s later, and a room where the player
// acts. Beside them a scene without a player whose door answers taps.
constexpr const char* kCard = R"({"name": "Card", "objects": [
    {"id": "Camera", "camera": {"half_height": 3.6}},
    {"id": "Logo", "collider": {"size": [2, 2], "trigger": true}, "components": [{"type": "Logo", "fields": {"NameLevel": "Ending"}}]},
    {"id": "Ball", "tag": "Item", "body": true, "collider": {"size": [0.5, 0.5]}}
]})";
constexpr const char* kEnding = R"({"name": "Ending", "objects": [
    {"id": "Camera", "camera": {"half_height": 3.6}},
    {"id": "Black", "animator": {"initial": "Idle", "states": {"Idle": {}, "Off": {"length": 2, "fade": [0, 1]}}}},
    {"id": "End", "collider": {"size": [2, 2], "trigger": true},
     "components": [{"type": "EndMenu", "fields": {"NextLevel": "Room", "ThisLevel": "Ending", "_BlackOffAnim": "Black"}}]},
    {"id": "Ball", "tag": "Item2", "body": true, "collider": {"size": [0.5, 0.5]}}
]})";
constexpr const char* kRoom = R"({"name": "Room", "objects": [
    {"id": "Camera", "camera": {"half_height": 3.6}},
    {"id": "Manager", "components": [{"type": "GameManager", "fields": {"PouseMenu": "Menu"}}]},
    {"id": "Menu", "active": false},
    {"id": "Walker", "position": [0, -2], "collider": {"size": [0.5, 1], "trigger": true}, "components": [{"type": "Player", "fields": {}}]}
]})";
constexpr const char* kDoorway = R"({"name": "Doorway", "objects": [
    {"id": "Camera", "camera": {"half_height": 3.6}},
    {"id": "Door", "position": [3, 0], "collider": {"size": [1, 2]}, "components": [{"type": "LoadScene", "fields": {}}]}
]})";

using Lines = std::vector<std::string>;

// A clock that goes on by 1/256 s each time it is read: a skip's budget of 12 ms then fits a known number
// of frames.
struct StepClock {
    double step = 1.0 / 256;
    double t = 0;
    double operator()() { return t += step; }
};

class SkipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("tapstage_skip_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        write(dir / "game.json",
              R"({"title": "Skip", "first_scene": "Card", "screen": {"width": 1280, "height": 720}})");
        write(dir / "scenes" / "Card.json", kCard);
        write(dir / "scenes" / "Ending.json", kEnding);
        write(dir / "scenes" / "Room.json", kRoom);
        write(dir / "scenes" / "Doorway.json", kDoorway);
        pointer.set_letterbox(ts::Letterbox::fit(1280, 720, 1280, 720));
    }
    void TearDown() override { fs::remove_all(dir); }

    static void write(const fs::path& path, const std::string& text)
    {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }

    std::unique_ptr<ts::GameSession> open(Lines& trace, const std::string& store = "progress.json",
                                          std::function<bool(std::string_view)> scene_ready = nullptr)
    {
        ts::GameOptions options;
        options.content_dir = dir;
        options.store_path = dir / store;
        options.trace = [&trace](std::string_view line) { trace.emplace_back(line); };
        options.scene_ready = std::move(scene_ready);
        std::string problem;
        auto game = ts::GameSession::open(options, display, errors, problem);
        EXPECT_TRUE(game) << problem << errors.str();
        return game;
    }

    // A tap by a finger between two displayed frames, at a content pixel.
    void tap(ts::Vec2 at = {640, 360})
    {
        ASSERT_TRUE(pointer.press(ts::PrimaryPointer::Source::Touch, ++finger, at));
        pointer.release(ts::PrimaryPointer::Source::Touch, finger);
    }

    // One displayed frame of 1/60 s; every input the game sees is kept in `seen`.
    int shown(ts::GameSession& game, double dt = 1.0 / 60)
    {
        return ts::run_display_frame(game, comfort, pointer, dt, [this](const ts::Input& in) { seen.push_back(in); });
    }

    bool game_saw_a_press() const
    {
        return std::any_of(seen.begin(), seen.end(), [](const ts::Input& in) { return in.pointer_pressed; });
    }
    bool game_saw_the_pointer_down() const
    {
        return std::any_of(seen.begin(), seen.end(), [](const ts::Input& in) { return in.pointer_held; });
    }

    bool hint_drawn(const ts::GameSession& game)
    {
        std::vector<ts::DrawItem> items;
        comfort.draw(game.engine(), ts::Letterbox::fit(1280, 720, 1280, 720), items);
        return std::any_of(items.begin(), items.end(), [](const ts::DrawItem& d) {
            return d.kind == ts::DrawItem::Kind::Text && d.text == "Tap to skip";
        });
    }

    fs::path dir;
    ts::RecordingDisplay display;
    std::ostringstream errors;
    ts::PrimaryPointer pointer;
    ts::Comfort comfort;
    std::vector<ts::Input> seen;
    std::int64_t finger = 0;
};

// One tap on each opening runs it to its end within a displayed frame or a few; the game never sees the taps,
// and it reaches the room after exactly the frames, store and trace of the openings played at normal speed.
TEST_F(SkipTest, OneTapSkipsEachOpeningToTheSameFramesStoreAndTrace)
{
    Lines plain_trace;
    std::uint64_t plain_frames = 0;
    ts::Store::Values plain_store;
    {
        auto plain = open(plain_trace, "plain.json");
        ASSERT_TRUE(plain);
        while (!ts::player_can_act(plain->engine()) && plain->engine().frame_count() < 5000)
            plain->step(1.0 / 60, {});
        ASSERT_EQ(plain->engine().scene()->name(), "Room");
        plain_frames = plain->engine().frame_count();
        plain_store = plain->store().values();
        ASSERT_EQ(plain->store().get_text("ThisLevel"), "Ending") << "the ending stores where it goes";
    }

    Lines trace;
    auto game = open(trace);
    ASSERT_TRUE(game);
    ts::Engine& engine = game->engine();
    comfort.set_clock([] { return 0.0; }); // a machine too fast to measure: only the skip's own end stops it
    shown(*game);
    EXPECT_TRUE(comfort.skip_offered(engine));

    tap();
    shown(*game);
    EXPECT_EQ(engine.scene()->name(), "Ending") << "the card's 12 s in one displayed frame";
    EXPECT_FALSE(comfort.skipping()) << "a skip ends with the scene it began in";
    const std::uint64_t at_ending = engine.frame_count();
    shown(*game);
    EXPECT_EQ(engine.frame_count(), at_ending + 1) << "the next scene plays at normal speed until tapped";

    tap();
    shown(*game);
    EXPECT_EQ(engine.scene()->name(), "Room");
    EXPECT_TRUE(ts::player_can_act(engine));
    EXPECT_FALSE(game_saw_a_press());
    EXPECT_FALSE(game_saw_the_pointer_down());
    EXPECT_EQ(engine.frame_count(), plain_frames) << "the skipped frames are the frames of normal speed";
    EXPECT_EQ(game->store().values(), plain_store);
    EXPECT_EQ(trace, plain_trace);

    // Where the player can act a tap is the game's again.
    tap();
    shown(*game);
    EXPECT_TRUE(seen.back().pointer_pressed);
    EXPECT_EQ(engine.frame_count(), plain_frames + 1);
}

// A scene whose files have not come holds its load: a skip stops at it, no frame runs (the comfort layer's
// neither) until they have come, and the game then reaches the room after the same frames, store and trace as
// when every file was there.
TEST_F(SkipTest, AHeldSceneLoadStopsTheFramesUntilItsFilesHaveCome)
{
    Lines plain_trace;
    std::uint64_t plain_frames = 0;
    {
        auto plain = open(plain_trace, "plain.json");
        ASSERT_TRUE(plain);
        while (!ts::player_can_act(plain->engine()) && plain->engine().frame_count() < 5000)
            plain->step(1.0 / 60, {});
        plain_frames = plain->engine().frame_count();
    }

    bool room_here = false;
    Lines trace;
    auto game = open(trace, "progress.json", [&](std::string_view scene) { return scene != "Room" || room_here; });
    ASSERT_TRUE(game);
    ts::Engine& engine = game->engine();
    comfort.set_clock([] { return 0.0; });
    shown(*game);
    tap();
    shown(*game);
    ASSERT_EQ(engine.scene()->name(), "Ending");
    tap();
    shown(*game);
    EXPECT_TRUE(engine.load_held()) << "the skip stops at the load it cannot make";
    EXPECT_TRUE(game->waiting_for_scene());
    EXPECT_EQ(engine.scene()->name(), "Ending");
    const std::uint64_t held_at = engine.frame_count();
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(shown(*game), 0);
    EXPECT_EQ(engine.frame_count(), held_at) << "no frame runs while the room's files are on their way";

    room_here = true;
    EXPECT_EQ(shown(*game), 1) << "the load ends the frame that asked for it, and the next one runs";
    EXPECT_EQ(engine.scene()->name(), "Room");
    EXPECT_FALSE(game->waiting_for_scene());
    EXPECT_EQ(engine.frame_count(), plain_frames + 1);
    EXPECT_EQ(Lines(trace.begin(), trace.begin() + static_cast<std::ptrdiff_t>(plain_trace.size())), plain_trace);
}

// A finger that skips and stays down is never the game's, not even once the player can act; its next tap is.
TEST_F(SkipTest, AFingerHeldAfterItsSkipStaysTheFrontEndsUntilReleased)
{
    Lines trace;
    auto game = open(trace);
    ASSERT_TRUE(game);
    ASSERT_TRUE(game->engine().load_scene_now("Ending"));
    comfort.set_clock([] { return 0.0; });
    shown(*game);
    ASSERT_TRUE(pointer.press(ts::PrimaryPointer::Source::Touch, 7, {200, 200}));
    for (int i = 0; i < 5; ++i)
        shown(*game);
    ASSERT_TRUE(ts::player_can_act(game->engine()));
    EXPECT_FALSE(game_saw_a_press());
    EXPECT_FALSE(game_saw_the_pointer_down());
    pointer.release(ts::PrimaryPointer::Source::Touch, 7);
    tap();
    shown(*game);
    EXPECT_TRUE(seen.back().pointer_pressed);
    EXPECT_TRUE(seen.back().pointer_held);
}

// A skip runs what fits in its wall-time budget, at most three quarters of the displayed frame, each frame of
// normal length; the rest runs in the displayed frames after.
TEST_F(SkipTest, TheBudgetEndsADisplayedFrame)
{
    struct Case {
        double dt;
        int frames; // with the clock going on by 1/256 s a reading
    };
    for (const Case c : {Case{1.0 / 60, 4}, Case{1.0 / 120, 2}}) {
        SCOPED_TRACE(c.dt);
        Lines trace;
        auto game = open(trace);
        ASSERT_TRUE(game);
        comfort = ts::Comfort();
        comfort.set_clock(StepClock{});
        ts::Engine& engine = game->engine();
        shown(*game, c.dt);
        tap();
        const std::uint64_t before = engine.frame_count();
        EXPECT_EQ(shown(*game, c.dt), c.frames);
        EXPECT_EQ(engine.frame_count(), before + static_cast<std::uint64_t>(c.frames));
        EXPECT_NEAR(engine.scene_time(), static_cast<double>(c.frames + 1) * c.dt, 1e-6)
            << "every frame one of normal length";
        EXPECT_TRUE(comfort.skipping());
        EXPECT_EQ(shown(*game, c.dt), c.frames) << "the skip goes on in the next displayed frame";
        int displayed = 2;
        while (engine.scene()->name() == "Card" && displayed < 1000) {
            shown(*game, c.dt);
            ++displayed;
        }
        EXPECT_EQ(engine.scene()->name(), "Ending");
        EXPECT_FALSE(comfort.skipping());
    }
}

// Where something waits for a tap no skip is offered and the tap is the game's: a scene without a player
// that has a door to tap, a room where the player acts, and that room's pause menu.
TEST_F(SkipTest, NoSkipWhereATapIsAwaited)
{
    Lines trace;
    auto game = open(trace);
    ASSERT_TRUE(game);
    ts::Engine& engine = game->engine();
    struct Case {
        const char* what;
        const char* scene;
        bool paused;
    };
    for (const Case c : {Case{"a door to tap", "Doorway", false}, Case{"the player acts", "Room", false},
                         Case{"the pause menu", "Room", true}}) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(engine.load_scene_now(c.scene));
        if (c.paused) {
            pointer.back();
            shown(*game);
            ASSERT_EQ(engine.time_scale(), 0);
        }
        shown(*game);
        EXPECT_FALSE(comfort.skip_offered(engine));
        seen.clear();
        tap({100, 600});
        shown(*game);
        ASSERT_FALSE(seen.empty());
        EXPECT_TRUE(seen.front().pointer_pressed);
        EXPECT_FALSE(comfort.skipping());
    }
}

// "Tap to skip" is shown the first time a skip is offered, until one is taken, and then never again.
TEST_F(SkipTest, TapToSkipIsShownTheFirstTimeOnly)
{
    Lines trace;
    auto game = open(trace);
    ASSERT_TRUE(game);
    EXPECT_FALSE(hint_drawn(*game)) << "nothing known yet before the first frame";
    shown(*game);
    EXPECT_TRUE(hint_drawn(*game));
    comfort.set_clock([] { return 0.0; });
    tap();
    shown(*game);
    ASSERT_EQ(game->engine().scene()->name(), "Ending");
    shown(*game);
    EXPECT_TRUE(comfort.skip_offered(game->engine()));
    EXPECT_FALSE(hint_drawn(*game)) << "taken once, it is known";

    // Left untaken, it goes when the skip is no longer offered, and stays away.
    ts::Comfort fresh;
    comfort = fresh;
    ASSERT_TRUE(game->engine().load_scene_now("Card"));
    shown(*game);
    EXPECT_TRUE(hint_drawn(*game));
    ASSERT_TRUE(game->engine().load_scene_now("Room"));
    shown(*game);
    EXPECT_FALSE(hint_drawn(*game));
    ASSERT_TRUE(game->engine().load_scene_now("Card"));
    shown(*game);
    EXPECT_FALSE(hint_drawn(*game));
}

// A session with skips, recorded frame by frame, replays through the runner to the same store and trace.
TEST_F(SkipTest, ARecordingWithSkipsReplaysToTheSameStoreAndTrace)
{
    Lines trace;
    std::size_t trace_played = 0;
    std::ostringstream recorded;
    ts::Store::Values played;
    {
        auto game = open(trace);
        ASSERT_TRUE(game);
        ts::Recorder recorder(recorded, game->store(), 60, dir.string());
        auto record = [&](const ts::Input& in) { recorder.frame(in); };
        comfort.set_clock(StepClock{});
        ts::run_display_frame(*game, comfort, pointer, 1.0 / 60, record);
        tap();
        for (int i = 0; i < 400 && !ts::player_can_act(game->engine()); ++i) {
            if (!comfort.skipping())
                tap();
            ts::run_display_frame(*game, comfort, pointer, 1.0 / 60, record);
        }
        ASSERT_TRUE(ts::player_can_act(game->engine()));
        tap({900, 500}); // a walk in the room: the game's
        for (int i = 0; i < 30; ++i)
            ts::run_display_frame(*game, comfort, pointer, 1.0 / 60, record);
        recorder.finish();
        trace_played = trace.size(); // the quit that follows is the session's end, not a frame of play
        game->close();
        played = game->store().values();
    }
    const std::string script_text = recorded.str();
    EXPECT_EQ(script_text.find("tapscreen 640 360"), std::string::npos) << "no skip's tap is recorded\n" << script_text;
    EXPECT_NE(script_text.find("tapscreen 900 500"), std::string::npos) << script_text;

    ts::Registry registry;
    ts::register_components(registry);
    ts::LoadError error;
    auto content = ts::Content::open(dir, registry, error);
    ASSERT_TRUE(content) << error.text();
    ts::Script script = ts::parse_script(script_text + "expect scene Room\n");
    ASSERT_TRUE(script.errors.empty()) << script.errors[0].message;
    ts::RunnerOptions options;
    options.trace = true;
    options.store_path = dir / "replayed.json";
    std::ostringstream out, err;
    ASSERT_EQ(ts::run_script(*content, script, options, out, err), 0) << out.str() << err.str();
    Lines replayed_trace;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("["))
            replayed_trace.push_back(line);
    trace.resize(trace_played);
    EXPECT_EQ(replayed_trace, trace);

    Lines again;
    auto reopened = open(again, "replayed.json");
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->store().values(), played);
}

} // namespace
