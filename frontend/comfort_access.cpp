#include "frontend/comfort.hpp"

#include <cmath>
#include <optional>
#include <string>

#include "engine/run/object.hpp"
#include "engine/run/parts.hpp"
#include "engine/run/scene.hpp"
#include "game/names/tags.hpp"
#include "frontend/access.hpp"
#include "frontend/detail/comfort_drawing.hpp"

// The comfort layer for a player who does not point: each control's name as a screen reader says it, the
// focus that keys and a switch move through the accessible list, and what high contrast and the focus draw.

namespace ts {

using namespace comfort_drawing;

std::string Comfort::control_label(std::size_t index) const
{
    if (index >= placed_.size())
        return {};
    const Placed& p = placed_[index];
    const std::string row(p.row >= 0 && p.row < kRows ? word(kRowNames[p.row]) : "");
    auto value = [&]() -> std::string {
        switch (p.row) {
        case Music:
            return std::to_string(settings_.music) + "%";
        case Effects:
            return std::to_string(settings_.effects) + "%";
        case Ambience:
            return std::to_string(settings_.ambience) + "%";
        case TextSize:
            return std::to_string(settings_.text_size) + "%";
        case FastForward:
            return ui_fill(word("{} times"), std::to_string(settings_.fast_forward));
        case LanguageRow:
            for (const auto& [code, name] : languages_)
                if (code == language_shown())
                    return name;
            return {};
        default:
            return {};
        }
    };
    switch (p.control) {
    case Control::Reveal:
        return std::string(word("Show what can be tapped"));
    case Control::Settings:
        return std::string(word("Settings"));
    case Control::Log:
        return std::string(word("Last lines"));
    case Control::Hint:
        return std::string(word("Hint"));
    case Control::More:
        return std::string(
            word(hint_here_ && hint_tiers_ + 1 == hint_here_->tiers.size() ? "Show the answer" : "More"));
    case Control::Close:
        return std::string(word("Close"));
    case Control::Minus:
        return ui_fill(word("Lower {}"), row) + ", " + value();
    case Control::Plus:
        return ui_fill(word("Raise {}"), row) + ", " + value();
    case Control::Toggle: {
        // "Captions, off": the panel's own "On" and "Off", as a word within the name.
        std::string state(word(toggle_on(p.row) ? "On" : "Off"));
        for (char& c : state)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return row + ", " + state;
    }
    case Control::FastForward:
    case Control::Panel:
    case Control::Blocker:
        break;
    }
    return {};
}

void Comfort::focus_on(std::size_t index)
{
    if (index >= access_.size())
        return;
    if (focus_ != index)
        ++access_version_;
    focus_ = index;
    focus_name_ = access_[index].name;
    scan_left_ = kScanSeconds;
}

void Comfort::focus_step(int step)
{
    if (access_.empty()) {
        focus_.reset();
        return;
    }
    const auto n = static_cast<long>(access_.size());
    const long at = focus_ ? static_cast<long>(*focus_) + step : (step >= 0 ? 0 : n - 1);
    focus_on(static_cast<std::size_t>(((at % n) + n) % n));
}

void Comfort::activate(std::size_t index, PrimaryPointer& pointer)
{
    if (index >= access_.size())
        return;
    focus_on(index);
    tap_at(pointer, access_[index].tap);
}

void Comfort::key(Key key, PrimaryPointer& pointer)
{
    switch (key) {
    case Key::Next:
        focus_step(+1);
        break;
    case Key::Previous:
        focus_step(-1);
        break;
    case Key::Press:
        if (focus_)
            activate(*focus_, pointer);
        else
            focus_step(+1);
        break;
    case Key::Back:
        pointer.back();
        break;
    case Key::Hint:
        if (hint_open_)
            break;
        for (std::size_t i = 0; i < placed_.size(); ++i)
            if (placed_[i].control == Control::Hint) {
                press(i);
                return;
            }
        // In play the hint is on the pause menu: the back key opens it, and the hint opens with it.
        if (hints_ && engine_in_play_) {
            hint_wanted_ = kHintWaitFrames;
            pointer.back();
        }
        break;
    }
}

void Comfort::draw_access(const Engine& engine, const Letterbox& box, std::vector<DrawItem>& items) const
{
    const Scene* scene = engine.scene();
    const float line = std::max(1.0f, std::round(static_cast<float>(box.height) / 240));
    const Rect content{static_cast<float>(box.x) + 2 * line, static_cast<float>(box.y) + 2 * line,
                       static_cast<float>(box.width) - 4 * line, static_cast<float>(box.height) - 4 * line};
    // High contrast: a dark and a light line around the player and around everything a tap acts on, so they
    // stand out of any room.
    if (settings_.high_contrast && scene && !panel_ && !log_open_ && !hint_open_) {
        auto ring = [&](const Rect& r) {
            if (std::optional<Rect> shown = clipped(r, content)) {
                outline(items, *shown, 2 * line, kDark, 1);
                outline(items, {shown->x - 2 * line, shown->y - 2 * line, shown->w + 4 * line, shown->h + 4 * line},
                        line, kLight, 1);
            }
        };
        for (const Object* o : scene->objects())
            if (o->tag() == tags::Player && o->active_in_hierarchy() && o->visual) {
                const Vec3 p = o->world_position(), sc = o->world_scale();
                const float hw = std::fabs(o->visual->size.x * sc.x) / 2, hh = std::fabs(o->visual->size.y * sc.y) / 2;
                const Vec2 pv = o->visual->pivot;
                const float x0 = p.x - hw * 2 * pv.x, y0 = p.y - hh * 2 * pv.y;
                ring(to_output(box, screen_rect(engine, {x0, y0, x0 + 2 * hw, y0 + 2 * hh})));
            }
        for (const AccessEntry& e : access_)
            if (e.role == AccessEntry::Role::Object || e.role == AccessEntry::Role::Slot)
                ring(e.rect);
    }
    // The focus of the keyboard or the switch: a thick glowing ring with a dark edge.
    if (focus_ && *focus_ < access_.size()) {
        const Rect& r = access_[*focus_].rect;
        const Rect shown =
            clipped(r, {output_.x + 3 * line, output_.y + 3 * line, output_.w - 6 * line, output_.h - 6 * line})
                .value_or(r);
        outline(items, shown, 3 * line, kGlow, 1);
        outline(items, {shown.x - 3 * line, shown.y - 3 * line, shown.w + 6 * line, shown.h + 6 * line}, line, kDark,
                1);
    }
}

} // namespace ts
