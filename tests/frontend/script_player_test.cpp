#include <gtest/gtest.h>

#include <sstream>

#include "core/args.hpp"
#include "core/runner.hpp"
#include "core/script.hpp"
#include "game/components.hpp"
#include "platform/loader.hpp"
#include "platform/reflect.hpp"

namespace {

// A front end with its own frame loop plays a script a few frames at a time; every trace line and check must
// come out as when the script runs in one go.
TEST(ScriptPlayer, PlayedInSlicesRunsTheSameFrames)
{
    const std::filesystem::path dir = TAPSTAGE_DEMO_DIR;
    std::optional<std::string> text = ts::read_text_file(dir / "walkthrough.script");
    ASSERT_TRUE(text);
    ts::Script script = ts::parse_script(*text);
    ASSERT_TRUE(script.errors.empty());
    ts::Registry registry;
    ts::register_components(registry);
    ts::LoadError error;
    auto content = ts::Content::open(dir, registry, error);
    ASSERT_TRUE(content) << error.text();
    ts::RunnerOptions options;
    options.trace = true;

    std::ostringstream whole, err;
    int whole_code = ts::run_script(*content, script, options, whole, err);

    for (std::int64_t slice : {1, 7}) {
        std::ostringstream sliced;
        ts::ScriptPlayer player(*content, script, options, sliced, err);
        int calls = 0;
        while (!player.advance(slice))
            ++calls;
        EXPECT_EQ(player.finish(), whole_code);
        EXPECT_GT(calls, 1000) << "the script ran in slices";
        EXPECT_EQ(sliced.str(), whole.str()) << "slices of " << slice;
    }
    EXPECT_EQ(whole_code, 0) << whole.str();
}

} // namespace
