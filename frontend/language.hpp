#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ts {

class Content;

/// Where the running language comes from, most binding first.
struct LanguageChoice {
    /// Asked for on the command line (`--lang`): it must be one of the content's.
    std::optional<std::string> asked;
    /// The player's setting: used when the content has it.
    std::string setting;
    /// The device's language or locale ("de-DE", "de_AT.UTF-8"): its nearest language of the content.
    std::string device;
};

/// Sets the content's running language by `choice`, falling back to the content's first language; a content
/// without string tables keeps none. Returns the error for a language asked for that the content lacks,
/// naming it and the content's languages; nothing on success.
std::optional<std::string> choose_language(Content& content, const LanguageChoice& choice);

/// The content's languages, each by its code and the name its own table gives it under the key
/// "language.name" (the code where it gives none), in the content's order.
std::vector<std::pair<std::string, std::string>> language_names(const Content& content);

/// The desktop's locale, as the C library reads it: LC_ALL, else LC_MESSAGES, else LANG ("" when none is set,
/// or "C"/"POSIX").
std::string locale_language();

} // namespace ts
