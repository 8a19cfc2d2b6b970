#include "frontend/access.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/load/texts.hpp"
#include "engine/run/object.hpp"
#include "engine/run/parts.hpp"
#include "engine/run/scene.hpp"
#include "game/names/tags.hpp"
#include "game/readout.hpp"
#include "frontend/comfort.hpp"
#include "frontend/detail/comfort_drawing.hpp"
#include "frontend/line_log.hpp"
#include "frontend/pause_button.hpp"
#include "frontend/pointer.hpp"

namespace ts {

using namespace comfort_drawing;

namespace {

// A content point of the object where the engine's pick finds it, clear of the front end's controls (`free`):
// its centre when that is, else the first of a grid of points over it; none when no point on the screen is.
std::optional<Vec2> pick_point(const Engine& engine, const Scene& scene, const Object& o,
                               const std::function<bool(Vec2)>& free)
{
    const Box b = o.world_box();
    auto on_screen = [&](Vec2 w) -> std::optional<Vec2> {
        const Vec2 s = engine.world_to_screen(w);
        if (s.x < 0 || s.y < 0 || s.x >= static_cast<float>(engine.screen_width()) ||
            s.y >= static_cast<float>(engine.screen_height()) || scene.pick(w) != &o || !free(s))
            return std::nullopt;
        return s;
    };
    if (std::optional<Vec2> c = on_screen({(b.min_x + b.max_x) / 2, (b.min_y + b.max_y) / 2}))
        return c;
    constexpr int kSamples = 9;
    for (int i = 0; i < kSamples; ++i)
        for (int j = 0; j < kSamples; ++j)
            if (std::optional<Vec2> s =
                    on_screen({b.min_x + (b.max_x - b.min_x) * (static_cast<float>(i) + 0.5f) / kSamples,
                               b.min_y + (b.max_y - b.min_y) * (static_cast<float>(j) + 0.5f) / kSamples}))
                return s;
    return std::nullopt;
}

Vec2 centre(const Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

// A content point near the left or right edge of the screen, level with the player, where a tap acts on
// nothing and meets none of the front end's controls: a tap there walks the player that way (the camera follows). None
// where no such point is found.
std::optional<Vec2> walk_point(const Engine& engine, const Scene& scene, bool right,
                               const std::function<bool(Vec2)>& free)
{
    const Object* player = nullptr;
    for (const Object* o : scene.objects())
        if (o->tag() == tags::Player && o->active_in_hierarchy())
            player = o;
    if (!player)
        return std::nullopt;
    const float w = static_cast<float>(engine.screen_width()), h = static_cast<float>(engine.screen_height());
    const Vec3 p = player->world_position();
    const Vec2 at = engine.world_to_screen({p.x, p.y});
    for (const float dx : {0.06f, 0.1f, 0.15f})
        for (const float dy : {0.0f, -0.05f, 0.05f, -0.1f, 0.1f}) {
            const Vec2 s{right ? w * (1 - dx) : w * dx, std::clamp(at.y + dy * h, 0.0f, h - 1)};
            const Object* hit = scene.pick(engine.screen_to_world(s));
            if ((!hit || (!tap_acts_on(*hit, true) && hit->tag() != tags::Ui)) && free(s))
                return s;
        }
    return std::nullopt;
}

// Left to right; things standing one above the other (a menu's buttons) from the top.
void reading_order(std::vector<AccessEntry>& entries, std::size_t from, float column)
{
    std::stable_sort(entries.begin() + static_cast<std::ptrdiff_t>(from), entries.end(),
                     [column](const AccessEntry& a, const AccessEntry& b) {
                         const float ax = std::floor(centre(a.rect).x / column),
                                     bx = std::floor(centre(b.rect).x / column);
                         return ax != bx ? ax < bx : centre(a.rect).y < centre(b.rect).y;
                     });
}

} // namespace

std::string spoken_name(const Object& o)
{
    if (!o.name().empty() && o.name() != o.id())
        return o.name();
    if (o.visual && !o.visual->label.empty())
        return o.visual->label;
    if (o.text && !o.text->value.empty())
        return o.text->value;
    for (const Object* c : o.children())
        if (c->active_in_hierarchy() && c->text && !c->text->value.empty())
            return c->text->value;
    return o.id();
}

std::vector<AccessEntry> accessible_list(const Engine& engine, const Comfort& comfort, const Letterbox& box)
{
    std::vector<AccessEntry> out;
    const Scene* scene = engine.scene();
    if (!scene)
        return out;
    auto controls = [&] {
        for (std::size_t i = 0; i < comfort.controls().size(); ++i) {
            std::string label = comfort.control_label(i);
            if (label.empty())
                continue;
            const Rect& r = comfort.controls()[i];
            out.push_back({std::move(label), AccessEntry::Role::Control, r, centre(r), false});
        }
    };
    if (comfort.panel_open() || comfort.log_open() || comfort.hint_open()) {
        controls();
        return out;
    }
    const Rect content{static_cast<float>(box.x), static_cast<float>(box.y), static_cast<float>(box.width),
                       static_cast<float>(box.height)};
    // A tap on a control or the pause button is theirs and never the game's (the pointer rules).
    const std::optional<Rect> pause = pause_button(engine, box);
    const std::function<bool(Vec2)> free = [&](Vec2 at) {
        const Vec2 o = box.to_output(at);
        return (!pause || !pause->contains(o)) && std::none_of(comfort.controls().begin(), comfort.controls().end(),
                                                               [&](const Rect& r) { return r.contains(o); });
    };
    if (comfort.skip_offered(engine)) {
        out.push_back({std::string(comfort.word("Skip")), AccessEntry::Role::Skip, content, centre(content), false});
    } else {
        const Object* selected = selected_item(engine);
        const std::vector<Hotspot> spots = tappable_objects(engine);
        const bool walks = player_can_act(engine);
        const float finger = std::round(kFingerSize * box.pixel_ratio);
        auto walk = [&](bool right) {
            if (const std::optional<Vec2> at = walk_point(engine, *scene, right, free)) {
                const Vec2 o = box.to_output(*at);
                out.push_back({std::string(comfort.word(right ? "Walk right" : "Walk left")),
                               AccessEntry::Role::Walk,
                               {o.x - finger / 2, o.y - finger / 2, finger, finger},
                               o,
                               false});
            }
        };
        for (const bool slots : {true, false}) {
            if (!slots && walks)
                walk(false);
            const std::size_t from = out.size();
            for (const Hotspot& h : spots) {
                if (is_bar_slot(*scene, *h.object) != slots)
                    continue;
                const std::optional<Vec2> at = pick_point(engine, *scene, *h.object, free);
                if (!at)
                    continue;
                const Rect r = clipped(to_output(box, h.rect), content).value_or(to_output(box, h.rect));
                if (slots)
                    out.push_back({item_name(engine, *h.object), AccessEntry::Role::Slot, r, box.to_output(*at),
                                   h.object == selected});
                else
                    out.push_back({spoken_name(*h.object), AccessEntry::Role::Object, r, box.to_output(*at), false});
            }
            reading_order(out, from, std::max(1.0f, content.w / 40));
        }
        if (walks)
            walk(true);
    }
    if (pause)
        out.push_back({std::string(comfort.word("Pause")), AccessEntry::Role::Pause, *pause, centre(*pause), false});
    controls();
    return out;
}

void tap_at(PrimaryPointer& pointer, Vec2 output)
{
    if (pointer.press(PrimaryPointer::Source::Mouse, 0, output))
        pointer.release(PrimaryPointer::Source::Mouse, 0);
}

std::string_view ui_word(const StringTables* texts, std::string_view english)
{
    if (!texts)
        return english;
    std::string key = "ui.";
    bool gap = false;
    for (char c : english) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
        if (!kept) {
            gap = true;
            continue;
        }
        if (gap && key.size() > 3)
            key += '_';
        gap = false;
        key += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    const StringTable& table = texts->table(texts->language());
    auto it = table.find(key);
    return it == table.end() ? english : std::string_view(it->second);
}

std::string ui_fill(std::string_view words, std::string_view what)
{
    const std::size_t at = words.find("{}");
    if (at == std::string_view::npos)
        return std::string(words);
    std::string out(words.substr(0, at));
    out += what;
    out += words.substr(at + 2);
    return out;
}

// ---- announcements ----

std::string Announcer::word(std::string_view english) const { return std::string(ui_word(words_, english)); }

void Announcer::say(std::string words)
{
    if (words.empty())
        return;
    if (queue_.size() >= 4 * kKept) // a front end that never takes them keeps the newest
        queue_.erase(queue_.begin());
    recent_.push_back(words);
    if (recent_.size() > kKept)
        recent_.pop_front();
    queue_.push_back(std::move(words));
}

std::vector<std::string> Announcer::take()
{
    std::vector<std::string> out;
    out.swap(queue_);
    return out;
}

void Announcer::watch(const Engine& engine, const LineLog& log)
{
    const Scene* scene = engine.scene();
    if (scene && (scene != scene_ || scene->name() != scene_name_)) {
        scene_ = scene;
        scene_name_ = scene->name();
        slots_known_ = false;
        selected_.clear();
        sounding_.clear();
        say(scene->title());
    }
    captions_started_.clear();
    // The lines logged since the last frame, oldest first (the log keeps the newest kKept).
    const std::size_t fresh = std::min(log.count() - lines_seen_, log.lines().size());
    for (std::size_t i = fresh; i > 0; --i)
        say(log.lines()[i - 1]);
    lines_seen_ = log.count();
    if (!scene)
        return;

    // The sounds with captions that started.
    std::vector<const Object*> sounding;
    captions_looping_.clear();
    for (const Object* o : scene->objects())
        if (o->sound && !o->sound->caption.empty() && o->active_in_hierarchy()) {
            sounding.push_back(o);
            if (o->sound->loop)
                captions_looping_.push_back(o->sound->caption);
            if (std::find(sounding_.begin(), sounding_.end(), o) == sounding_.end()) {
                if (!o->sound->loop)
                    captions_started_.push_back(o->sound->caption);
                say(o->sound->caption);
            }
        }
    sounding_ = std::move(sounding);

    // The inventory bar, while the game is in play: an item that appears in it was taken, one that leaves it
    // was used. A new scene's bar is what the player brought along, and is not told again.
    if (in_play(*scene)) {
        std::vector<std::string> now;
        for (const Object* o : scene->objects())
            if (o->active_in_hierarchy() && is_bar_slot(*scene, *o))
                now.push_back(item_name(engine, *o));
        std::sort(now.begin(), now.end());
        now.erase(std::unique(now.begin(), now.end()), now.end());
        if (slots_known_) {
            for (const std::string& n : now)
                if (!std::binary_search(slots_.begin(), slots_.end(), n))
                    say(word("Taken: ") + n);
            for (const std::string& n : slots_)
                if (!std::binary_search(now.begin(), now.end(), n))
                    say(word("Used: ") + n);
        }
        slots_ = std::move(now);
        slots_known_ = true;
    }
    const Object* item = selected_item(engine);
    const std::string selected = item ? item_name(engine, *item) : std::string();
    if (selected != selected_ && !selected.empty())
        say(word("Selected: ") + selected);
    selected_ = selected;
}

} // namespace ts
