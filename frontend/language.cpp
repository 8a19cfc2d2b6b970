#include "frontend/language.hpp"

#include <cstdlib>

#include "engine/load/loader.hpp"
#include "engine/text.hpp"

namespace ts {

std::optional<std::string> choose_language(Content& content, const LanguageChoice& choice)
{
    const StringTables& texts = content.texts();
    if (choice.asked) {
        if (content.set_language(*choice.asked))
            return std::nullopt;
        std::string names;
        for (const std::string& l : texts.languages())
            names += (names.empty() ? "" : ", ") + l;
        return "no language \"" + one_line(*choice.asked) + "\" in the content (" +
               (names.empty() ? std::string("it has no string tables in text/") : "its languages: " + names) + ")";
    }
    if (texts.empty())
        return std::nullopt;
    if (!choice.setting.empty() && content.set_language(choice.setting))
        return std::nullopt;
    if (auto device = match_language(choice.device, texts.languages())) {
        content.set_language(*device);
        return std::nullopt;
    }
    content.set_language(texts.languages().front());
    return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> language_names(const Content& content)
{
    std::vector<std::pair<std::string, std::string>> out;
    for (const std::string& l : content.texts().languages()) {
        const StringTable& table = content.texts().table(l);
        auto it = table.find("language.name");
        out.emplace_back(l, it == table.end() ? l : it->second);
    }
    return out;
}

std::string locale_language()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (v && *v) {
            std::string value(v);
            if (value == "C" || value == "POSIX" || value.rfind("C.", 0) == 0)
                return {};
            return value;
        }
    }
    return {};
}

} // namespace ts
