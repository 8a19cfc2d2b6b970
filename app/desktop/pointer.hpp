#pragma once

#include <cstdint>

#include <SDL.h>

#include "platform/engine.hpp"
#include "view.hpp"

namespace ts {

/// Turns SDL's mouse, touch and key events into the engine's input: one primary pointer in content pixels and
/// the back key. Whatever presses first (the left button or a finger) is the pointer until it is released.
class PointerInput {
public:
    void set_view(const WindowGeometry& window, const Letterbox& letterbox);

    /// Takes one event; returns whether it was pointer or back-key input.
    bool handle(const SDL_Event& event);
    /// The input of the frame about to run: what happened since the previous call.
    Input next_frame();

private:
    enum class Holder : std::uint8_t { None, Mouse, Finger };
    void press(Holder by, Vec2 drawable);
    void move(Vec2 drawable);

    WindowGeometry window_;
    Letterbox letterbox_ = Letterbox::fit(1, 1, 1, 1);
    Holder holder_ = Holder::None;
    SDL_FingerID finger_ = 0;
    bool pressed_ = false; // a press since the last frame
    Vec2 press_at_{};
    Vec2 at_{};
    bool back_ = false;
};

} // namespace ts
