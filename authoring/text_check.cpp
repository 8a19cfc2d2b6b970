// The texts a player reads, in every language of the content: the string tables, literals and fitting.

#include "authoring/text_check.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "engine/game.hpp"
#include "engine/load/hints.hpp"
#include "game/speech/dialogs.hpp"
#include "authoring/scene_check.hpp"

namespace ts {

namespace {

using check::quote;

// DejaVu Sans-like advances in ems, the front ends' default typeface.
float advance(char32_t c)
{
    // The order of the tests matters: 'I' here, and 'M' and 'W' below, are also capitals and would
    // get 0.7 if the range test came first.
    if (c == ' ' || c == 'i' || c == 'l' || c == 'j' || c == '.' || c == ',' || c == ':' || c == ';' || c == '\'' ||
        c == '!' || c == '|' || c == 'I')
        return 0.3f;
    if (c == 'f' || c == 't' || c == 'r' || c == '-' || c == '(' || c == ')' || c == '"' || c == U'\u201E' ||
        c == U'\u201C')
        return 0.4f;
    if (c == 'm' || c == 'M' || c == 'W' || c == U'\u2014' || c == U'\u2026')
        return 0.9f;
    if (c == 'w')
        return 0.75f;
    if ((c >= 'A' && c <= 'Z') || c == U'\u00C4' || c == U'\u00D6' || c == U'\u00DC')
        return 0.7f;
    if (c >= '0' && c <= '9')
        return 0.64f;
    // The common width, for whatever no test above matched: 'a', 'e' or a letter of another
    // script.
    return 0.57f;
}

// Code points of UTF-8 text; a broken sequence counts as one character of the common width.
template <class F> void for_each_char(std::string_view s, F&& f)
{
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte tells the length of the sequence. A stray continuation byte, 0x80 to 0xBF,
        // is taken as a sequence of one, so the loop moves on in any case.
        const std::size_t n = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        // The mask keeps the payload bits of the lead byte. The bytes C3 84 have n = 2 and mask
        // 0x1F: 3 remains, and the loop below makes it 3 * 64 + 4 = 0xC4.
        char32_t c = n == 1 ? b : b & (0x7F >> n);
        // The bound on i + k keeps a sequence cut off at the end of the text from being read past
        // it.
        for (std::size_t k = 1; k < n && i + k < s.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        f(c);
        i += n;
    }
}

std::string number(float v)
{
    char buf[32];
    // Rounded to three decimals, and %g drops trailing zeros: 2.3456 gives "2.346" and 2.0 gives
    // "2".
    std::snprintf(buf, sizeof buf, "%g", std::round(v * 1000) / 1000);
    return buf;
}

/// Where a text is shown and how large: its box (0 high: any height) and its size.
struct TextBox {
    // Lengths after the object's scale is applied, so that boxes and letter sizes of differently
    // scaled objects compare in the same units.
    float width = 0;
    float height = 0;
    float size = 0;
};

/// The objects of a scene by their JSON path.
std::map<std::string, const Object*, std::less<>> objects_by_path(const Scene& scene)
{
    std::map<std::string, const Object*, std::less<>> out;
    for (const Object* o : scene.objects())
        out.emplace(object_path(*o), o);
    return out;
}

/// The object a value's path lies in: the longest object path that begins it, and the rest after it.
std::pair<const Object*, std::string_view> owner_of(const std::map<std::string, const Object*, std::less<>>& objects,
                                                    std::string_view path)
{
    const Object* best = nullptr;
    std::size_t best_length = 0;
    // Starts at 1 to skip the leading slash, then tries longer and longer prefixes, the last hit
    // winning. For "/a/b/text/value" it tries "/a", "/a/b" and "/a/b/text"; with an object at
    // "/a/b" the rest is "/text/value".
    for (std::size_t cut = path.find('/', 1); cut != std::string_view::npos; cut = path.find('/', cut + 1)) {
        auto it = objects.find(path.substr(0, cut));
        if (it != objects.end()) {
            best = it->second;
            best_length = cut;
        }
    }
    // Without a match the object is null and the rest is the whole path.
    return {best, path.substr(best_length)};
}

/// A text field's description from the rest of a path inside its object: "/components/i/fields/Name[/j]".
const FieldInfo* field_at(const Object& o, std::string_view rest)
{
    // Null for a path of another shape, such as a text element's value. check_texts then applies
    // no field filter and goes on to look for a box.
    constexpr std::string_view head = "/components/";
    if (rest.substr(0, head.size()) != head)
        return nullptr;
    rest.remove_prefix(head.size());
    const std::size_t slash = rest.find('/');
    std::size_t index = 0;
    // The segment up to the slash is read as a decimal index and must consist of digits: "12"
    // gives 1 * 10 + 2.
    for (char c : rest.substr(0, slash))
        index = index * 10 + static_cast<std::size_t>(c - '0');
    if (slash == std::string_view::npos || index >= o.components().size())
        return nullptr;
    rest.remove_prefix(slash);
    constexpr std::string_view fields = "/fields/";
    if (rest.substr(0, fields.size()) != fields)
        return nullptr;
    rest.remove_prefix(fields.size());
    // The name ends at the next slash, so an entry of a list, "Name/3", finds the same field as
    // "Name" does.
    const std::string_view name = rest.substr(0, rest.find('/'));
    for (const FieldInfo& f : o.components()[index]->type().fields)
        if (f.name == name)
            return &f;
    return nullptr;
}

/// The dialog box a scene's speakers write into: its text element's box, or nothing.
std::optional<TextBox> dialog_box(const Scene& scene)
{
    for (const Object* o : scene.objects())
        for (const auto& c : o->components())
            if (const auto* box = dynamic_cast<const GetDialogs*>(c.get()))
                if (const TextElement* t = box->TxtBox.get()) {
                    // The component refers to the text element alone, while the scale belongs to
                    // the object that holds it, so the holder is looked up by the element's
                    // address.
                    for (const Object* holder : scene.objects())
                        if (holder->text.get() == t) {
                            // A mirrored object has a negative scale; the absolute values keep the
                            // lengths positive.
                            const Vec3 s = holder->world_scale();
                            return TextBox{t->box.x * std::fabs(s.x), t->box.y * std::fabs(s.y),
                                           t->size * std::fabs(s.y)};
                        }
                }
    return std::nullopt;
}

/// The box a text of an object is shown in, by the rest of its path: a text element's value, a label, or a
/// line spoken into the dialog box.
std::optional<TextBox> box_of(const Object& o, std::string_view rest, const std::optional<TextBox>& dialog)
{
    const Vec3 s = o.world_scale();
    // A text element without a width has nothing to wrap in and gets no box, which leaves its fit
    // unchecked.
    if (rest == "/text/value" && o.text && o.text->box.x > 0)
        return TextBox{o.text->box.x * std::fabs(s.x), o.text->box.y * std::fabs(s.y), o.text->size * std::fabs(s.y)};
    if (rest == "/visual/label" && o.visual) {
        // As the front ends write a label: within 92% of the visual's width, at 45% of its height, at most 0.4.
        const float w = std::fabs(o.visual->size.x * s.x), h = std::fabs(o.visual->size.y * s.y);
        // A visual 2 wide and 1 high gives a width of 1.84 and a size of 0.4, because 0.45 is over
        // the cap; at 0.5 high the size is 0.225.
        return TextBox{w * 0.92f, h, std::min(h * 0.45f, 0.4f)};
    }
    // Any component field gets the dialog box here, so the caller has to drop the fields that are
    // not spoken lines first.
    if (rest.find("/fields/") != std::string_view::npos && dialog)
        return dialog;
    return std::nullopt;
}

std::string languages_list(const StringTables& texts)
{
    std::string out;
    for (const std::string& l : texts.languages())
        out += (out.empty() ? "" : ", ") + l;
    return out;
}

} // namespace

// The sum of the advances in ems, to be multiplied by the letter size. A newline would count as a
// character of common width, so the callers here split the text at line ends beforehand.
float estimated_width(std::string_view text)
{
    float w = 0;
    for_each_char(text, [&](char32_t c) { w += advance(c); });
    return w;
}

// Counts the lines the text takes when wrapped to the width and multiplies them by a line height
// of 1.17 times the size.
float estimated_height(std::string_view text, float size, float width)
{
    const float line = size * 1.17f;
    int lines = 0;
    std::size_t start = 0;
    // With <= an empty text still counts as one line, and a newline at the end adds an empty one:
    // "a\n" takes two.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        // Greedy wrapping of one paragraph, words kept whole.
        std::string_view para = text.substr(start, end - start);
        float x = 0;
        ++lines;
        std::size_t w = 0;
        while (w < para.size()) {
            std::size_t next = para.find(' ', w);
            if (next == std::string_view::npos)
                next = para.size();
            const float word = estimated_width(para.substr(w, next - w)) * size;
            const float gap = x > 0 ? advance(' ') * size : 0;
            // A word that starts a line stays there even if it is wider than the box, so no empty
            // line is counted before it; check_texts tests word widths separately. At width 3, a
            // word of 2, a gap of 0.3 and a word of 1.5 make 3.8, so the second word opens a new
            // line.
            if (x > 0 && x + gap + word > width) {
                ++lines;
                x = word;
            } else {
                x += gap + word;
            }
            w = next + 1;
        }
        start = end + 1;
    }
    return static_cast<float>(lines) * line;
}

// Compares the tables with each other, then reads all scenes and the hints once per language,
// gathering the used keys and testing the fit, and finally lists the keys no pass used. The
// content's language changes on the way and is put back before the unused keys are listed.
TextReport check_texts(Content& content, const Registry& registry)
{
    (void)registry;
    TextReport out;
    const StringTables& texts = content.texts();
    const std::string running = texts.language();
    // With fewer than two languages a written-out text needs no translation, so it is not
    // reported.
    const bool several = texts.languages().size() >= 2;

    // Each key of any table in every table.
    std::set<std::string, std::less<>> all_keys;
    for (const std::string& l : texts.languages())
        for (const auto& [key, text] : texts.table(l))
            all_keys.insert(key);
    // One problem for each table that lacks a key, naming the tables that have it. That list has
    // at least one entry, as every key came from some table.
    for (const std::string& l : texts.languages())
        for (const std::string& key : all_keys)
            if (!texts.table(l).count(key)) {
                std::string has;
                for (const std::string& other : texts.languages())
                    if (texts.table(other).count(key))
                        has += (has.empty() ? "" : ", ") + ("text/" + other + ".json");
                out.problems.push_back(
                    LoadError{"text/" + l + ".json", "", "no text " + quote(key) + " (" + has + " has it)"});
            }

    // Every language in turn (a content without tables once, as it is): each text's use, its fit.
    std::set<std::string, std::less<>> used;
    std::vector<std::string> languages = texts.languages();
    // The empty name stands for the single pass of a content without tables; no language is set
    // for it.
    if (languages.empty())
        languages.push_back("");
    std::set<std::string> reported; // a text too long is said once per place and language
    for (const std::string& language : languages) {
        // Has to come before read_all, so that the scenes are read with this language running and
        // the fit is tested on its texts.
        if (!language.empty())
            content.set_language(language);
        const std::string in = language.empty() ? std::string() : " in " + quote(language);
        std::vector<SceneReading> readings = content.read_all();
        for (const SceneReading& r : readings) {
            if (!r.scene)
                continue;
            const auto objects = objects_by_path(*r.scene);
            const std::optional<TextBox> dialog = dialog_box(*r.scene);
            for (const TextUse& use : r.texts) {
                // Noted before any of the filters below, so a key counts as used even where its
                // text has no box or belongs to a field that is skipped.
                if (!use.key.empty())
                    used.insert(use.key);
                auto [o, rest] = owner_of(objects, use.path);
                if (!o)
                    continue;
                // Of the components' texts, the player reads the lines of their text lists; a text field names a
                // scene, a place or a state.
                if (const FieldInfo* f = field_at(*o, rest);
                    f && (f->kind != FieldKind::TextList || check::role_of(*f) != FieldRole::Plain))
                    continue;
                // Said in the first pass only: a written-out text does not depend on the language
                // and would be repeated in each.
                if (several && use.key.empty() && language == languages.front())
                    out.warnings.push_back(LoadError{
                        r.file, use.path,
                        "the text " + quote(use.text) + " is written out, but the content has " +
                            std::to_string(texts.languages().size()) + " languages (" + languages_list(texts) +
                            "): name it by key, {\"text\": \"KEY\"}, with the key in each text/<language>.json",
                        o->id()});
                const std::optional<TextBox> box = box_of(*o, rest, dialog);
                if (!box || box->size <= 0 || box->width <= 0)
                    continue;
                // The fit is judged at the smallest size the text may shrink to, so a text too
                // large at its full size can still pass.
                const float smallest = box->size * kSmallestTextShare;
                // Wrapping keeps words whole, so a long word can stick out of a box whose height
                // is sufficient. The widest one is measured by itself, at the smallest size.
                const float widest_word = [&] {
                    float w = 0;
                    std::size_t at = 0;
                    std::string_view t = use.text;
                    while (at <= t.size()) {
                        std::size_t end = t.find_first_of(" \n", at);
                        if (end == std::string_view::npos)
                            end = t.size();
                        w = std::max(w, estimated_width(t.substr(at, end - at)));
                        at = end + 1;
                    }
                    return w * smallest;
                }();
                const float height = estimated_height(use.text, smallest, box->width);
                // The factor 1.001 absorbs rounding: a box 4 high accepts up to 4.004. With a
                // height of 0 the word width alone decides.
                if ((box->height > 0 && height > box->height * 1.001f) || widest_word > box->width * 1.001f) {
                    if (!reported.insert(r.file + use.path + language).second)
                        continue;
                    out.warnings.push_back(LoadError{
                        r.file, use.path,
                        "the text " + quote(use.text) + in + " does not fit its box of " + number(box->width) + " x " +
                            number(box->height) + " at its smallest size, " + number(smallest) + " (" +
                            std::to_string(static_cast<int>(std::lround(kSmallestTextShare * 100))) + "% of " +
                            number(box->size) + "): it takes about " + number(height) + " in height" +
                            (widest_word > box->width ? " and a word is wider than the box" : ""),
                        o->id()});
                }
            }
        }
        LoadError hints_error;
        // Hints have no box here, so their fit is not tested. Their keys count as used, and a
        // written-out hint is a problem, where in a scene it is a warning.
        if (auto hints = read_hints(content.files(), hints_error, &texts))
            for (const TextUse& use : hints->texts) {
                if (!use.key.empty())
                    used.insert(use.key);
                else if (several && language == languages.front())
                    out.problems.push_back(
                        LoadError{std::string(Hints::file), use.path,
                                  "the text " + quote(use.text) + " is written out, but the content has " +
                                      std::to_string(texts.languages().size()) + " languages (" +
                                      languages_list(texts) + "): name it by key, {\"text\": \"KEY\"}"});
            }
    }
    // The caller gets the content back in the language it had, if it had one.
    if (!running.empty())
        content.set_language(running);

    for (const std::string& key : all_keys) {
        // Keys that begin with "language." or "ui." are exempt from the warning; rfind from
        // position 0 matches at the start of the key alone.
        if (used.count(key) || key.rfind("language.", 0) == 0 || key.rfind("ui.", 0) == 0)
            continue;
        // Reported once, at the first table in the order of the languages that has the key.
        for (const std::string& l : texts.languages())
            if (texts.table(l).count(key)) {
                std::string pointer = "/";
                // The key becomes one segment of a JSON pointer, where '~' is written ~0 and '/'
                // is written ~1: "a/b" gives "/a~1b".
                for (char c : key)
                    pointer += c == '~' ? std::string("~0") : c == '/' ? std::string("~1") : std::string(1, c);
                out.warnings.push_back(
                    LoadError{"text/" + l + ".json", pointer, "no text of the content uses the key " + quote(key)});
                break;
            }
    }
    return out;
}

} // namespace ts
