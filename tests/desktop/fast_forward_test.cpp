#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/run/scene.hpp"
#include "apps/desktop/session.hpp"
#include "files.hpp"
#include "session_input.hpp"

namespace fs = std::filesystem;

namespace {

using namespace ts::test;

// A new game of the demo from its first splash, fast-forward held through the splashes and the intro: the
// recording replays headless to the same store and scene, and holds the one tap on the menu, none of the
// presses on the control.
TEST(FastForward, ARecordingMadeFastForwardReplaysHeadlessToTheSameStore)
{
    const ReplayFolder folder("fast_forward");

    ts::DesktopDisplay display;
    auto session = recording_session(display, kDemo, folder.played, folder.script);
    ASSERT_TRUE(session);
    ts::Engine& engine = session->engine();

    // Holds the fast-forward control until `until` says stop; returns the displayed frames it took.
    auto hold_through = [&](auto until) {
        ASSERT_EQ(session->comfort().controls().size(), 1u) << engine.scene()->name();
        const ts::Rect c = session->comfort().controls()[0];
        session->handle(mouse_at_pixel(SDL_MOUSEBUTTONDOWN, c.x + c.w / 2, c.y + c.h / 2));
        int shown = 0;
        while (!until() && shown < 3000) {
            session->step(1.0 / 60);
            ++shown;
        }
        session->handle(mouse_at_pixel(SDL_MOUSEBUTTONUP, c.x + c.w / 2, c.y + c.h / 2));
        std::cout << "[ shown    ] " << shown << " displayed frames to " << engine.scene()->name() << std::endl;
        EXPECT_LT(shown, 3000);
    };
    const std::uint64_t start = engine.frame_count();
    hold_through([&] { return engine.scene()->name() == "Menu"; });
    EXPECT_GT(engine.frame_count() - start, 3000u) << "the splashes ran faster than shown";
    session->step(1.0 / 60);
    // New game: the middle of the menu, the content's (640, 360), at 1.5 times below a 60-pixel bar.
    session->handle(mouse_at_pixel(SDL_MOUSEBUTTONDOWN, 960, 600));
    session->handle(mouse_at_pixel(SDL_MOUSEBUTTONUP, 960, 600));
    int on_menu = 0;
    for (; on_menu < 600 && engine.scene()->name() == "Menu"; ++on_menu)
        session->step(1.0 / 60);
    std::cout << "[ shown    ] " << on_menu << " displayed frames on the menu after its tap" << std::endl;
    ASSERT_EQ(engine.scene()->name(), "Intro");
    // Room0 opens on a cutscene: the player can act once its first frame is past and it has played.
    hold_through([&] { return ts::player_can_act(engine) && engine.scene_time() > 1; });
    EXPECT_EQ(engine.scene()->name(), "Room0");
    for (int i = 0; i < 10; ++i)
        session->step(1.0 / 60);
    const std::string scene = engine.scene()->name();
    session->close();
    session.reset();

    folder.expect_replay_matches(kDemo, scene);
}

} // namespace
