#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>

#include "png.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path kData = TAPSTAGE_DESKTOP_DATA;

int run(const std::string& command)
{
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string q(const fs::path& p) { return "'" + p.string() + "'"; }

/// Runs a script of the test content through the desktop's offscreen screenshot and reads the PNG back.
ts::png::Image screenshot(const std::string& script)
{
    fs::path out =
        fs::temp_directory_path() / ("tapstage_desktop_" + script + "_" + std::to_string(::getpid()) + ".png");
    std::string cmd = q(TAPSTAGE_DESKTOP_EXE) + " --content " + q(kData / "content") + " --script " +
                      q(kData / (script + ".script")) + " --screenshot " + q(out);
    EXPECT_EQ(run(cmd), 0) << cmd;
    std::string error;
    auto image = ts::png::read_file(out, error);
    EXPECT_TRUE(image) << error;
    fs::remove(out);
    return image.value_or(ts::png::Image{});
}

struct Probe {
    const char* what;
    int x, y;
    std::uint32_t rgb;
    int tolerance;
};

void check(const ts::png::Image& img, std::initializer_list<Probe> probes)
{
    ASSERT_EQ(img.width, 1280);
    ASSERT_EQ(img.height, 720);
    for (const Probe& p : probes) {
        std::uint32_t got = img.at(p.x, p.y) >> 8;
        for (int shift : {16, 8, 0}) {
            int want = int((p.rgb >> shift) & 0xff), have = int((got >> shift) & 0xff);
            EXPECT_NEAR(have, want, p.tolerance)
                << p.what << " at (" << p.x << ", " << p.y << "): got #" << std::hex << got << ", expected #" << p.rgb;
        }
    }
}

// Pixels whose red, green and blue all lie above 200 (light) or all below 80 (dark).
int count_pixels(const ts::png::Image& img, int x0, int y0, int x1, int y1, bool light)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            std::uint32_t c = img.at(x, y);
            int r = int(c >> 24), g = int((c >> 16) & 0xff), b = int((c >> 8) & 0xff);
            if (light ? (r > 200 && g > 200 && b > 200) : (r < 80 && g < 80 && b < 80))
                ++n;
        }
    return n;
}

int light_pixels(const ts::png::Image& img, int x0, int y0, int x1, int y1)
{
    return count_pixels(img, x0, y0, x1, y1, true);
}

// The room of tests/desktop/content: 1280 x 720 pixels, 72 to a world unit, the camera at the origin.
TEST(Screenshot, RoomAfterTakingAnItemShowsTheSlotAndTheDialogBox)
{
    ts::png::Image img = screenshot("taken");
    check(img, {
                   {"the key's inventory slot, under the camera at (-7, 4)", 106, 42, 0x2060c0, 0},
                   {"the empty second slot shows the wall", 214, 42, 0x705838, 0},
                   {"the dialog box", 260, 619, 0x183048, 0},
                   {"the dialog box's normal background", 370, 575, 0x24486c, 0},
                   {"the lamp, an ellipse, at its centre", 928, 216, 0xf0e0a0, 0},
                   {"outside the lamp's rounded corner", 860, 184, 0x705838, 0},
                   {"the floor", 100, 700, 0x3a2a1a, 0},
                   {"the fader, still clear", 1000, 300, 0x705838, 0},
                   {"the notice's corner", 176, 226, 0xf0ecd8, 0},
               });
    EXPECT_GT(light_pixels(img, 400, 595, 880, 645), 150) << "the line in the dialog box";
    EXPECT_EQ(light_pixels(img, 860, 350, 1270, 450), 0) << "no text where none is";
    EXPECT_GT(light_pixels(img, 120, 55, 152, 90), 10) << "the slot's label";
    // On a light notice the text is dark, so that it can be read.
    EXPECT_GT(count_pixels(img, 180, 230, 380, 275, false), 100) << "the notice's text";
}

TEST(Screenshot, FaderHalfWayDarkensEverythingByHalf)
{
    ts::png::Image img = screenshot("fading");
    check(img, {
                   {"the wall through the fader", 1000, 300, 0x382c1c, 2},
                   {"the key's slot through the fader", 106, 42, 0x103060, 2},
                   {"the floor through the fader", 100, 700, 0x1d150d, 2},
               });
}

} // namespace
