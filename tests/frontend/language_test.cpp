// The running language: asked for, the player's setting, the device's, else the content's first.

#include "frontend/language.hpp"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/startup.hpp"

namespace {

TEST(Language, TheMostBindingChoiceTheContentHasRuns)
{
    ts::OpenedContent opened = ts::open_content(TAPSTAGE_DEMO_DIR);
    ASSERT_TRUE(opened.content) << opened.problem;
    ts::Content& content = *opened.content;
    struct Case {
        const char* what;
        ts::LanguageChoice choice;
        std::string runs;
    };
    const std::vector<Case> cases = {
        {"nothing: the content's first", {std::nullopt, "", ""}, "en"},
        {"the device's locale", {std::nullopt, "", "de_AT.UTF-8"}, "de"},
        {"a device language the content lacks", {std::nullopt, "", "fr-FR"}, "en"},
        {"the setting over the device", {std::nullopt, "en", "de-DE"}, "en"},
        {"a setting the content lacks", {std::nullopt, "fr", "de-DE"}, "de"},
        {"asked for over everything", {"de", "en", "en-US"}, "de"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        content.set_language(c.runs == "en" ? "de" : "en"); // another one ran before
        EXPECT_EQ(ts::choose_language(content, c.choice), std::nullopt);
        EXPECT_EQ(content.texts().language(), c.runs);
    }
    EXPECT_EQ(ts::choose_language(content, {"../de", "", ""}),
              "no language \"../de\" in the content (its languages: en, de)");
    EXPECT_EQ(content.texts().language(), "de") << "a refusal changes nothing";
    EXPECT_EQ(ts::language_names(content),
              (std::vector<std::pair<std::string, std::string>>{{"en", "English"}, {"de", "Deutsch"}}));
}

TEST(Language, TheLocaleIsReadAsTheCLibraryReadsIt)
{
    const auto set = [](const char* name, const char* value) {
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    };
    struct Case {
        const char *all, *messages, *lang;
        std::string want;
    };
    for (const Case& c : std::vector<Case>{{nullptr, nullptr, "de_DE.UTF-8", "de_DE.UTF-8"},
                                           {nullptr, "fr_FR", "de_DE.UTF-8", "fr_FR"},
                                           {"pt_BR", "fr_FR", "de_DE", "pt_BR"},
                                           {"C", nullptr, "de_DE", ""},
                                           {nullptr, nullptr, "C.UTF-8", ""},
                                           {nullptr, nullptr, nullptr, ""}}) {
        set("LC_ALL", c.all);
        set("LC_MESSAGES", c.messages);
        set("LANG", c.lang);
        EXPECT_EQ(ts::locale_language(), c.want);
    }
}

} // namespace
