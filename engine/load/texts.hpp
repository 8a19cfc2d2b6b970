#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ts {

struct LoadError;

/// One object of keys to texts: a language's string table, `text/<language>.json`.
using StringTable = std::map<std::string, std::string, std::less<>>;

/// Reads a string table file: one JSON object whose members are keys (not empty) and their texts.
std::optional<StringTable> parse_string_table(std::string_view file_name, std::string_view bytes, LoadError& error);

/// Whether `name` can name a language: letters, then parts of letters and digits after "-" ("en", "de",
/// "pt-BR"), at most 35 characters. Anything else (a path, a dot) is never a language.
bool is_language_name(std::string_view name);

/// The language of the content's list that best serves `wanted`, a language name as a device gives it
/// ("de-DE", "de_AT.UTF-8", "en"): the same name, or else the same first part, compared without regard to
/// case. Nothing when none of `languages` serves.
std::optional<std::string> match_language(std::string_view wanted, const std::vector<std::string>& languages);

/// The content's string tables and the running language; texts of scene data written as `{"text": "key"}`
/// are the running language's text of that key.
class StringTables {
public:
    /// The languages in the content's order (game.json's "languages", or the files' names in name order); the
    /// first is the default.
    const std::vector<std::string>& languages() const { return languages_; }
    bool empty() const { return languages_.empty(); }
    bool has_language(std::string_view name) const;
    /// The running language, "" for a content without tables.
    const std::string& language() const { return language_; }
    /// Makes `name` the running language when the content has it.
    bool set_language(std::string_view name);
    /// The running language's text of `key`, or null.
    const std::string* find(std::string_view key) const;
    /// A language's table (empty for one the content does not have).
    const StringTable& table(std::string_view language) const;

    /// Adds a language's table, at the end of the order; the first added runs until another is set.
    void add(std::string language, StringTable table);

private:
    std::vector<std::string> languages_;
    std::map<std::string, StringTable, std::less<>> tables_;
    std::string language_;
};

} // namespace ts
