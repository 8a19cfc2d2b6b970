// What the desktop tests need to run the desktop program as a command and read what it wrote.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace ts::test {

/// The demo's content folder in the source tree.
inline const std::filesystem::path kDemo =
    std::filesystem::path(TAPSTAGE_DESKTOP_DATA) / ".." / ".." / "content" / "demo";

/// A path quoted for the shell of a `std::system` command line.
inline std::string q(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

/// A file's whole content, or the empty text when it cannot be read.
inline std::string read(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/// A scratch folder for a session recorded on the demo and its replay by the headless runner: the session's
/// store (`played`), the replay's (`replayed`) and the recording (`script`); removed at the end.
struct ReplayFolder {
    explicit ReplayFolder(const std::string& name)
        : dir(std::filesystem::temp_directory_path() / ("tapstage_" + name + "_" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "played");
        std::filesystem::create_directories(dir / "replayed");
    }
    ~ReplayFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    ReplayFolder(const ReplayFolder&) = delete;
    ReplayFolder& operator=(const ReplayFolder&) = delete;

    /// The recording holds one tap (the menu's) and, replayed by the headless runner on `content` from an empty
    /// store, ends in `scene` in play with the same store as the session saved.
    void expect_replay_matches(const std::filesystem::path& content, const std::string& scene) const
    {
        const std::string recorded = read(script);
        std::size_t taps = 0;
        for (std::size_t at = recorded.find("tapscreen"); at != std::string::npos;
             at = recorded.find("tapscreen", at + 1))
            ++taps;
        EXPECT_EQ(taps, 1u) << recorded;
        {
            std::ofstream more(script, std::ios::app);
            more << "expect scene " << scene << "\nexpect field GM GameManager CurrentState InGame\n";
        }
        const std::string cmd =
            q(TAPSTAGE_RUNNER_EXE) + " --content " + q(content) + " --store " + q(replayed) + " " + q(script);
        const int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << cmd << "\n" << recorded;
        EXPECT_EQ(read(replayed), read(played));
    }

    std::filesystem::path dir;
    std::filesystem::path played = dir / "played" / "progress.json";
    std::filesystem::path replayed = dir / "replayed" / "progress.json";
    std::filesystem::path script = dir / "session.script";
};

} // namespace ts::test
