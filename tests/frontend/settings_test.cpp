#include "frontend/settings.hpp"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace ts {
namespace {

namespace fs = std::filesystem;

struct TempDir {
    fs::path path;
    explicit TempDir(const char* name)
        : path(fs::temp_directory_path() / (std::string(name) + "_" + std::to_string(::getpid())))
    {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir()
    {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::trunc) << text; }

Settings changed()
{
    Settings s;
    s.music = 30;
    s.effects = 0;
    s.ambience = 55;
    s.muted = true;
    s.text_size = 150;
    s.fast_forward = 8;
    s.reveal = false;
    s.reduced_motion = true;
    s.fullscreen = true;
    s.window_width = 1000;
    s.window_height = 600;
    s.language = "de";
    return s;
}

TEST(Settings, LiveBesideTheStoreAndNeverInIt)
{
    EXPECT_EQ(settings_path_for("/a/b/progress.json"), fs::path("/a/b/progress.settings.json"));
    EXPECT_EQ(settings_path_for("save"), fs::path("save.settings.json"));

    const TempDir dir("tapstage_settings_roundtrip");
    const SettingsFile file(settings_path_for(dir.path / "progress.json"));
    std::ostringstream err;
    EXPECT_EQ(file.load(err), Settings{}) << "a first run has the defaults";
    ASSERT_TRUE(file.save(changed(), err));
    EXPECT_EQ(file.load(err), changed());
    EXPECT_EQ(err.str(), "");
    EXPECT_FALSE(fs::exists(dir.path / "progress.json"));
}

TEST(Settings, ValuesOutOfRangeOrOfTheWrongTypeKeepTheirDefaults)
{
    const TempDir dir("tapstage_settings_range");
    const fs::path path = dir.path / "s.settings.json";
    write(path, R"({"format": "tapstage-store", "version": 1, "values": {
        "music": 101, "effects": -1, "ambience": 40, "muted": 2, "reveal": 0, "text_size": 10,
        "fast_forward": "fast", "window_width": 900, "language": "../de"}})");
    std::ostringstream err;
    const Settings s = SettingsFile(path).load(err);
    Settings want;
    want.ambience = 40;
    want.reveal = false;
    want.window_width = 900;
    EXPECT_EQ(s, want);
}

TEST(Settings, ACorruptFileFallsBackToTheDefaultsAndIsKeptAside)
{
    const TempDir dir("tapstage_settings_corrupt");
    const fs::path path = dir.path / "progress.settings.json";
    write(path, "{\"format\": \"tapstage-store\", \"vers");
    std::ostringstream err;
    EXPECT_EQ(SettingsFile(path).load(err), Settings{});
    EXPECT_NE(err.str().find(path.string() + " cannot be parsed"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("starting empty"), std::string::npos) << err.str();
    std::ifstream kept(fs::path(path).concat(".corrupt"));
    std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "{\"format\": \"tapstage-store\", \"vers");
}

// A process saving two different settings in turn is killed at random moments: the file left always
// loads, without a complaint, as one of the two.
TEST(Settings, SurviveAKillDuringTheirSave)
{
    const TempDir dir("tapstage_settings_kill");
    const fs::path path = dir.path / "progress.settings.json";
    const Settings a{}, b = changed();
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const SettingsFile file(path);
            std::ostringstream err;
            for (int i = 0;; ++i)
                if (!file.save(i % 2 ? a : b, err))
                    ::_exit(3);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(1000 + 997 * round));
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself, so a save failed";
        std::ostringstream err;
        const Settings got = SettingsFile(path).load(err);
        EXPECT_EQ(err.str(), "");
        EXPECT_TRUE(got == a || got == b);
    }
    for (const auto& entry : fs::directory_iterator(dir.path))
        EXPECT_EQ(entry.path().string().find(".corrupt"), std::string::npos) << entry.path();
}

} // namespace
} // namespace ts
