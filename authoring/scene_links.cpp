/*
 * Collects the names of the scenes a loaded scene can lead to, from three sources: settable fields
 * whose role is a scene name, the LoadsScene notes of component types, and button arguments. All
 * of them go into one ordered set, which drops duplicates and gives the sorted result.
 */
#include "authoring/scene_links.hpp"

#include <set>
#include <string_view>

#include "engine/game.hpp"
#include "game/base/type_notes.hpp"

namespace ts {

namespace {

bool names_a_scene(const FieldRole* role) { return role && *role == FieldRole::SceneName; }

} // namespace

std::vector<std::string> scenes_loaded_by(const Scene& scene)
{
    std::set<std::string, std::less<>> out;
    for (const Object* o : scene.objects()) {
        for (const auto& c : o->components()) {
            const TypeInfo& type = c->type();
            for (const FieldInfo& f : type.fields) {
                if (!f.settable || !names_a_scene(f.note<FieldRole>()))
                    continue;
                visit_field(static_cast<const Component&>(*c), f,
                            Overloaded{
                                [&](const std::string& text) { out.insert(text); },
                                [&](const List<std::string>& list) {
                                    for (const std::string& text : list.items())
                                        out.insert(text);
                                },
                                [](auto&&) {},
                            });
            }
            for (const LoadsScene* l : type.notes_of<LoadsScene>())
                out.emplace(l->scene);
        }
        // The argument counts when the button has both a target and an operation, and the
        // operation's own note says that its text names a scene.
        if (o->button && o->button->target && o->button->operation &&
            names_a_scene(o->button->operation->note<FieldRole>()))
            out.insert(o->button->arg.text);
    }
    // A field or argument left blank enters the set as an empty string, which names no scene.
    out.erase("");
    return {out.begin(), out.end()};
}

} // namespace ts
