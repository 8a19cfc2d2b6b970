#include "pointer.hpp"

namespace ts {

void PointerInput::set_view(const WindowGeometry& window, const Letterbox& letterbox)
{
    window_ = window;
    letterbox_ = letterbox;
}

// A press on the bars around the content is no tap: the game's screen does not reach there.
void PointerInput::press(Holder by, Vec2 drawable)
{
    std::optional<Vec2> c = letterbox_.to_content(drawable);
    if (!c)
        return;
    holder_ = by;
    pressed_ = true;
    press_at_ = *c;
    at_ = *c;
}

void PointerInput::move(Vec2 drawable)
{
    if (std::optional<Vec2> c = letterbox_.to_content(drawable))
        at_ = *c;
}

bool PointerInput::handle(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        // Touches reach us as finger events; SDL's mouse copies of them would tap twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || holder_ != Holder::None)
            return false;
        press(Holder::Mouse, window_.mouse_to_drawable(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        return true;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || holder_ != Holder::Mouse)
            return false;
        holder_ = Holder::None;
        return true;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || holder_ == Holder::Finger)
            return false;
        move(window_.mouse_to_drawable(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        return true;
    case SDL_FINGERDOWN:
        if (holder_ != Holder::None)
            return false;
        press(Holder::Finger, window_.touch_to_drawable(e.tfinger.x, e.tfinger.y));
        if (holder_ == Holder::Finger)
            finger_ = e.tfinger.fingerId;
        return true;
    case SDL_FINGERMOTION:
        if (holder_ != Holder::Finger || e.tfinger.fingerId != finger_)
            return false;
        move(window_.touch_to_drawable(e.tfinger.x, e.tfinger.y));
        return true;
    case SDL_FINGERUP:
        if (holder_ != Holder::Finger || e.tfinger.fingerId != finger_)
            return false;
        holder_ = Holder::None;
        return true;
    case SDL_KEYDOWN:
        if (e.key.repeat ||
            (e.key.keysym.scancode != SDL_SCANCODE_ESCAPE && e.key.keysym.scancode != SDL_SCANCODE_AC_BACK))
            return false;
        back_ = true;
        return true;
    default:
        return false;
    }
}

// A press and release between two frames still make a tap: the frame sees the pointer pressed and held.
Input PointerInput::next_frame()
{
    Input in;
    in.pointer_pressed = pressed_;
    in.pointer_held = pressed_ || holder_ != Holder::None;
    in.pointer = pressed_ ? press_at_ : at_;
    in.back_pressed = back_;
    pressed_ = false;
    back_ = false;
    return in;
}

} // namespace ts
