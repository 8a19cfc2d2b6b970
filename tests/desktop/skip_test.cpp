#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/run/scene.hpp"
#include "apps/desktop/session.hpp"
#include "files.hpp"
#include "session_input.hpp"

namespace fs = std::filesystem;

namespace {

using namespace ts::test;

// A new game of the demo from its first splash, one tap on each opening and cutscene skipping it: the
// recording holds only the tap on the menu, and replays headless to the same store and scene, the player
// acting in the first room.
TEST(Skip, ARecordingMadeWithSkipsReplaysHeadlessToTheSameStore)
{
    const ReplayFolder folder("skip");

    ts::DesktopDisplay display;
    auto session = recording_session(display, kDemo, folder.played, folder.script);
    ASSERT_TRUE(session);
    ts::Engine& engine = session->engine();

    // The middle of the content, the content's (640, 360), at 1.5 times below a 60-pixel bar.
    auto click = [&] {
        session->handle(mouse_at_pixel(SDL_MOUSEBUTTONDOWN, 960, 600));
        session->handle(mouse_at_pixel(SDL_MOUSEBUTTONUP, 960, 600));
    };
    // Clicks once in each scene where a tap skips, until `until` says stop; returns the scenes clicked.
    auto skip_through = [&](auto until) {
        std::vector<std::string> clicked;
        int shown = 0;
        for (; !until() && shown < 3000; ++shown) {
            if (session->comfort().skip_offered(engine) && !session->comfort().skipping() &&
                (clicked.empty() || clicked.back() != engine.scene()->name())) {
                clicked.push_back(engine.scene()->name());
                click();
            }
            session->step(1.0 / 60);
        }
        std::cout << "[ shown    ] " << shown << " displayed frames to " << engine.scene()->name() << std::endl;
        EXPECT_LT(shown, 3000);
        return clicked;
    };
    const std::uint64_t start = engine.frame_count();
    EXPECT_EQ(skip_through([&] { return engine.scene()->name() == "Menu"; }),
              (std::vector<std::string>{"Splash", "Splash2", "Title"}));
    EXPECT_GT(engine.frame_count() - start, 3000u) << "the openings' frames all ran";
    session->step(1.0 / 60);
    click(); // New game
    EXPECT_EQ(skip_through([&] { return ts::player_can_act(engine) && engine.scene_time() > 1; }),
              (std::vector<std::string>{"Intro", "Intro2", "Dark", "Bed", "Room0"}));
    EXPECT_EQ(engine.scene()->name(), "Room0");
    for (int i = 0; i < 10; ++i)
        session->step(1.0 / 60);
    const std::string scene = engine.scene()->name();
    session->close();
    session.reset();

    folder.expect_replay_matches(kDemo, scene);
}

} // namespace
