#pragma once

#include <string>
#include <string_view>

#include "platform/display.hpp"
#include "platform/engine.hpp"

namespace ts {

/// The display services as every front end narrates them: each request is noted in the engine's trace
/// ("display keep awake", "display frame rate N", "display quit") and then handed to the front end's own
/// display, which applies it (or, headless, records it).
class NarratedDisplay : public Display {
public:
    explicit NarratedDisplay(Display& applied) : applied_(applied) {}

    void keep_awake() override
    {
        note("display keep awake");
        applied_.keep_awake();
    }
    void set_target_frame_rate(int fps) override
    {
        note("display frame rate " + std::to_string(fps));
        applied_.set_target_frame_rate(fps);
    }
    int refresh_rate() const override { return applied_.refresh_rate(); }
    void quit() override
    {
        note("display quit");
        quit_ = true;
        applied_.quit();
    }

    bool quit_requested() const { return quit_; }
    /// The engine whose trace the requests go to; none, and they go unnoted.
    Engine* engine = nullptr;

private:
    void note(std::string_view what)
    {
        if (engine)
            engine->emit(what);
    }

    Display& applied_;
    bool quit_ = false;
};

} // namespace ts
