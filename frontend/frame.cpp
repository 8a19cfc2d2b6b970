#include "frontend/frame.hpp"

#include "engine/run/engine.hpp"
#include "engine/run/object.hpp"
#include "engine/run/scene.hpp"
#include "frontend/comfort.hpp"
#include "frontend/pause_button.hpp"

namespace ts {

void scene_pictures(const Scene& scene, std::vector<std::string_view>& out)
{
    out.clear();
    for (const Object* o : scene.objects())
        if (o->visual && !o->visual->image.empty())
            out.push_back(o->visual->image);
}

void FrameComposer::add(std::span<const DrawItem> items, bool clipped)
{
    if (!items.empty())
        frame_.layers.push_back({items, clipped});
}

const Frame& FrameComposer::compose(const Engine& engine, const Letterbox& box, const Comfort* comfort,
                                    const FrameOverlays& overlays)
{
    frame_.box = box;
    frame_.layers.clear();
    frame_.pause_button.reset();
    frame_.pictures = {};
    frame_.new_scene = false;
    if (const Scene* scene = engine.scene()) {
        if (scene != scene_) {
            scene_pictures(*scene, pictures_);
            scene_ = scene;
            frame_.new_scene = true;
        }
        frame_.pictures = pictures_;
        // The texts take the settings' size before they are fitted to their buttons and boxes.
        list_.still_flashes(comfort && comfort->settings().reduced_motion);
        list_.strong_texts(comfort && comfort->settings().high_contrast);
        add(list_.build(engine, box, measure_, comfort ? comfort->settings().text_size : 100), true);
        // The pause button may sit on the bar beside the content; the comfort layer lies over everything.
        over_.clear();
        frame_.pause_button = pause_button(engine, box);
        if (frame_.pause_button)
            draw_pause_button(*frame_.pause_button, over_);
        if (comfort)
            comfort->draw(engine, box, over_, measure_);
        add(over_, false);
    }
    if (overlays.on_scene)
        add(*overlays.on_scene, true);
    if (overlays.on_output)
        add(*overlays.on_output, false);
    return frame_;
}

} // namespace ts
