// The content's string tables: texts of scene data and hints named by key, resolved for the running language,
// literal texts read as ever, and each mistake of a table or a reference named.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/load/hints.hpp"
#include "engine/load/loader.hpp"
#include "engine/load/texts.hpp"
#include "loader_fixture.hpp"
#include "temp_dir.hpp"

namespace ts {
namespace {

using namespace loader_fixture;
using test_files::TempDir;

StringTables english_and_german()
{
    StringTables t;
    t.add("en", {{"door", "Front door"}, {"line.1", "Locked."}, {"line.2", "Still locked."}, {"open", "Open"}});
    t.add("de", {{"door", "Haustür"}, {"line.1", "Zu."}, {"line.2", "Immer noch zu."}, {"open", "Offen"}});
    return t;
}

const std::string keyed_room = room(R"(
    {"id": "Door", "name": {"text": "door"}, "visual": {"size": [1, 1], "label": {"text": "open"}},
     "text": {"value": {"text": "line.1"}},
     "components": [{"type": "Probe", "fields": {"Label": {"text": "door"},
                                                 "Texts": [{"text": "line.1"}, "as written", {"text": "line.2"}]}}]})");

TEST(StringTables, KeysResolveInTheRunningLanguageAndLiteralsStayAsWritten)
{
    StringTables texts = english_and_german();
    for (const auto& [language, name, label, line, second] :
         std::vector<std::tuple<std::string, std::string, std::string, std::string, std::string>>{
             {"en", "Front door", "Open", "Locked.", "Still locked."},
             {"de", "Haustür", "Offen", "Zu.", "Immer noch zu."}}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(texts.set_language(language));
        SceneLoad r = load_scene_bytes("scenes/Room.json", keyed_room, registry(), nullptr, &texts);
        ASSERT_FALSE(r.error) << r.error->text();
        const Object& door = *r.scene->find("Door");
        EXPECT_EQ(door.name(), name);
        EXPECT_EQ(door.visual->label, label);
        EXPECT_EQ(door.text->value, line);
        const auto& probe = static_cast<const Probe&>(*door.components()[0]);
        EXPECT_EQ(probe.Label, name);
        EXPECT_EQ(probe.Texts.items(), (std::vector<std::string>{line, "as written", second}));
    }
    // What the reading notes: each text a player reads, by key or as written, with its path.
    texts.set_language("en");
    SceneReading reading = read_scene_bytes("scenes/Room.json", keyed_room, registry(), nullptr, &texts);
    ASSERT_EQ(reading.texts.size(), 7u);
    EXPECT_EQ(reading.texts[0].path, "/objects/0/name");
    EXPECT_EQ(reading.texts[0].key, "door");
    EXPECT_EQ(reading.texts[0].text, "Front door");
    EXPECT_EQ(reading.texts[5].path, "/objects/0/components/0/fields/Texts/1");
    EXPECT_EQ(reading.texts[5].key, "");
    EXPECT_EQ(reading.texts[5].text, "as written");
}

TEST(StringTables, ReferenceMistakesNameThePathAndTheKey)
{
    StringTables texts = english_and_german();
    texts.set_language("de");
    StringTables none;
    struct Case {
        const char* what;
        std::string objects;
        const StringTables* tables;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"a key the running language lacks", R"({"id": "A", "name": {"text": "nope"}})", &texts,
         R"(scenes/Room.json: /objects/0/name: no text "nope" in text/de.json)"},
        {"a key without tables", R"({"id": "A", "text": {"value": {"text": "door"}}})", &none,
         R"(scenes/Room.json: /objects/0/text/value: the text "door" is named by key, but the content has no string tables)"},
        {"no tables at all", R"({"id": "A", "text": {"value": {"text": "door"}}})", nullptr,
         "but the content has no string tables"},
        {"another key in the reference", R"({"id": "A", "name": {"text": "door", "lang": "de"}})", &texts,
         R"(/objects/0/name/lang: unknown key "lang" in a text reference (known keys: "text"))"},
        {"an empty reference", R"({"id": "A", "name": {}})", &texts,
         R"(/objects/0/name: missing "text" in a text reference)"},
        {"an empty key", R"({"id": "A", "name": {"text": ""}})", &texts,
         R"(/objects/0/name/text: expected the key of a text of the string tables, found "")"},
        {"a key that is no text", R"({"id": "A", "name": {"text": 3}})", &texts,
         "/objects/0/name/text: expected a text, found 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneLoad r = load_scene_bytes("scenes/Room.json", room(c.objects), registry(), nullptr, c.tables);
        ASSERT_TRUE(r.error);
        EXPECT_NE(r.error->text().find(c.message), std::string::npos) << r.error->text();
    }
}

TEST(StringTables, LanguageNamesAndTheDeviceLanguage)
{
    for (const char* good : {"en", "de", "pt-BR", "zh-Hant-TW", "x1"})
        EXPECT_TRUE(is_language_name(good)) << good;
    for (const char* bad : {"", "../en", "en/", "e n", "-en", "en-", "en--x", ".", "1en", "en.json"})
        EXPECT_FALSE(is_language_name(bad)) << bad;

    const std::vector<std::string> content = {"en", "de", "pt-BR"};
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"de", "de"},
        {"DE", "de"},
        {"de-AT", "de"},
        {"de_AT.UTF-8", "de"},
        {"de_DE@euro", "de"},
        {"pt-BR", "pt-BR"},
        {"pt_PT", "pt-BR"},
        {"en-US", "en"},
        {"fr-FR", std::nullopt},
        {"", std::nullopt},
        {"../de", std::nullopt},
        {"C", std::nullopt},
    };
    for (const auto& [device, want] : cases)
        EXPECT_EQ(match_language(device, content), want) << device;
}

TEST(StringTables, AContentFolderReadsItsTablesByTheListOfLanguages)
{
    TempDir dir;
    dir.write("scenes/Room.json", room(R"({"id": "A", "name": {"text": "door"}})"));
    dir.write("text/en.json", R"({"door": "Door"})");
    dir.write("text/de.json", R"({"door": "Tür"})");
    dir.write("hints.json", R"({"hints": [{"tiers": [{"text": "door"}, "Look.", "Tap."]}]})");
    LoadError error;
    {
        SCOPED_TRACE("without a list: the files in name order, the first running");
        dir.write("game.json", R"({"first_scene": "Room"})");
        auto content = Content::open(dir.path(), registry(), error);
        ASSERT_TRUE(content) << error.text();
        EXPECT_EQ(content->texts().languages(), (std::vector<std::string>{"de", "en"}));
        EXPECT_EQ(content->texts().language(), "de");
    }
    dir.write("game.json", R"({"first_scene": "Room", "languages": ["en", "de"]})");
    auto content = Content::open(dir.path(), registry(), error);
    ASSERT_TRUE(content) << error.text();
    EXPECT_EQ(content->texts().languages(), (std::vector<std::string>{"en", "de"}));
    std::string why;
    EXPECT_EQ(content->load("Room", why)->find("A")->name(), "Door");
    EXPECT_FALSE(content->set_language("fr"));
    EXPECT_TRUE(content->set_language("de"));
    EXPECT_EQ(content->load("Room", why)->find("A")->name(), "Tür") << "the next load is in the new language";
    auto hints = read_hints(content->files(), error, &content->texts());
    ASSERT_TRUE(hints);
    EXPECT_EQ(hints->rules[0].tiers[0], "Tür");

    struct Case {
        const char* what;
        std::string game;
        std::pair<const char*, const char*> file;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"a listed language without its file",
         R"({"first_scene": "Room", "languages": ["en", "fr"]})",
         {"", ""},
         "game.json: /languages/1: cannot read"},
        {"a language name that is a path",
         R"({"first_scene": "Room", "languages": ["../en"]})",
         {"", ""},
         R"(game.json: /languages/0: expected a language name of letters, digits and "-" ("en", "pt-BR"), found "../en")"},
        {"a language listed twice",
         R"({"first_scene": "Room", "languages": ["en", "en"]})",
         {"", ""},
         R"(game.json: /languages/1: the language "en" is listed twice)"},
        {"a table that is no object",
         R"({"first_scene": "Room", "languages": ["en"]})",
         {"text/en.json", "[1]"},
         "text/en.json: expected an object of text keys and their texts, found [1]"},
        {"a text that is no string",
         R"({"first_scene": "Room", "languages": ["en"]})",
         {"text/en.json", R"({"door": 1})"},
         "text/en.json: /door: expected a text, found 1"},
        {"a file not named by a language",
         R"({"first_scene": "Room"})",
         {"text/en us.json", "{}"},
         "text/en us.json: expected a language name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir d;
        d.write("scenes/Room.json", room(""));
        d.write("text/en.json", R"({"door": "Door"})");
        if (*c.file.first)
            d.write(c.file.first, c.file.second);
        d.write("game.json", c.game);
        LoadError e;
        EXPECT_FALSE(Content::open(d.path(), registry(), e));
        EXPECT_NE(e.text().find(c.message), std::string::npos) << e.text();
    }
}

} // namespace
} // namespace ts
