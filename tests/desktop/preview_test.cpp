#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>

#include "apps/desktop/picture.hpp"
#include "files.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path kData = TAPSTAGE_DESKTOP_DATA;

using ts::test::q;

struct Outcome {
    int code = -1;
    std::string err;
};

Outcome desktop(const std::string& args)
{
    fs::path err = fs::temp_directory_path() / ("tapstage_preview_err_" + std::to_string(::getpid()));
    std::string cmd = q(TAPSTAGE_DESKTOP_EXE) + " --content " + q(kData / "content") + " " + args + " 2>" + q(err);
    int status = std::system(cmd.c_str());
    Outcome r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(err);
    std::stringstream s;
    s << in.rdbuf();
    r.err = s.str();
    fs::remove(err);
    return r;
}

fs::path out_file(const std::string& name)
{
    return fs::temp_directory_path() / ("tapstage_preview_" + name + "_" + std::to_string(::getpid()) + ".png");
}

ts::Picture read_back(const fs::path& path)
{
    std::string error;
    auto image = ts::read_picture(path, error);
    EXPECT_TRUE(image) << error;
    fs::remove(path);
    return image.value_or(ts::Picture{});
}

// The room of tests/desktop/content: 72 pixels to a world unit, the camera at the origin; its door's solid
// collider spans x 6.4..7.6 and y -3.5..-1.1, that is pixels 1101..1187 x 439..612.
TEST(Preview, OverlayOutlinesTheCollidersOverTheSceneAtTheContentsSize)
{
    fs::path plain = out_file("plain"), over = out_file("over");
    ASSERT_EQ(desktop("--preview Room1 " + q(plain)).code, 0);
    Outcome r = desktop("--preview Room1 --overlay " + q(over));
    ASSERT_EQ(r.code, 0) << r.err;
    ts::Picture a = read_back(plain), b = read_back(over);
    ASSERT_EQ(b.width, 1280);
    ASSERT_EQ(b.height, 720);
    EXPECT_EQ(b.at(1101, 520) >> 8, 0xff9020u) << "the door's solid outline, in orange";
    EXPECT_NE(a.at(1101, 520) >> 8, 0xff9020u) << "no outline without --overlay";
    EXPECT_EQ(a.at(1140, 540), b.at(1140, 540)) << "inside the door the scene shows through";
}

TEST(Preview, SizeLetterboxesThePictureAsAWindowOfThatSizeWould)
{
    fs::path shot = out_file("sized");
    Outcome r = desktop("--size 844x390 --preview Room1 " + q(shot));
    ASSERT_EQ(r.code, 0) << r.err;
    ts::Picture img = read_back(shot);
    ASSERT_EQ(img.width, 844);
    ASSERT_EQ(img.height, 390);
    // 390 / 720 of the content is 693 pixels wide, centred: bars of 75 and 76 pixels.
    EXPECT_EQ(img.at(30, 200) >> 8, 0u) << "the left bar";
    EXPECT_EQ(img.at(820, 200) >> 8, 0u) << "the right bar";
    EXPECT_NE(img.at(420, 200) >> 8, 0u) << "the room";
}

TEST(Preview, MistakesAreNamed)
{
    struct Case {
        std::string args;
        std::string message;
    };
    const fs::path out = out_file("never");
    const Case cases[] = {
        {"--preview Nowhere " + q(out), "no scene \"Nowhere\" in the content; its scenes are: Room1 Room2"},
        {"--preview ../content/scenes/Room1 " + q(out), "no scene \"../content/scenes/Room1\""},
        {"--preview Room1", "--preview SCENE needs the picture to write"},
        {"--size 844 --preview Room1 " + q(out), "--size needs WIDTHxHEIGHT in pixels"},
        {"--size 0x390 --preview Room1 " + q(out), "--size needs WIDTHxHEIGHT in pixels"},
        {"--size 99999x99999 --preview Room1 " + q(out), "--size needs WIDTHxHEIGHT in pixels"},
        {"--overlay", "--overlay belongs to --preview"},
        {"--size 844x390", "--size sizes an offscreen picture"},
        {"--captions", "--high-contrast and --captions set the comfort layer's settings in a screenshot"},
        {"--announce --script " + q(out), "--announce belongs to playing in a window"},
    };
    for (const Case& c : cases) {
        Outcome r = desktop(c.args);
        EXPECT_EQ(r.code, 2) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
        EXPECT_FALSE(fs::exists(out)) << c.args;
    }
}

} // namespace
