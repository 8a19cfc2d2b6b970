// A runner script played in a window, without --screenshot: the window opens over SDL's offscreen video
// driver, so no display is needed, and the checks are reported as the headless runner reports them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "files.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path kData = TAPSTAGE_DESKTOP_DATA;

using ts::test::q;
using ts::test::read;

// SDL is kept off OpenGL here (the software renderer, no accelerated window framebuffer): over the
// offscreen driver an OpenGL renderer is Mesa's software rasterizer, which SDL loads and unloads again with
// the window, and what that library leaves allocated at its unload the leak checker of the sanitizer build
// can name by no module, so no suppression would match it. The game's drawing is the same either way.
constexpr const char* kWindowEnv =
    "SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0";

TEST(WindowScript, PlaysInAWindowAndReportsEachCheck)
{
    const std::string stem = "tapstage_window_" + std::to_string(::getpid());
    const fs::path store = fs::temp_directory_path() / (stem + ".json");
    const fs::path out = fs::temp_directory_path() / (stem + ".txt");
    const std::string cmd = std::string("env ") + kWindowEnv + " " + q(TAPSTAGE_DESKTOP_EXE) + " --content " +
                            q(kData / "content") + " --store " + q(store) + " --script " + q(kData / "taken.script") +
                            " >" + q(out) + " 2>&1";
    const int status = std::system(cmd.c_str());
    const std::string output = read(out);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd << "\n" << output;
    EXPECT_NE(output.find("ok 11: expect int KeySave 10\n"), std::string::npos) << output;
    EXPECT_NE(output.find("7 passed, 0 failed\n"), std::string::npos) << output;
    for (const fs::path& p : {store, out, fs::path(store).replace_extension(".settings.json")})
        fs::remove(p);
}

} // namespace
