#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engine/run/scene.hpp"
#include "apps/desktop/session.hpp"
#include "files.hpp"
#include "session_input.hpp"

namespace fs = std::filesystem;

namespace {

using namespace ts::test;
using Role = ts::AccessEntry::Role;

// The demo's first two rooms played with the keyboard alone: Tab moves the focus through what can be tapped
// until it is on the thing wanted, Enter taps it; cutscenes are skipped by the same means, H opens the hint. The
// session's recording, replayed by the headless runner, ends in the same scene with the same store: every key press was
// exactly a tap.
TEST(Keyboard, PlaysTheFirstTwoRoomsByKeysAlone)
{
    const ReplayFolder folder("keyboard");
    ts::DesktopDisplay display;
    auto session = recording_session(display, kDemo, folder.played, folder.script);
    ASSERT_TRUE(session);
    ts::Engine& engine = session->engine();
    ts::Comfort& comfort = session->comfort();

    auto run = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
            session->step(1.0 / 60);
    };
    auto has = [&](const std::string& name, Role role) {
        return std::any_of(comfort.accessible().begin(), comfort.accessible().end(),
                           [&](const ts::AccessEntry& e) { return e.name == name && e.role == role; });
    };
    // Tab until the focus is on the entry, then Enter; false when it is never reached.
    auto press = [&](const std::string& name, Role role) {
        for (std::size_t i = 0; i <= comfort.accessible().size(); ++i) {
            if (comfort.focus() && comfort.accessible()[*comfort.focus()].name == name &&
                comfort.accessible()[*comfort.focus()].role == role) {
                session->handle(key(SDL_SCANCODE_RETURN));
                session->step(1.0 / 60);
                return true;
            }
            session->handle(key(SDL_SCANCODE_TAB));
        }
        return false;
    };
    // Waits until the entry has been there for half a second (as a player takes in what has come up),
    // pressing "Skip" whenever it is offered, then presses it and lets `then` seconds pass.
    auto act = [&](const std::string& name, double then = 0, Role role = Role::Object) {
        for (int frames = 0, there = 0; there < 30; ++frames) {
            if (frames > 60 * 120) {
                std::string list;
                for (const ts::AccessEntry& e : comfort.accessible())
                    list += e.name + ", ";
                ADD_FAILURE() << "no " << name << " in " << engine.scene()->name() << ": " << list;
                return;
            }
            if (has("Skip", Role::Skip) && !comfort.skipping()) {
                EXPECT_TRUE(press("Skip", Role::Skip));
            }
            there = has(name, role) ? there + 1 : 0;
            session->step(1.0 / 60);
        }
        EXPECT_TRUE(press(name, role)) << name << " in " << engine.scene()->name();
        run(then);
    };

    act("New game", 3.5);
    act("Hairpin", 3);
    act("Hairpin", 0.1, Role::Slot);
    EXPECT_TRUE(std::any_of(comfort.accessible().begin(), comfort.accessible().end(), [](const ts::AccessEntry& e) {
        return e.role == Role::Slot && e.selected;
    })) << "the slot is selected";
    // H in play pauses the game and opens the hint; its Close and the pause menu's Continue by keys too.
    session->handle(key(SDL_SCANCODE_H));
    run(0.5);
    EXPECT_TRUE(comfort.hint_open());
    act("Close", 0.2, Role::Control);
    EXPECT_FALSE(comfort.hint_open());
    act("Continue", 0.5);
    act("Closet door", 4);
    act("Table", 2);
    act("Table", 1);
    EXPECT_EQ(engine.scene()->name(), "TableRoom1");
    act("Small key");
    act("Back", 1.5);
    act("Small key", 0.1, Role::Slot);
    act("Locked door", 13);
    EXPECT_EQ(engine.scene()->name(), "Salon");
    EXPECT_EQ(session->store().get_int("KeySave"), 11);

    // What a screen reader was told on the way: the rooms' titles, the first room's lines, the items taken and used.
    const std::deque<std::string>& said = comfort.announcer().recent();
    auto told = [&](const std::string& words) { return std::find(said.begin(), said.end(), words) != said.end(); };
    std::string all;
    for (const std::string& s : said)
        all += s + " | ";
    EXPECT_TRUE(told("Taken: Small key")) << all;
    EXPECT_TRUE(told("Used: Small key")) << all;
    EXPECT_TRUE(told("The bedroom")) << all;
    EXPECT_TRUE(told("The salon")) << all;

    const std::string scene = engine.scene()->name();
    session->close();
    session.reset();
    {
        std::ofstream more(folder.script, std::ios::app);
        more << "expect scene " << scene << "\nexpect int KeySave 11\n";
    }
    const std::string cmd =
        q(TAPSTAGE_RUNNER_EXE) + " --content " + q(kDemo) + " --store " + q(folder.replayed) + " " + q(folder.script);
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << cmd << "\n" << read(folder.script);
    EXPECT_EQ(read(folder.replayed), read(folder.played));
}

} // namespace
