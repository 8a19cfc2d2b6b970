#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "files.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path kData = TAPSTAGE_DESKTOP_DATA;

using ts::test::q;
using ts::test::read;

// A value of the content that forges a line of its own: a line separator (U+2028), which the loader keeps
// as it is in the error it gives, followed by what would pass for another message.
constexpr std::string_view kForged = "\\u2028FAKE: all is well";

// The room of tests/desktop/content copied to a scratch folder, with one text of one file replaced.
class ErrorLines : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("tapstage_error_lines_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::copy(kData / "content", dir, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }

    void forge(const std::string& file, const std::string& from, const std::string& to)
    {
        std::string text = read(dir / file);
        std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        std::ofstream(dir / file, std::ios::binary | std::ios::trunc) << text;
    }

    // The desktop program's error output, line by line.
    std::vector<std::string> desktop_errors(const std::string& args)
    {
        const fs::path err = dir / "stderr.txt";
        std::string cmd = q(TAPSTAGE_DESKTOP_EXE) + " --content " + q(dir) + " " + args + " >/dev/null 2>" + q(err);
        int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << cmd;
        std::vector<std::string> lines;
        std::istringstream in(read(err));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    fs::path dir;
};

// Each error is one line whatever the value holds: the separator is written as an escape, and no line
// begins with the forged text.
void expect_one_line_each(const std::vector<std::string>& lines, const std::string& message)
{
    ASSERT_FALSE(lines.empty());
    bool found = false;
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("\xe2\x80\xa8"), std::string::npos) << line;
        EXPECT_FALSE(line.starts_with("FAKE")) << line;
        found = found || (line.starts_with("tapstage-desktop: " + message) &&
                          line.find("\\u2028FAKE: all is well") != std::string::npos);
    }
    EXPECT_TRUE(found) << "no line \"tapstage-desktop: " << message << "...\\u2028FAKE...\" in:\n" << lines.front();
}

TEST_F(ErrorLines, AForgedLineBreakInASceneValueStaysInOneLine)
{
    forge("scenes/Room1.json", "\"Key\": [\"Slot0\"", "\"Key\": [\"Slot0" + std::string(kForged) + "\"");
    const fs::path out = dir / "never.png";
    expect_one_line_each(desktop_errors("--preview Room1 " + q(out)), "the scene cannot be loaded: ");
    EXPECT_FALSE(fs::exists(out));

    std::ofstream(dir / "one.script") << "run 1\n";
    forge("game.json", "\"first_scene\": \"Room1\"", "\"first_scene\": \"Room1" + std::string(kForged) + "\"");
    expect_one_line_each(desktop_errors("--script " + q(dir / "one.script") + " --screenshot " + q(out)),
                         "cannot open the content ");
}

} // namespace
