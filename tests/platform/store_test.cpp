#include "platform/store.hpp"
#include "platform/store_file.hpp"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <chrono>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace ts {
namespace {

namespace fs = std::filesystem;

constexpr std::int32_t int_min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int_max = std::numeric_limits<std::int32_t>::max();

// A fresh folder per use, removed afterwards.
class TempDir {
public:
    TempDir()
    {
        static int counter = 0;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() / ("tapstage_store_" + std::to_string(::getpid()) + "_" +
                                             std::to_string(counter++) + "_" + (info ? info->name() : "none"));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir()
    {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    fs::path operator/(std::string_view name) const { return path_ / name; }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

void write_file(const fs::path& p, std::string_view text)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
    ASSERT_TRUE(out.good()) << p;
}

std::optional<std::string> read_file(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

fs::path with_suffix(fs::path p, std::string_view suffix)
{
    p += suffix;
    return p;
}

std::size_t line_count(const std::string& s) { return static_cast<std::size_t>(std::count(s.begin(), s.end(), '\n')); }

Store::Values values_of(std::vector<std::pair<std::string, StoreValue>> entries)
{
    return Store::Values(std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end()));
}

// ---- Store ----

TEST(Store, WritesReplaceValueAndType)
{
    struct Step {
        std::string_view what;
        std::optional<std::int32_t> set_int;
        std::optional<std::string> set_text;
        std::int32_t want_int;
        std::string want_text;
        bool holds_text;
    };
    const std::vector<Step> steps = {
        {"int on a new key", 5, {}, 5, "", false},     {"text over int", {}, "Room1", 0, "Room1", true},
        {"int over text", -3, {}, -3, "", false},      {"empty text is text, not 0", {}, "", 0, "", true},
        {"zero over empty text", 0, {}, 0, "", false}, {"numeric-looking text stays text", {}, "12", 0, "12", true},
    };
    Store store;
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.what));
        if (s.set_int)
            store.set_int("k", *s.set_int);
        else
            store.set_text("k", *s.set_text);
        EXPECT_EQ(store.get_int("k"), s.want_int);
        EXPECT_EQ(store.get_text("k"), s.want_text);
        ASSERT_EQ(store.values().size(), 1u);
        EXPECT_EQ(std::holds_alternative<std::string>(store.values().at("k")), s.holds_text);
    }
}

TEST(Store, ReadsGiveDefaultsForMissingKeysAndOtherTypes)
{
    Store store;
    store.set_int("n", 7);
    store.set_text("t", "seven");
    struct Case {
        std::string_view key;
        std::int32_t want_int;
        std::string want_text;
    };
    const std::string_view longer = "nt";
    const Case cases[] = {
        {"n", 7, ""},
        {"t", 0, "seven"},
        {"x", 0, ""},
        {"", 0, ""},
        {"N", 0, ""},                 // keys are case-sensitive
        {longer.substr(0, 1), 7, ""}, // a view that is not null-terminated
        {longer.substr(1, 1), 0, "seven"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key));
        EXPECT_EQ(store.get_int(c.key), c.want_int);
        EXPECT_EQ(store.get_text(c.key), c.want_text);
    }
    EXPECT_EQ(store.values().size(), 2u) << "reads must not create keys";
}

TEST(Store, KeepsFullInt32Range)
{
    for (std::int32_t v : {int_min, int_min + 1, -1, 0, 1, int_max - 1, int_max}) {
        Store store;
        store.set_int("v", v);
        EXPECT_EQ(store.get_int("v"), v);
    }
}

TEST(Store, ChangedTracksWritesSinceMarkSaved)
{
    Store store;
    EXPECT_FALSE(store.changed());
    store.set_int("a", 1);
    EXPECT_TRUE(store.changed());
    store.mark_saved();
    EXPECT_FALSE(store.changed());
    store.set_int("a", 1); // same value again still counts
    EXPECT_TRUE(store.changed());
    store.mark_saved();
    store.set_text("b", "");
    EXPECT_TRUE(store.changed());
    store.mark_saved();
    store.get_int("a");
    store.get_text("zz");
    EXPECT_FALSE(store.changed()) << "reads are not writes";
    store.replace_all(values_of({{"c", 3}}));
    EXPECT_FALSE(store.changed()) << "loading is not a write";
}

TEST(Store, OnWriteReportsEveryWriteAfterStoringIt)
{
    Store store;
    std::vector<std::pair<std::string, StoreValue>> seen;
    store.on_write = [&](std::string_view key, const StoreValue& value) {
        // The callback must see the store already holding the new value.
        EXPECT_EQ(store.values().at(std::string(key)), value);
        seen.emplace_back(std::string(key), value);
    };
    store.set_int("a", 1);
    store.set_int("a", 1);
    store.set_text("a", "x");
    store.set_text("b", "");
    store.replace_all(values_of({{"q", 9}}));
    store.get_int("q");
    const std::vector<std::pair<std::string, StoreValue>> want = {
        {"a", 1}, {"a", 1}, {"a", std::string("x")}, {"b", std::string()}};
    EXPECT_EQ(seen, want);
}

TEST(Store, ReplaceAllSwapsEveryValue)
{
    Store store;
    store.set_int("old", 1);
    store.replace_all(values_of({{"new", std::string("v")}, {"n", -4}}));
    EXPECT_EQ(store.get_int("old"), 0);
    EXPECT_EQ(store.get_text("new"), "v");
    EXPECT_EQ(store.get_int("n"), -4);
    EXPECT_EQ(store.values().size(), 2u);
    store.replace_all({});
    EXPECT_TRUE(store.values().empty());
}

// ---- StoreFile ----

const std::string good_backup_text =
    R"({"format": "tapstage-store", "version": 1, "values": {"KeySave": 20, "SaveLevel": "Backup"}})";
const Store::Values good_backup_values = values_of({{"KeySave", 20}, {"SaveLevel", std::string("Backup")}});

Store::Values load_values(const fs::path& file, std::string& err, bool& ok)
{
    Store store;
    store.set_text("stale", "must be replaced");
    std::ostringstream out;
    ok = StoreFile(file).load(store, out);
    err = out.str();
    return store.values();
}

bool save_values(const fs::path& file, Store::Values values, std::string* err = nullptr)
{
    Store store;
    store.replace_all(std::move(values));
    std::ostringstream out;
    const bool ok = StoreFile(file).save(store, out);
    if (err)
        *err = out.str();
    return ok;
}

TEST(StoreFile, RoundTripsValues)
{
    const std::vector<std::pair<std::string, Store::Values>> cases = {
        {"empty store", {}},
        {"limits", values_of({{"min", int_min}, {"max", int_max}, {"zero", 0}, {"neg", -1}})},
        {"texts", values_of({{"empty", std::string()},
                             {"unicode", std::string("Zürich — 日本語 🎮")},
                             {"escapes", std::string("quote\" back\\slash\nnew line\ttab \x01")},
                             {"number-like", std::string("42")}})},
        {"odd keys", values_of({{"", 1}, {"with space", 2}, {"ключ", std::string("значение")}, {"a\"b", 3}})},
        {"mixed", values_of({{"KeySave", 10}, {"SaveLevel", std::string("Room1")}, {"TextNumber", 3}})},
    };
    for (const auto& [name, values] : cases) {
        SCOPED_TRACE(name);
        TempDir dir;
        const fs::path file = dir / "progress.json";
        std::string err;
        ASSERT_TRUE(save_values(file, values, &err)) << err;
        EXPECT_EQ(err, "");
        bool ok = false;
        EXPECT_EQ(load_values(file, err, ok), values);
        EXPECT_TRUE(ok);
        EXPECT_EQ(err, "");
        EXPECT_FALSE(fs::exists(with_suffix(file, ".tmp")));
    }
}

TEST(StoreFile, WritesReadableStableFormat)
{
    TempDir dir;
    const fs::path file = dir / "progress.json";
    Store store;
    store.set_text("SaveLevel", "Room1");
    store.set_int("KeySave", 10);
    std::ostringstream err;
    ASSERT_TRUE(StoreFile(file).save(store, err)) << err.str();
    const std::string want = "{\n"
                             "  \"format\": \"tapstage-store\",\n"
                             "  \"version\": 1,\n"
                             "  \"values\": {\n"
                             "    \"KeySave\": 10,\n"
                             "    \"SaveLevel\": \"Room1\"\n"
                             "  }\n"
                             "}\n";
    EXPECT_EQ(read_file(file), want);
}

TEST(StoreFile, AcceptsHandWrittenFiles)
{
    struct Case {
        std::string name;
        std::string text;
        Store::Values want;
    };
    const std::vector<Case> cases = {
        {"compact, other key order",
         R"({"values":{"b":-2147483648,"a":2147483647},"version":1,"format":"tapstage-store"})",
         values_of({{"a", int_max}, {"b", int_min}})},
        {"escaped unicode", R"({"format":"tapstage-store","version":1,"values":{"t":"Z\u00fcrich \ud83c\udfae"}})",
         values_of({{"t", std::string("Zürich 🎮")}})},
        {"extra top-level field", R"({"format":"tapstage-store","version":1,"values":{},"note":"hand edited"})", {}},
        {"whitespace around", "\n\t {\"format\":\"tapstage-store\",\"version\":1,\"values\":{\"x\":0}}\n\n",
         values_of({{"x", 0}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir / "progress.json";
        write_file(file, c.text);
        std::string err;
        bool ok = false;
        EXPECT_EQ(load_values(file, err, ok), c.want);
        EXPECT_TRUE(ok);
        EXPECT_EQ(err, "");
        EXPECT_EQ(read_file(file), c.text) << "loading must not rewrite the file";
    }
}

TEST(StoreFile, MissingFileGivesEmptyStoreQuietly)
{
    TempDir dir;
    std::string err;
    bool ok = false;
    EXPECT_TRUE(load_values(dir / "progress.json", err, ok).empty());
    EXPECT_TRUE(ok);
    EXPECT_EQ(err, "");
    EXPECT_FALSE(fs::exists(dir / "progress.json")) << "loading must not create the file";
}

struct CorruptCase {
    std::string name;
    std::string text;
};

const std::vector<CorruptCase>& corrupt_cases()
{
    static const std::vector<CorruptCase> cases = {
        {"not JSON", "hello, world"},
        {"empty file", ""},
        {"truncated", R"({"format": "tapstage-store", "version": 1, "values": {"KeySave": 10, "Save)"},
        {"trailing garbage", R"({"format":"tapstage-store","version":1,"values":{}} x)"},
        {"float value", R"({"format":"tapstage-store","version":1,"values":{"a":1.5}})"},
        {"integral float value", R"({"format":"tapstage-store","version":1,"values":{"a":1.0}})"},
        {"exponent value", R"({"format":"tapstage-store","version":1,"values":{"a":1e3}})"},
        {"array value", R"({"format":"tapstage-store","version":1,"values":{"a":[1]}})"},
        {"object value", R"({"format":"tapstage-store","version":1,"values":{"a":{}}})"},
        {"bool value", R"({"format":"tapstage-store","version":1,"values":{"a":true}})"},
        {"null value", R"({"format":"tapstage-store","version":1,"values":{"a":null}})"},
        {"2^31", R"({"format":"tapstage-store","version":1,"values":{"a":2147483648}})"},
        {"below int32", R"({"format":"tapstage-store","version":1,"values":{"a":-2147483649}})"},
        {"2^64", R"({"format":"tapstage-store","version":1,"values":{"a":18446744073709551616}})"},
        {"wrong format tag", R"({"format":"other-store","version":1,"values":{}})"},
        {"missing format", R"({"version":1,"values":{}})"},
        {"wrong version", R"({"format":"tapstage-store","version":2,"values":{}})"},
        {"missing values", R"({"format":"tapstage-store","version":1})"},
        {"values not an object", R"({"format":"tapstage-store","version":1,"values":[]})"},
        {"top level array", R"([{"format":"tapstage-store","version":1,"values":{}}])"},
    };
    return cases;
}

TEST(StoreFile, CorruptFileIsMovedAsideAndBackupLoaded)
{
    for (const bool with_backup : {true, false}) {
        for (const CorruptCase& c : corrupt_cases()) {
            SCOPED_TRACE(c.name + (with_backup ? " (with backup)" : " (no backup)"));
            TempDir dir;
            const fs::path file = dir / "progress.json";
            const fs::path bak = with_suffix(file, ".bak");
            write_file(file, c.text);
            if (with_backup)
                write_file(bak, good_backup_text);

            std::string err;
            bool ok = true;
            const Store::Values loaded = load_values(file, err, ok);
            EXPECT_FALSE(ok);
            EXPECT_EQ(loaded, with_backup ? good_backup_values : Store::Values{});
            EXPECT_EQ(line_count(err), 1u) << err;
            EXPECT_EQ(err.back(), '\n');
            EXPECT_NE(err.find(file.string()), std::string::npos) << err;

            EXPECT_FALSE(fs::exists(file));
            EXPECT_EQ(read_file(with_suffix(file, ".corrupt")), c.text);
            EXPECT_FALSE(fs::exists(with_suffix(file, ".corrupt.1")));
            if (with_backup) {
                EXPECT_EQ(read_file(bak), good_backup_text) << "the backup must stay as it was";
            }
        }
    }
}

TEST(StoreFile, CorruptReportsSayWhatWasWrong)
{
    // One representative per kind of fault; the report has to point the reader at it.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"format":"tapstage-store","version":1,"values":{"Bad":1.5}})", "Bad"},
        {R"({"format":"other","version":1,"values":{}})", "format"},
        {R"({"format":"tapstage-store","version":7,"values":{}})", "version"},
        {R"({"format":"tapstage-store","version":1})", "values"},
        {"{", "parse error"},
    };
    for (const auto& [text, mention] : cases) {
        SCOPED_TRACE(text);
        TempDir dir;
        write_file(dir / "progress.json", text);
        std::string err;
        bool ok = true;
        load_values(dir / "progress.json", err, ok);
        EXPECT_NE(err.find(mention), std::string::npos) << err;
    }
}

TEST(StoreFile, LaterCorruptFilesNeverOverwriteEarlierOnes)
{
    TempDir dir;
    const fs::path file = dir / "progress.json";
    const std::vector<std::string> texts = {"first", "second {", "[third]", "fourth"};
    const std::vector<std::string> names = {".corrupt", ".corrupt.1", ".corrupt.2", ".corrupt.3"};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        write_file(file, texts[i]);
        std::string err;
        bool ok = true;
        load_values(file, err, ok);
        EXPECT_FALSE(ok);
        EXPECT_NE(err.find(names[i]), std::string::npos) << "the report names where the file went: " << err;
    }
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(read_file(with_suffix(file, names[i])), texts[i]) << names[i];
}

TEST(StoreFile, CorruptNumberingSkipsTakenNames)
{
    TempDir dir;
    const fs::path file = dir / "progress.json";
    write_file(with_suffix(file, ".corrupt"), "old 0");
    write_file(with_suffix(file, ".corrupt.1"), "old 1");
    write_file(with_suffix(file, ".corrupt.3"), "old 3");
    write_file(file, "new");
    std::string err;
    bool ok = true;
    load_values(file, err, ok);
    EXPECT_EQ(read_file(with_suffix(file, ".corrupt")), "old 0");
    EXPECT_EQ(read_file(with_suffix(file, ".corrupt.1")), "old 1");
    EXPECT_EQ(read_file(with_suffix(file, ".corrupt.2")), "new");
    EXPECT_EQ(read_file(with_suffix(file, ".corrupt.3")), "old 3");
}

TEST(StoreFile, MissingFileFallsBackToBackup)
{
    TempDir dir;
    const fs::path file = dir / "progress.json";
    write_file(with_suffix(file, ".bak"), good_backup_text);
    std::string err;
    bool ok = false;
    EXPECT_EQ(load_values(file, err, ok), good_backup_values);
    EXPECT_TRUE(ok);
    EXPECT_EQ(err, "");
}

TEST(StoreFile, UnusableBackupOfMissingFileIsReportedAndKept)
{
    TempDir dir;
    const fs::path file = dir / "progress.json";
    write_file(with_suffix(file, ".bak"), "{broken");
    std::string err;
    bool ok = true;
    EXPECT_TRUE(load_values(file, err, ok).empty());
    EXPECT_FALSE(ok);
    EXPECT_EQ(line_count(err), 1u) << err;
    EXPECT_NE(err.find(with_suffix(file, ".bak").string()), std::string::npos) << err;
    EXPECT_NE(err.find(with_suffix(file, ".bak.corrupt").string()), std::string::npos) << err;
    // Kept aside: two saves later, when the backup name has been reused, it is still there.
    ASSERT_TRUE(save_values(file, values_of({{"g", 1}})));
    ASSERT_TRUE(save_values(file, values_of({{"g", 2}})));
    EXPECT_EQ(read_file(with_suffix(file, ".bak.corrupt")), "{broken");
}

TEST(StoreFile, SaveKeepsThePreviousFileAsBackup)
{
    TempDir dir;
    const fs::path file = dir / "progress.json";
    const fs::path bak = with_suffix(file, ".bak");
    const std::vector<Store::Values> generations = {
        values_of({{"g", 1}}), values_of({{"g", 2}, {"t", std::string("two")}}), values_of({{"g", 3}})};
    for (std::size_t i = 0; i < generations.size(); ++i) {
        SCOPED_TRACE("save " + std::to_string(i));
        std::optional<std::string> before = read_file(file);
        ASSERT_TRUE(save_values(file, generations[i]));
        std::string err;
        bool ok = false;
        EXPECT_EQ(load_values(file, err, ok), generations[i]);
        if (i == 0) {
            EXPECT_FALSE(fs::exists(bak)) << "nothing to back up on the first save";
        } else {
            EXPECT_EQ(read_file(bak), before);
        }
    }
    // The backup must be a file of its own, not the live one.
    std::error_code ec;
    EXPECT_FALSE(fs::equivalent(file, bak, ec));
    EXPECT_FALSE(fs::exists(with_suffix(file, ".bak.tmp")));
}

TEST(StoreFile, SaveAfterCorruptLoadLeavesCorruptFileAlone)
{
    TempDir dir;
    const fs::path file = dir / "progress.json";
    const fs::path bak = with_suffix(file, ".bak");
    write_file(file, "not json");
    write_file(bak, good_backup_text);

    Store store;
    std::ostringstream err;
    StoreFile sf(file);
    EXPECT_FALSE(sf.load(store, err));
    store.set_int("KeySave", 30);
    std::ostringstream save_err;
    ASSERT_TRUE(sf.save(store, save_err)) << save_err.str();
    ASSERT_TRUE(sf.save(store, save_err)) << save_err.str();

    EXPECT_EQ(read_file(with_suffix(file, ".corrupt")), "not json");
    EXPECT_FALSE(fs::exists(with_suffix(file, ".corrupt.1")));
    Store again;
    std::ostringstream load_err;
    EXPECT_TRUE(StoreFile(file).load(again, load_err));
    EXPECT_EQ(again.get_int("KeySave"), 30);
    EXPECT_EQ(again.get_text("SaveLevel"), "Backup");
}

TEST(StoreFile, SaveCreatesMissingFolders)
{
    TempDir dir;
    const fs::path file = dir / "a" / "b" / "progress.json";
    const Store::Values values = values_of({{"SaveLevel", std::string("Room2")}});
    std::string err;
    ASSERT_TRUE(save_values(file, values, &err)) << err;
    bool ok = false;
    EXPECT_EQ(load_values(file, err, ok), values);
    EXPECT_TRUE(ok);
}

TEST(StoreFile, SaveToBareFileNameUsesCurrentFolder)
{
    TempDir dir;
    const fs::path cwd = fs::current_path();
    fs::current_path(dir.path());
    std::string err;
    const bool saved = save_values("progress.json", values_of({{"x", 1}}), &err);
    bool ok = false;
    const Store::Values loaded = load_values("progress.json", err, ok);
    fs::current_path(cwd);
    EXPECT_TRUE(saved) << err;
    EXPECT_EQ(loaded, values_of({{"x", 1}}));
}

TEST(StoreFile, FailedSaveReportsAndKeepsTheOldFile)
{
    const Store::Values old_values = values_of({{"g", 1}});
    struct Case {
        std::string name;
        std::function<void(const fs::path& file)> sabotage;
        Store::Values new_values;
    };
    const std::vector<Case> cases = {
        {"temp name taken by a folder",
         [](const fs::path& file) { fs::create_directories(with_suffix(file, ".tmp") / "inside"); },
         values_of({{"g", 2}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir / "progress.json";
        ASSERT_TRUE(save_values(file, old_values));
        const std::optional<std::string> before = read_file(file);
        c.sabotage(file);
        std::string err;
        EXPECT_FALSE(save_values(file, c.new_values, &err));
        EXPECT_EQ(line_count(err), 1u) << err;
        EXPECT_NE(err.find(file.string()), std::string::npos) << err;
        EXPECT_EQ(read_file(file), before);
        bool ok = false;
        EXPECT_EQ(load_values(file, err, ok), old_values);
    }
}

TEST(StoreFile, SaveIntoAFileInsteadOfAFolderFails)
{
    TempDir dir;
    write_file(dir / "plain", "x");
    std::string err;
    EXPECT_FALSE(save_values(dir / "plain" / "progress.json", values_of({{"g", 1}}), &err));
    EXPECT_EQ(line_count(err), 1u) << err;
    EXPECT_EQ(read_file(dir / "plain"), "x");
}

TEST(StoreFile, LeftoversOfAnInterruptedSaveAreHarmless)
{
    TempDir dir;
    const fs::path file = dir / "progress.json";
    ASSERT_TRUE(save_values(file, values_of({{"g", 1}})));
    const std::optional<std::string> first = read_file(file);
    // A save killed after staging the backup link leaves ".bak.tmp" as a second name of the live file,
    // and one killed while writing leaves a partial ".tmp".
    fs::create_hard_link(file, with_suffix(file, ".bak.tmp"));
    write_file(with_suffix(file, ".tmp"), R"({"format":"tapstage-)");

    std::string err;
    bool ok = false;
    EXPECT_EQ(load_values(file, err, ok), values_of({{"g", 1}}));
    EXPECT_TRUE(ok);
    EXPECT_EQ(err, "");

    ASSERT_TRUE(save_values(file, values_of({{"g", 2}}), &err)) << err;
    EXPECT_EQ(load_values(file, err, ok), values_of({{"g", 2}}));
    EXPECT_EQ(read_file(with_suffix(file, ".bak")), first);
    EXPECT_FALSE(fs::exists(with_suffix(file, ".tmp")));
    EXPECT_FALSE(fs::exists(with_suffix(file, ".bak.tmp")));
}

// ---- Files that are not what a store should be ----

// Runs `body` in a child process and gives its exit code, or -1 when it had not ended after `limit` (it is then
// killed): a store that blocks the front end at start is a hang, not a slow test. With `as_other_user`, a
// child of root drops to the unprivileged "nobody" first, since root reads a file of mode 000 anyway; the
// child exits 77 when it cannot.
int in_child(const std::function<int()>& body, bool as_other_user = false,
             std::chrono::seconds limit = std::chrono::seconds(10))
{
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0)
        return -2;
    if (pid == 0) {
        if (as_other_user && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(77);
        int code = 99;
        try {
            code = body();
        } catch (...) {
        }
        std::fflush(nullptr);
        ::_exit(code);
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// What a child made of the store: load, then two saves of new values, each step's result as one bit.
struct Session {
    bool loaded = false;
    bool saved_once = false;
    bool saved_twice = false;
    std::string err;
};

// Loads the store, writes KeySave 1 and saves, writes KeySave 2 and saves, in a child process. The report
// goes through `report`, a file outside the store's folder.
std::optional<Session> play_in_child(const fs::path& file, const fs::path& report, bool as_other_user = false)
{
    const int code = in_child(
        [&] {
            Store store;
            StoreFile sf(file);
            std::ostringstream err;
            int bits = sf.load(store, err) ? 1 : 0;
            store.set_int("KeySave", 1);
            bits |= sf.save(store, err) ? 2 : 0;
            store.set_int("KeySave", 2);
            bits |= sf.save(store, err) ? 4 : 0;
            std::ofstream(report) << err.str();
            return bits;
        },
        as_other_user);
    if (code < 0 || code > 7) {
        ADD_FAILURE() << (code == -1 ? "the store hung the process" : "the child ended with " + std::to_string(code));
        return std::nullopt;
    }
    return Session{(code & 1) != 0, (code & 2) != 0, (code & 4) != 0, read_file(report).value_or("")};
}

const std::string old_progress = R"({"format":"tapstage-store","version":1,"values":{"KeySave":10}})";

// A file that exists but cannot be read holds progress all the same: it is moved aside like a corrupt one, or,
// when it cannot be moved, the game refuses to save over it and says so.
TEST(StoreFile, UnreadableFileIsKeptAsideNeverOverwritten)
{
    for (const bool folder_writable : {true, false}) {
        SCOPED_TRACE(folder_writable ? "writable folder" : "read-only folder");
        TempDir dir;
        const fs::path saves = dir / "saves";
        const fs::path file = saves / "progress.json";
        fs::create_directories(saves);
        write_file(file, old_progress);
        fs::permissions(dir.path(), fs::perms::all);
        fs::permissions(file, fs::perms::none);
        fs::permissions(saves, folder_writable ? fs::perms::all
                                               : fs::perms::owner_read | fs::perms::owner_exec |
                                                     fs::perms::others_read | fs::perms::others_exec);
        const std::optional<Session> s = play_in_child(file, dir / "report.txt", true);
        fs::permissions(saves, fs::perms::all);
        for (const auto& entry : fs::directory_iterator(saves))
            fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write);
        ASSERT_TRUE(s);
        if (s->err.empty() && s->loaded)
            GTEST_SKIP() << "this user can read a file of mode 000";

        EXPECT_FALSE(s->loaded);
        EXPECT_NE(s->err.find("cannot be read"), std::string::npos) << s->err;
        if (folder_writable) {
            EXPECT_TRUE(s->saved_once && s->saved_twice) << s->err;
            EXPECT_EQ(line_count(s->err), 1u) << s->err;
            EXPECT_NE(s->err.find(with_suffix(file, ".corrupt").string()), std::string::npos) << s->err;
            EXPECT_EQ(read_file(with_suffix(file, ".corrupt")), old_progress) << "the old progress is gone";
            std::string err;
            bool ok = false;
            EXPECT_EQ(load_values(file, err, ok), values_of({{"KeySave", 2}}));
        } else {
            EXPECT_FALSE(s->saved_once || s->saved_twice);
            EXPECT_EQ(line_count(s->err), 2u) << "the load and the first failed save, once: " << s->err;
            EXPECT_NE(s->err.find("will not be saved over"), std::string::npos) << s->err;
            EXPECT_EQ(read_file(file), old_progress) << "the old progress is gone";
        }
    }
}

// Only regular files are read: a FIFO would block the open for ever, a link to a device would stream without
// end. Anything else is reported, left alone and never replaced by a save.
TEST(StoreFile, NonRegularFilesAreReportedAndLeftAlone)
{
    struct Case {
        std::string name;
        std::string at; // "" for the store file, ".bak" for its backup
        std::function<void(const fs::path&)> make;
        std::function<bool(const fs::path&)> still_there;
    };
    const auto fifo = [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); };
    const auto is_fifo = [](const fs::path& p) { return fs::is_fifo(fs::symlink_status(p)); };
    const auto zero = [](const fs::path& p) { fs::create_symlink("/dev/zero", p); };
    const auto is_link = [](const fs::path& p) { return fs::is_symlink(fs::symlink_status(p)); };
    const auto folder = [](const fs::path& p) { fs::create_directories(p / "inside"); };
    const auto is_folder = [](const fs::path& p) { return fs::is_directory(p / "inside"); };
    const std::vector<Case> cases = {
        {"FIFO as the store", "", fifo, is_fifo},
        {"FIFO as the backup", ".bak", fifo, is_fifo},
        {"link to /dev/zero as the store", "", zero, is_link},
        {"link to /dev/zero as the backup", ".bak", zero, is_link},
        {"folder as the store", "", folder, is_folder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir / "progress.json";
        const fs::path odd = with_suffix(file, c.at);
        c.make(odd);
        const std::optional<Session> s = play_in_child(file, dir / "report.txt");
        ASSERT_TRUE(s);
        EXPECT_FALSE(s->loaded);
        EXPECT_FALSE(s->saved_once || s->saved_twice) << "a save replaced it";
        EXPECT_EQ(line_count(s->err), 2u) << "the load and the first failed save, once: " << s->err;
        EXPECT_NE(s->err.find(odd.string()), std::string::npos) << s->err;
        EXPECT_NE(s->err.find("is not a regular file"), std::string::npos) << s->err;
        EXPECT_TRUE(c.still_there(odd));
        EXPECT_FALSE(fs::exists(with_suffix(file, ".corrupt")));
    }
}

// A store is a few kilobytes; a file far larger is not read whole but treated like a corrupt one.
TEST(StoreFile, OversizeFileIsMovedAsideUnread)
{
    const std::uintmax_t huge = (16u << 20) + 1;
    for (const std::string at : {"", ".bak"}) {
        SCOPED_TRACE(at.empty() ? "the store" : "the backup");
        TempDir dir;
        const fs::path file = dir / "progress.json";
        const fs::path big = with_suffix(file, at);
        write_file(big, old_progress);
        fs::resize_file(big, huge); // sparse: nothing is written
        if (at.empty())
            write_file(with_suffix(file, ".bak"), good_backup_text);
        std::string err;
        bool ok = true;
        const Store::Values loaded = load_values(file, err, ok);
        EXPECT_FALSE(ok);
        EXPECT_EQ(loaded, at.empty() ? good_backup_values : Store::Values{});
        EXPECT_EQ(line_count(err), 1u) << err;
        EXPECT_NE(err.find("larger than 16 MiB"), std::string::npos) << err;
        EXPECT_FALSE(fs::exists(big));
        EXPECT_EQ(fs::file_size(with_suffix(big, ".corrupt")), huge);
    }
}

// One text that is not UTF-8 must not keep the rest of the progress from being saved, save after save.
TEST(StoreFile, TextThatIsNotUtf8IsSavedMendedAndReportedOnce)
{
    TempDir dir;
    const fs::path file = dir / "progress.json";
    Store store;
    store.set_text("Bad", "ok \xff\xfe end");
    store.set_int("KeySave", 10);
    StoreFile sf(file);
    std::ostringstream err;
    ASSERT_TRUE(sf.save(store, err)) << err.str();
    store.set_int("KeySave", 20);
    ASSERT_TRUE(sf.save(store, err)) << err.str();
    EXPECT_EQ(line_count(err.str()), 1u) << err.str();
    EXPECT_NE(err.str().find("\"Bad\" is not valid UTF-8"), std::string::npos) << err.str();
    std::string load_err;
    bool ok = false;
    EXPECT_EQ(load_values(file, load_err, ok),
              values_of({{"Bad", std::string("ok \xEF\xBF\xBD\xEF\xBF\xBD end")}, {"KeySave", 20}}));
    EXPECT_TRUE(ok) << load_err;
}

// A full disk fails every save; the player hears of it once, and once more when saving works again.
TEST(StoreFile, FailingSavesAreReportedOnceAndSoIsTheirEnd)
{
    TempDir dir;
    const fs::path file = dir / "progress.json";
    ASSERT_TRUE(save_values(file, values_of({{"g", 1}})));
    fs::create_directories(with_suffix(file, ".tmp") / "inside");
    Store store;
    store.set_int("g", 2);
    StoreFile sf(file);
    std::ostringstream err;
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(sf.save(store, err));
    EXPECT_TRUE(sf.failing());
    EXPECT_EQ(line_count(err.str()), 1u) << err.str();
    EXPECT_NE(err.str().find("cannot save " + file.string()), std::string::npos) << err.str();

    fs::remove_all(with_suffix(file, ".tmp"));
    err.str("");
    EXPECT_TRUE(sf.save(store, err));
    EXPECT_FALSE(sf.failing());
    EXPECT_EQ(err.str(), "store: saved " + file.string() + " again after 5 failed saves\n");
    err.str("");
    EXPECT_TRUE(sf.save(store, err));
    EXPECT_EQ(err.str(), "");
}

// A store path that is a symbolic link stays one: saves write through it to its target, and the target's
// folder holds the backup.
TEST(StoreFile, LinkedStoreIsWrittenThrough)
{
    struct Case {
        std::string name;
        bool target_exists;
        bool relative;
    };
    const Case cases[] = {
        {"link to a file", true, false},
        {"relative link", true, true},
        {"link to a file not yet made", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::create_directories(dir / "real");
        const fs::path target = dir / "real" / "progress.json";
        const fs::path link = dir / "progress.json";
        if (c.target_exists)
            write_file(target, old_progress);
        fs::create_symlink(c.relative ? fs::path("real/progress.json") : target, link);

        Store store;
        StoreFile sf(link);
        std::ostringstream err;
        EXPECT_TRUE(sf.load(store, err)) << err.str();
        EXPECT_EQ(store.get_int("KeySave"), c.target_exists ? 10 : 0);
        store.set_int("KeySave", 11);
        ASSERT_TRUE(sf.save(store, err)) << err.str();
        store.set_int("KeySave", 12);
        ASSERT_TRUE(sf.save(store, err)) << err.str();

        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link))) << "the link was replaced by a file";
        std::string load_err;
        bool ok = false;
        EXPECT_EQ(load_values(target, load_err, ok), values_of({{"KeySave", 12}}));
        EXPECT_EQ(load_values(with_suffix(target, ".bak"), load_err, ok), values_of({{"KeySave", 11}}));
        EXPECT_FALSE(fs::exists(fs::symlink_status(with_suffix(link, ".bak"))));
    }
}

} // namespace
} // namespace ts
