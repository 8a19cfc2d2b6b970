#include "frontend/comfort.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <string_view>

#include "engine/reflect/reflect.hpp"
#include "engine/run/component.hpp"
#include "engine/run/object.hpp"
#include "engine/run/parts.hpp"
#include "engine/run/scene.hpp"
#include "game/names/tags.hpp"
#include "game/readout.hpp"
#include "frontend/detail/comfort_drawing.hpp"
#include "frontend/session.hpp"

namespace ts {

using namespace comfort_drawing;

namespace {

std::string shown_name(const Object& o) { return o.name().empty() ? o.id() : o.name(); }

// Whether a point of the object's collider on the screen is where the engine's pick finds it.
bool reachable(const Engine& engine, const Scene& scene, const Object& o)
{
    constexpr int kSamples = 9;
    const Box b = o.world_box();
    for (int i = 0; i < kSamples; ++i) {
        for (int j = 0; j < kSamples; ++j) {
            Vec2 w{b.min_x + (b.max_x - b.min_x) * (static_cast<float>(i) + 0.5f) / kSamples,
                   b.min_y + (b.max_y - b.min_y) * (static_cast<float>(j) + 0.5f) / kSamples};
            Vec2 s = engine.world_to_screen(w);
            if (s.x < 0 || s.y < 0 || s.x >= static_cast<float>(engine.screen_width()) ||
                s.y >= static_cast<float>(engine.screen_height()))
                continue;
            if (scene.pick(w) == &o)
                return true;
        }
    }
    return false;
}

// A scene in play without a player that waits for taps on its objects: a close-up.
bool close_up(const Engine& engine)
{
    const Scene* scene = engine.scene();
    return scene && in_play(*scene) && !has_player(*scene) && !tappable_objects(engine).empty();
}

} // namespace

bool player_can_act(const Engine& engine)
{
    const Scene* scene = engine.scene();
    return scene && player_can_act(*scene);
}

std::vector<Hotspot> tappable_objects(const Engine& engine)
{
    std::vector<Hotspot> out;
    const Scene* scene = engine.scene();
    if (!scene)
        return out;
    const bool with_player = has_player(*scene);
    for (const Object* o : scene->objects()) {
        if (!o->active_in_hierarchy() || !tap_acts_on(*o, with_player))
            continue;
        if (!reachable(engine, *scene, *o))
            continue;
        out.push_back({o, screen_rect(engine, o->world_box()), shown_name(*o)});
    }
    return out;
}

std::string item_name(const Engine& engine, const Object& item)
{
    // An object's name is its id unless the scene data gives it one.
    if ((!item.name().empty() && item.name() != item.id()) || !item.visual || item.visual->image.empty())
        return shown_name(item);
    // A slot without a name of its own shows the picture of the thing it holds: that thing's name.
    const Scene& scene = *engine.scene();
    for (const Object* o : scene.objects()) {
        if (o == &item || !o->visual || o->visual->image != item.visual->image ||
            !(o->visual->source() == item.visual->source()))
            continue;
        if (is_bar_slot(scene, *o))
            continue;
        return shown_name(*o);
    }
    return shown_name(item);
}

const Object* selected_item(const Engine& engine)
{
    const Scene* scene = engine.scene();
    return scene ? selected_item(*scene) : nullptr;
}

// ---- the controls ----

bool Comfort::take_settings_changed()
{
    bool c = changed_;
    changed_ = false;
    return c;
}

void Comfort::add(Control control, Rect rect, int row)
{
    if (control == Control::FastForward)
        ff_index_ = rects_.size();
    rects_.push_back(rect);
    placed_.push_back({control, row});
}

void Comfort::place_controls(const Engine& engine, const Letterbox& box, int output_w, int output_h)
{
    rects_.clear();
    placed_.clear();
    ff_index_.reset();
    box_ = box;
    const Scene* scene = engine.scene();
    if (!scene)
        return;
    menu_ = menu_showing(*scene);
    if (!menu_) {
        panel_ = false;
        log_open_ = false;
        hint_open_ = false;
    }
    hint_here_ = hints_ && game_paused(*scene) ? hint_for(*hints_, scene->name(), engine.store()) : nullptr;
    const float H = static_cast<float>(box.height);
    output_ = {0, 0, static_cast<float>(output_w), static_cast<float>(output_h)};
    if (panel_) {
        // The panel's buttons, its face, then a blocker over everything else: the open panel is all a tap
        // reaches.
        const PanelLayout l = settings_layout(box, output_, settings_.text_size, desktop_, languages_.size() >= 2);
        for (int i = 0; i < l.count; ++i) {
            const PanelLayout::Place& p = l.rows[static_cast<std::size_t>(i)];
            if (is_toggle(p.row)) {
                add(Control::Toggle, {p.minus.x, p.minus.y, p.plus.x + p.plus.w - p.minus.x, p.minus.h}, p.row);
            } else {
                add(Control::Minus, p.minus, p.row);
                add(Control::Plus, p.plus, p.row);
            }
        }
        add(Control::Close, l.close);
        add(Control::Panel, l.panel);
        add(Control::Blocker, output_);
        return;
    }
    if (log_open_) {
        const LogLayout l = log_layout(box, output_, settings_.text_size);
        add(Control::Close, l.close);
        add(Control::Panel, l.panel);
        add(Control::Blocker, output_);
        return;
    }
    if (hint_open_) {
        const LogLayout l = log_layout(box, output_, settings_.text_size);
        add(Control::Close, l.close);
        if (hint_here_ && hint_tiers_ < hint_here_->tiers.size())
            add(Control::More, more_button(l));
        add(Control::Panel, l.panel);
        add(Control::Blocker, output_);
        return;
    }

    // The controls stand at the bottom of the left bar when it is wide enough, else in the content's bottom
    // left corner, away from the inventory bar and the pause button along the top; from there further ones go
    // up. Never smaller than a fingertip, nor closer together than a finger may miss by.
    const float finger = std::round(kFingerSize * box.pixel_ratio), gap = std::round(kFingerGap * box.pixel_ratio);
    float size = std::max(std::round(H * 0.1f), finger), margin = std::max(std::round(H * 0.03f), gap);
    float x = std::round((static_cast<float>(box.x) - size) / 2);
    if (static_cast<float>(box.x) < size + 2 * margin) {
        size = std::max(std::round(H * 0.09f), finger);
        margin = std::max(std::round(H * 0.01f), gap);
        x = static_cast<float>(box.x) + margin;
    }
    float y = static_cast<float>(box.y) + H - margin - size;
    auto next = [&] {
        Rect r{x, y, size, size};
        y -= size + margin;
        return r;
    };
    if (menu_) {
        add(Control::Settings, next());
        if (game_paused(*scene)) {
            add(Control::Log, next());
            if (hints_)
                add(Control::Hint, next());
        }
    } else if (!player_can_act(engine) && !close_up(engine)) {
        add(Control::FastForward, next());
    } else if (settings_.reveal) {
        add(Control::Reveal, next());
    }
    return;
}

const std::vector<Rect>& Comfort::place(const Engine& engine, const Letterbox& box, int output_w, int output_h)
{
    place_controls(engine, box, output_w, output_h);
    // H asked for the hint while the game was in play: it opens once the pause menu offers it.
    if (hint_wanted_ > 0 && menu_) {
        hint_wanted_ = 0;
        for (std::size_t i = 0; i < placed_.size(); ++i)
            if (placed_[i].control == Control::Hint) {
                press(i);
                return place(engine, box, output_w, output_h);
            }
    }
    std::vector<AccessEntry> list = accessible_list(engine, *this, box);
    if (list != access_) {
        access_ = std::move(list);
        ++access_version_;
        // The focus stays on the entry of the same name, else it is gone.
        const std::optional<std::size_t> was = focus_;
        focus_.reset();
        for (std::size_t i = 0; i < access_.size() && was; ++i)
            if (access_[i].name == focus_name_) {
                focus_ = i;
                break;
            }
    }
    return rects_;
}

std::string Comfort::control_name(std::size_t index) const
{
    if (index >= placed_.size())
        return {};
    const Placed& p = placed_[index];
    const std::string row = p.row >= 0 && p.row < kRows ? std::string(" ") + kRowNames[p.row] : std::string();
    switch (p.control) {
    case Control::FastForward:
        return "fast-forward";
    case Control::Reveal:
        return "reveal";
    case Control::Settings:
        return "settings";
    case Control::Log:
        return "log";
    case Control::Minus:
        return "minus" + row;
    case Control::Plus:
        return "plus" + row;
    case Control::Toggle:
        return "toggle" + row;
    case Control::Close:
        return "close";
    case Control::Panel:
        return "panel";
    case Control::Blocker:
        return "blocker";
    case Control::Hint:
        return "hint";
    case Control::More:
        return "more";
    }
    return {};
}

void Comfort::reveal()
{
    if (settings_.reveal)
        reveal_left_ = kRevealSeconds;
}

void Comfort::press(std::size_t index)
{
    if (index >= placed_.size())
        return;
    const Placed& p = placed_[index];
    switch (p.control) {
    case Control::FastForward:
        break; // runs while held; a key toggles it
    case Control::Reveal:
        reveal();
        break;
    case Control::Settings:
        panel_ = true;
        break;
    case Control::Log:
        log_open_ = true;
        break;
    case Control::Minus:
        change(p.row, -1);
        break;
    case Control::Plus:
    case Control::Toggle:
        change(p.row, +1);
        break;
    case Control::Close:
        panel_ = false;
        log_open_ = false;
        hint_open_ = false;
        break;
    case Control::Panel:
        break; // a press on the open panel's face misses its buttons
    case Control::Blocker:
        log_open_ = false;
        hint_open_ = false;
        break;
    case Control::Hint:
        hint_open_ = true;
        hint_tiers_ = 0;
        show_tier(0);
        break;
    case Control::More:
        show_tier(hint_tiers_);
        break;
    }
}

void Comfort::hold(std::optional<std::size_t> index, double wall_dt)
{
    // Single-switch play: the focus steps on by itself.
    if (settings_.switch_scan && !access_.empty()) {
        scan_left_ -= wall_dt;
        if (scan_left_ <= 0)
            focus_step(+1);
    }
    const bool was = held_ && held_ == ff_index_;
    held_ = index;
    held_seconds_ = held_ && held_ == ff_index_ ? (was ? held_seconds_ + wall_dt : 0) : 0;
}

int Comfort::frames(const Engine& engine) const
{
    if (!fast_forward_on() || panel_ || player_can_act(engine))
        return 1;
    if (held_seconds_ > kRampSeconds)
        return std::min(2 * settings_.fast_forward, kMaxFastForward);
    return settings_.fast_forward;
}

bool Comfort::skip_offered(const Engine& engine) const
{
    const Scene* scene = engine.scene();
    if (!scene || panel_ || log_open_ || hint_open_ || menu_showing(*scene) || player_can_act(*scene))
        return false;
    return has_player(*scene) || tappable_objects(engine).empty();
}

bool Comfort::tap_skips(const Engine& engine)
{
    if (!skip_offered(engine))
        return false;
    if (!skipping_) {
        skipping_ = true;
        skip_scene_ = engine.scene();
        skip_time_ = engine.scene_time();
    }
    hint_ = Hint::Done;
    return true;
}

bool Comfort::skip_on(const Engine& engine)
{
    // A scene loaded in its place may lie where the old one did, but its time starts again from 0.
    if (skipping_ && (engine.scene() != skip_scene_ || engine.scene_time() < skip_time_ || !skip_offered(engine)))
        skipping_ = false;
    skip_time_ = engine.scene_time();
    return skipping_;
}

double Comfort::now() const
{
    if (clock_)
        return clock_();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Comfort::before_frame(const Engine& engine, const Input& input)
{
    if (hint_ != Hint::Done) {
        const bool offered = skip_offered(engine);
        hint_ = offered ? Hint::Shown : hint_ == Hint::Shown ? Hint::Done : Hint::Unseen;
    }
    const Scene* scene = engine.scene();
    if (!input.pointer_pressed || !scene || !player_can_act(engine))
        return;
    const Vec2 world = engine.screen_to_world(input.pointer);
    const Object* hit = scene->pick(world);
    tap_scene_ = scene;
    mark_left_ = kMarkSeconds;
    // A door or switch out of range: the tap walks the player there, and it glows for the second tap.
    if (hit && player_in_range(*hit) == false) {
        awaiting_ = hit->id();
        awaiting_scene_ = scene;
        glowing_ = false;
    } else {
        awaiting_.clear();
        glowing_ = false;
    }
    if (hit && tap_acts_on(*hit, true)) {
        picked_ = hit->id();
        mark_.reset();
    } else if (!hit || hit->tag() != tags::Ui) {
        picked_.clear();
        mark_ = world;
    } else {
        mark_left_ = 0;
    }
}

void Comfort::after_frame(const Engine& engine, double dt)
{
    reveal_left_ = std::max(0.0, reveal_left_ - dt);
    mark_left_ = std::max(0.0, mark_left_ - dt);
    if (engine.scene() != tap_scene_)
        mark_left_ = 0;
    // The awaited object glows while the player stands in its range, until it is tapped or the player leaves.
    if (!awaiting_.empty()) {
        const Object* o = engine.scene() == awaiting_scene_ ? engine.scene()->find(awaiting_) : nullptr;
        const std::optional<bool> in_range = o && o->active_in_hierarchy() ? player_in_range(*o) : std::nullopt;
        if (in_range == true) {
            glowing_ = true;
        } else if (!in_range || glowing_) {
            awaiting_.clear();
            glowing_ = false;
        }
    }
    log_.watch(engine);
    announcer_.watch(engine, log_);
    hint_wanted_ = std::max(0, hint_wanted_ - 1); // a pause that never came leaves no hint waiting
    for (auto& c : captions_)
        c.second -= dt;
    std::erase_if(captions_, [](const auto& c) { return c.second <= 0; });
    for (const std::string& c : announcer_.captions_started())
        captions_.emplace_back(c, kCaptionSeconds);
    const Scene* scene = engine.scene();
    engine_in_play_ = scene && in_play(*scene) && back_key_acts(*scene);
}

void Comfort::aim(const Engine& engine, Input& input) const
{
    const Scene* scene = engine.scene();
    if (!input.pointer_pressed || !glowing_ || !scene || scene != awaiting_scene_)
        return;
    const Object* o = scene->find(awaiting_);
    if (!o || !o->collider || scene->pick(engine.screen_to_world(input.pointer)) == o)
        return;
    // A fingertip, in content pixels.
    const float reach = kFingerSize * box_.pixel_ratio / std::max(box_.scale, 1e-6f);
    const Rect r = screen_rect(engine, o->world_box());
    const float inset = std::min({1.0f, r.w / 2, r.h / 2});
    const Vec2 at{std::clamp(input.pointer.x, r.x + inset, r.x + r.w - inset),
                  std::clamp(input.pointer.y, r.y + inset, r.y + r.h - inset)};
    if (std::hypot(at.x - input.pointer.x, at.y - input.pointer.y) > reach)
        return;
    if (scene->pick(engine.screen_to_world(at)) == o)
        input.pointer = at;
}

void Comfort::draw(const Engine& engine, const Letterbox& box, std::vector<DrawItem>& items, TextMeasure* measure) const
{
    texts_.clear();
    const Scene* scene = engine.scene();
    if (!scene)
        return;
    const float H = static_cast<float>(box.height), line = std::max(1.0f, std::round(H / 240));
    const float name_px = H * 0.032f * static_cast<float>(settings_.text_size) / 100;

    // The selected item: a glowing outline, its name beside it.
    if (const Object* item = selected_item(engine)) {
        Box b = item->world_box();
        if (!item->collider && item->visual) {
            Vec3 p = item->world_position();
            Vec3 s = item->world_scale();
            float hw = std::fabs(item->visual->size.x * s.x) / 2, hh = std::fabs(item->visual->size.y * s.y) / 2;
            b = {p.x - hw, p.y - hh, p.x + hw, p.y + hh};
        }
        // On the content, its outline inside the content's edges.
        const Rect content{static_cast<float>(box.x) + 2 * line, static_cast<float>(box.y) + 2 * line,
                           static_cast<float>(box.width) - 4 * line, static_cast<float>(box.height) - 4 * line};
        const Rect r = clipped(to_output(box, screen_rect(engine, b)), content).value_or(Rect{});
        fill(items, DrawItem::Kind::Rect, r, kGlow, 0.18f);
        outline(items, r, 2 * line, kGlow, 1);
        const std::string& name = texts_.emplace_back(item_name(engine, *item));
        const bool below = r.y + r.h / 2 < static_cast<float>(box.y) + H / 2;
        text(items, name, r.x + r.w / 2,
             below ? r.y + r.h + 2 * line + name_px * 0.7f : r.y - 2 * line - name_px * 0.7f, name_px, kGlow);
    }

    // The door or switch that waits for its second tap glows in the interface glow.
    if (glowing_ && scene == awaiting_scene_) {
        if (const Object* o = scene->find(awaiting_); o && o->active_in_hierarchy()) {
            const Rect content{static_cast<float>(box.x) + 2 * line, static_cast<float>(box.y) + 2 * line,
                               static_cast<float>(box.width) - 4 * line, static_cast<float>(box.height) - 4 * line};
            if (std::optional<Rect> r = clipped(to_output(box, screen_rect(engine, o->world_box())), content)) {
                fill(items, DrawItem::Kind::Rect, *r, kGlow, 0.22f);
                outline(items, *r, 2 * line, kGlow, 1);
            }
        }
    }

    // The mark of a walk tap and the highlight of what a tap picked.
    if (mark_left_ > 0 && scene == tap_scene_) {
        const float k = static_cast<float>(mark_left_ / kMarkSeconds);
        if (mark_) {
            Vec2 c = box.to_output(engine.world_to_screen(*mark_));
            float rad = H * 0.02f * (settings_.reduced_motion ? 1.0f : 1.6f - 0.6f * k);
            fill(items, DrawItem::Kind::Ellipse, {c.x - rad, c.y - rad, 2 * rad, 2 * rad}, kLight, 0.55f * k);
            fill(items, DrawItem::Kind::Ellipse, {c.x - rad / 3, c.y - rad / 3, rad / 1.5f, rad / 1.5f}, kGlow, k);
        } else if (const Object* hit = scene->find(picked_); hit && hit->active_in_hierarchy() && hit->collider) {
            const Rect r = to_output(box, screen_rect(engine, hit->world_box()));
            fill(items, DrawItem::Kind::Rect, r, kLight, 0.25f * k);
            outline(items, r, line, kLight, k);
        }
    }

    // The reveal: every tappable object outlined, with its name.
    if (reveal_left_ > 0) {
        const float fade = settings_.reduced_motion ? 1.0f : static_cast<float>(std::min(1.0, reveal_left_ / 0.3));
        const std::vector<Hotspot> spots = tappable_objects(engine);
        // Outlines and names stay on the content, the outline's width inside its edges; names keep below the
        // inventory bar's slots, so that none covers an item's picture.
        const Rect content{static_cast<float>(box.x) + line, static_cast<float>(box.y) + line,
                           static_cast<float>(box.width) - 2 * line, static_cast<float>(box.height) - 2 * line};
        float bar_bottom = content.y;
        for (const Hotspot& h : spots)
            if (is_bar_slot(*scene, *h.object))
                bar_bottom = std::max(bar_bottom, to_output(box, h.rect).y + to_output(box, h.rect).h);
        for (const Hotspot& h : spots) {
            const std::optional<Rect> shown = clipped(to_output(box, h.rect), content);
            if (!shown)
                continue;
            const Rect& r = *shown;
            fill(items, DrawItem::Kind::Rect, r, kGlow, 0.15f * fade);
            outline(items, r, line, kGlow, fade);
            const std::string& name = texts_.emplace_back(h.name);
            // A slot's name sits under it; another's just above its outline, or inside its top where the bar or
            // the content's edge is.
            const float above = r.y - line - name_px * 0.7f;
            const float ny = is_bar_slot(*scene, *h.object)        ? r.y + r.h + line + name_px * 0.7f
                             : above - name_px * 0.7f > bar_bottom ? above
                                                                   : r.y + name_px;
            // About as wide as the name is long, kept whole on the content.
            const float half = std::min(content.w / 2, 0.28f * name_px * static_cast<float>(name.size()));
            text(items, name, std::clamp(r.x + r.w / 2, content.x + half, content.x + content.w - half), ny, name_px,
                 kLight);
        }
    }

    draw_access(engine, box, items);

    // The controls.
    for (std::size_t i = 0; i < placed_.size(); ++i) {
        const Rect& r = rects_[i];
        const char* glyph = nullptr;
        switch (placed_[i].control) {
        case Control::FastForward:
            glyph = "\u25B6\u25B6";
            break;
        case Control::Reveal:
            glyph = "?";
            break;
        case Control::Settings:
            glyph = "\u2699";
            break;
        case Control::Log:
            glyph = "\u2261";
            break;
        case Control::Hint:
            glyph = "?";
            break;
        default:
            break;
        }
        if (!glyph)
            continue;
        const bool on = placed_[i].control == Control::FastForward
                            ? fast_forward_on()
                            : placed_[i].control == Control::Reveal && revealing();
        // Light enough to be found on a black splash, dark enough to read over a bright room.
        fill(items, DrawItem::Kind::Ellipse, r, on ? kGlow : 0x3a4250, on ? 0.95f : 0.8f);
        text(items, glyph, r.x + r.w / 2, r.y + r.h / 2,
             r.h * (placed_[i].control == Control::FastForward ? 0.36f : 0.5f), on ? kDark : kLight);
    }
    // The captions of the sounds playing, newest at the bottom, over the content's lower edge.
    if (settings_.captions && !panel_ && !log_open_ && !hint_open_) {
        std::vector<std::string_view> shown(announcer_.captions_looping().begin(), announcer_.captions_looping().end());
        for (const auto& c : captions_)
            shown.push_back(c.first);
        const float px = H * 0.04f * static_cast<float>(settings_.text_size) / 100, h = px * 1.7f;
        float cy = static_cast<float>(box.y) + H - H * 0.04f - h / 2;
        for (auto it = shown.rbegin(); it != shown.rend(); ++it, cy -= h + line) {
            const float w = px * 0.56f * static_cast<float>(it->size()) + px * 1.6f;
            const float cx = static_cast<float>(box.x) + static_cast<float>(box.width) / 2;
            fill(items, DrawItem::Kind::Rect, {cx - w / 2, cy - h / 2, w, h}, kDark,
                 settings_.high_contrast ? 1 : 0.8f);
            text(items, *it, cx, cy, px, settings_.high_contrast ? 0xffffff : kLight);
        }
    }
    // The first time a skip is offered: how to take it, small along the bottom, in the controls' colours.
    if (hint_ == Hint::Shown) {
        const std::string_view kHint = word("Tap to skip");
        const float px = H * 0.032f, w = px * 0.56f * static_cast<float>(kHint.size()) + px * 1.6f, h = px * 1.7f;
        const float cx = static_cast<float>(box.x) + static_cast<float>(box.width) / 2,
                    cy = static_cast<float>(box.y) + H - H * 0.03f - h / 2;
        fill(items, DrawItem::Kind::Rect, {cx - w / 2, cy - h / 2, w, h}, 0x3a4250, 0.8f);
        text(items, kHint, cx, cy, px, kLight);
    }
    if (panel_)
        draw_panel(box, items, measure);
    if (log_open_)
        draw_log(box, items, measure);
    if (hint_open_)
        draw_hint(box, items, measure);
}

std::string_view Comfort::word(std::string_view english) const { return ui_word(words_, english); }

int run_display_frame(GameSession& game, Comfort& comfort, Input input, double dt,
                      const std::function<void(const Input&)>& each)
{
    Engine& engine = game.engine();
    comfort.use_hints(game.hints());
    int ran = 0;
    // While a scene's files are on their way, nothing runs: the game and the comfort layer wait alike.
    if (game.waiting_for_scene())
        return 0;
    auto step = [&] {
        comfort.aim(engine, input);
        if (each)
            each(input);
        comfort.before_frame(engine, input);
        game.step(dt, input);
        comfort.after_frame(engine, dt);
        input.pointer_pressed = false;
        input.back_pressed = false;
    };
    if (comfort.skip_on(engine) && !game.done()) {
        // As many frames of normal speed as the budget allows; the one this displayed frame owes always runs.
        const double until = comfort.now() + std::min(Comfort::kSkipBudget, 0.75 * dt);
        do {
            step();
            ++ran;
        } while (comfort.skip_on(engine) && !game.done() && !game.waiting_for_scene() && comfort.now() < until);
        return ran;
    }
    for (int n = comfort.frames(engine); ran < n && !game.done() && !game.waiting_for_scene(); ++ran) {
        if (ran > 0 && comfort.frames(engine) == 1)
            break; // the player can act again: normal speed from here
        step();
    }
    return ran;
}

int run_display_frame(GameSession& game, Comfort& comfort, PrimaryPointer& pointer, double dt,
                      const std::function<void(const Input&)>& each)
{
    Input input = pointer.next_frame();
    if (std::optional<std::size_t> pressed = pointer.take_control_press())
        comfort.press(*pressed);
    comfort.hold(pointer.held_control(), dt);
    // While nothing waits for a tap, a tap on the game skips ahead: it is the front end's, as a control's is.
    if (input.pointer_pressed && comfort.tap_skips(game.engine())) {
        pointer.keep_from_game();
        input.pointer_pressed = false;
        input.pointer_held = false;
    }
    return run_display_frame(game, comfort, input, dt, each);
}

void scale_texts(std::vector<DrawItem>& items, int percent)
{
    if (percent == 100)
        return;
    for (DrawItem& d : items)
        if (d.kind == DrawItem::Kind::Text)
            d.px = std::clamp(d.px * percent / 100, kSmallestFont, kLargestFont);
}

} // namespace ts
