// The content's string tables: one object of keys to texts per language, and the language that runs.

#include "engine/load/texts.hpp"

#include <algorithm>
#include <exception>
#include <new>

#include "engine/load/detail/scene_format.hpp"
#include "engine/load/loader.hpp"

namespace ts {

using namespace scene_format;

std::optional<StringTable> parse_string_table(std::string_view file_name, std::string_view bytes, LoadError& error)
{
    StringTable table;
    try {
        json::Document doc(bytes);
        Path path;
        Json root = doc.root();
        if (!root.is_object())
            expected(path, "an object of text keys and their texts", root);
        for_each_member(path, root, [&](std::string_view key, Json value) {
            if (key.empty())
                path.fail("a text key must not be empty");
            table.emplace(std::string(key), std::string(read_text(path, value)));
        });
    } catch (const json::Failure& failure) {
        error = LoadError{std::string(file_name), failure.path, failure.message};
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        error = LoadError{std::string(file_name), "", "out of memory"};
        return std::nullopt;
    } catch (const std::exception& e) {
        error = LoadError{std::string(file_name), "", std::string("cannot load: ") + e.what()};
        return std::nullopt;
    }
    return table;
}

namespace {

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_name(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

std::string_view first_part(std::string_view name) { return name.substr(0, name.find('-')); }

} // namespace

bool is_language_name(std::string_view name)
{
    if (name.empty() || name.size() > 35 || !is_letter(name.front()))
        return false;
    bool after_dash = false;
    for (char c : name) {
        if (c == '-') {
            if (after_dash)
                return false;
            after_dash = true;
            continue;
        }
        if (!is_letter(c) && !is_digit(c))
            return false;
        after_dash = false;
    }
    return !after_dash;
}

std::optional<std::string> match_language(std::string_view wanted, const std::vector<std::string>& languages)
{
    // A locale as the system writes it: "de_AT.UTF-8@euro" is "de-AT".
    std::string name(wanted.substr(0, wanted.find_first_of(".@")));
    std::replace(name.begin(), name.end(), '_', '-');
    if (!is_language_name(name))
        return std::nullopt;
    for (const std::string& l : languages)
        if (same_name(l, name))
            return l;
    for (const std::string& l : languages)
        if (same_name(first_part(l), first_part(name)))
            return l;
    return std::nullopt;
}

bool StringTables::has_language(std::string_view name) const { return tables_.find(name) != tables_.end(); }

bool StringTables::set_language(std::string_view name)
{
    auto it = tables_.find(name);
    if (it == tables_.end())
        return false;
    language_ = it->first;
    return true;
}

const std::string* StringTables::find(std::string_view key) const
{
    auto table = tables_.find(language_);
    if (table == tables_.end())
        return nullptr;
    auto it = table->second.find(key);
    return it == table->second.end() ? nullptr : &it->second;
}

const StringTable& StringTables::table(std::string_view language) const
{
    static const StringTable none;
    auto it = tables_.find(language);
    return it == tables_.end() ? none : it->second;
}

void StringTables::add(std::string language, StringTable table)
{
    if (languages_.empty())
        language_ = language;
    languages_.push_back(language);
    tables_.insert_or_assign(std::move(language), std::move(table));
}

} // namespace ts
