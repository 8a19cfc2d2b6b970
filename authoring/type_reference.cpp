#include "authoring/type_reference.hpp"

#include <charconv>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/game.hpp"
#include "game/authored/data_notes.hpp"
#include "game/base/type_notes.hpp"
#include "game/player/dispatch_table.hpp"
#include "game/rooms/restoration_helpers.hpp"
#include "authoring/field_texts.hpp"

namespace ts {

namespace {

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }
std::string code(std::string_view s) { return "`" + std::string(s) + "`"; }

template <class Names, class F> std::string listed(const Names& names, F&& each)
{
    std::string out;
    for (const auto& n : names)
        out += (out.empty() ? "" : ", ") + each(n);
    return out;
}

std::string number(float v)
{
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : "?";
}

// A reference's or list entry's default: the data sets references, so a fresh component has none.
std::string ref_text(bool set) { return set ? "set" : "null"; }

/// The value a freshly created component holds, as the scene data would write it.
std::string value_text(const FieldInfo& f, Component& c)
{
    auto value = Overloaded{
        [](bool b) { return std::string(b ? "true" : "false"); },
        [](int i) { return std::to_string(i); },
        [](float x) { return number(x); },
        [](const std::string& t) { return quoted(t); },
        [](const EnumMember<const Component>& e) { return quoted(e.names() ? e.names()->name_of(e.get()) : "?"); },
        [](const Vec2& v) { return "[" + number(v.x) + ", " + number(v.y) + "]"; },
        [](const FoundMember&) { return std::string("found at start"); },
        [](const auto& ref) { return ref_text(ref.is_set()); },
    };
    return visit_field(std::as_const(c), f,
                       Overloaded{
                           [&]<class T>(const List<T>& l) {
                               std::string out = "[";
                               for (const auto& item : l.items())
                                   out += (out.size() > 1 ? ", " : "") + value(item);
                               return out + "]";
                           },
                           [&](const auto& member) { return value(member); },
                       });
}

std::string role_text(const FieldInfo& f)
{
    std::vector<std::string> parts;
    if (const FieldRole* r = f.note<FieldRole>()) {
        switch (*r) {
        case FieldRole::Plain:
            break;
        case FieldRole::Optional:
            parts.push_back("may stay unset");
            break;
        case FieldRole::SlotNumber:
            parts.push_back("slot number of the inventory bar");
            break;
        case FieldRole::SceneName:
            parts.push_back("name of a scene it loads");
            break;
        case FieldRole::SaveLevel:
            parts.push_back("stored under \"SaveLevel\": a scene Continue can load");
            break;
        case FieldRole::ThisLevel:
            parts.push_back("stored under \"ThisLevel\": a departure some room's arrival places know");
            break;
        case FieldRole::StageValue:
            parts.push_back("stage stored on taking item N: N × 10");
            break;
        case FieldRole::UsedStageValue:
            parts.push_back("stage stored on using item N: N × 10 + 1 to N × 10 + 9");
            break;
        }
    }
    if (f.note<ShownInRun>())
        parts.push_back("shown while it runs");
    if (const ArrivalFrom* a = f.note<ArrivalFrom>())
        parts.push_back("x of the player and camera on arrival from " +
                        listed(a->places, [](std::string_view p) { return quoted(p); }));
    return listed(parts, [](const std::string& p) { return p; });
}

std::string animation_name(Sequence (Player::*animation)())
{
    return animation == &Player::GetAnimate ? "reach" : "look";
}

} // namespace

std::string type_reference(const TypeInfo& type, const Registry& registry)
{
    std::string out = "## " + type.name + "\n\n";
    if (const Summary* s = type.note<Summary>()) {
        std::string text(s->text);
        if (!text.empty())
            text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
        out += text + ".\n\n";
    }

    std::vector<std::string> facts;
    for (const DispatchRow& row : dispatch_table) {
        if (row.component != type.name)
            continue;
        std::string when;
        if (row.with_none)
            when = "with no item selected (then the player's " + animation_name(row.with_none) + " animation)";
        if (row.with_item)
            when += std::string(when.empty() ? "" : " and ") + "with its item selected (then the " +
                    animation_name(row.with_item) + " animation; another item makes the player say a wrong-item line)";
        facts.push_back("Answers the tag " + quoted(row.tag) + ": when the player reaches an object of that tag, " +
                        "the dispatch calls " + code(row.operation) + " " + when + ".");
    }
    if (const StartsOnTag* t = type.note<StartsOnTag>())
        facts.push_back("Starts when an object tagged " + quoted(t->tag) + " enters its object's trigger collider.");
    if (const WatchesTag* t = type.note<WatchesTag>())
        facts.push_back("Acts only while an object tagged " + quoted(t->tag) +
                        " stands in its object's trigger collider.");
    if (const RestoresScene* r = type.note<RestoresScene>())
        facts.push_back("The restoration of the scene " + quoted(r->scene) +
                        ": that scene holds it, and it brings the scene into line with the saved progress.");
    std::vector<std::string> found;
    for (const FieldInfo& f : type.fields)
        if (f.kind == FieldKind::ComponentRef) {
            const TypeInfo* t = f.component_type ? registry.find(*f.component_type) : nullptr;
            found.push_back(code(t ? t->name : "?") + " (" + code(f.name) + ")");
        }
    if (!found.empty())
        facts.push_back("Finds at start the scene's first " + listed(found, [](const std::string& s) { return s; }) +
                        ", on an object shown from the start.");
    if (!type.operations.empty())
        facts.push_back("Operations (for buttons and `call`): " +
                        listed(type.operations,
                               [](const OperationInfo& o) {
                                   std::string arg;
                                   switch (o.arg) {
                                   case OperationArg::Kind::None:
                                       break;
                                   case OperationArg::Kind::Int:
                                       arg = o.note<FieldRole>() && *o.note<FieldRole>() == FieldRole::SlotNumber
                                                 ? "slot number"
                                                 : "int";
                                       break;
                                   case OperationArg::Kind::Float:
                                       arg = "float";
                                       break;
                                   case OperationArg::Kind::Text:
                                       arg = o.note<FieldRole>() && *o.note<FieldRole>() == FieldRole::SceneName
                                                 ? "scene name"
                                                 : "text";
                                       break;
                                   }
                                   return code(o.name) + (arg.empty() ? "" : " (" + arg + ")");
                               }) +
                        ".");
    if (!type.sequences.empty())
        facts.push_back("Sequences: " + listed(type.sequences, [](const SequenceInfo& s) { return quoted(s.name); }) +
                        ".");
    for (const PlayedStates& p : type.plays)
        facts.push_back(
            "Plays " + listed(p.states, [](const std::string& s) { return quoted(s); }) + " on " +
            (p.field.empty() ? std::string("its own object's animator") : "the animator of " + code(p.field)) + ".");
    for (const LoadsScene* l : type.notes_of<LoadsScene>())
        facts.push_back("Loads the scene " + quoted(l->scene) + " " + std::string(l->why) + ".");
    for (const std::string& f : facts)
        out += "- " + f + "\n";
    if (!facts.empty())
        out += "\n";

    if (type.fields.empty()) {
        out += "No fields.\n";
        return out;
    }
    auto fresh = Registry::instantiate(type);
    out += "| field | kind | set by | default | what it does | role |\n|---|---|---|---|---|---|\n";
    for (const FieldInfo& f : type.fields)
        out += "| " + code(f.name) + " | " + std::string(field_kind_name(f.kind)) + " | " +
               (f.settable ? "scene" : "start") + " | " + value_text(f, *fresh) + " | " + field_text(type, f) + " | " +
               role_text(f) + " |\n";
    if (const SceneFragment* s = type.note<SceneFragment>())
        out += "\nAt work, beside what every room holds:\n\n```json\n" + std::string(s->json) + "\n```\n";
    return out;
}

std::string components_reference(const Registry& registry)
{
    std::string out = "# Component reference\n\n"
                      "Generated by `tapstage types` from the components' own descriptions; do not edit by hand "
                      "(regenerate with\n`build/default/tapstage types > docs/components.md`). A field set by "
                      "\"scene\" is configuration in the\nscene data; one set at \"start\" is found or computed by "
                      "the component and can only be read (`expect field`).\nReferences name object ids.\n";
    for (const TypeInfo* t : registry.types())
        out += "\n" + type_reference(*t, registry);
    return out;
}

} // namespace ts
