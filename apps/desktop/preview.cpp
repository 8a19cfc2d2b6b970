#include "apps/desktop/preview.hpp"

#include <charconv>
#include <ostream>

#include "engine/load/loader.hpp"
#include "engine/reflect/reflect.hpp"
#include "engine/run/display.hpp"
#include "engine/run/engine.hpp"
#include "engine/run/scene.hpp"
#include "engine/save/store.hpp"
#include "engine/text.hpp"
#include "frontend/language.hpp"
#include "frontend/overlay.hpp"
#include "frontend/startup.hpp"
#include "apps/desktop/draw.hpp"
#include "apps/desktop/picture.hpp"

namespace ts {

std::optional<std::pair<int, int>> parse_size(std::string_view text)
{
    std::size_t x = text.find('x');
    if (x == std::string_view::npos)
        return std::nullopt;
    auto side = [](std::string_view s) -> std::optional<int> {
        int v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v < 1 || v > kLargestShot)
            return std::nullopt;
        return v;
    };
    auto w = side(text.substr(0, x)), h = side(text.substr(x + 1));
    if (!w || !h || static_cast<long long>(*w) * *h > kLargestShotPixels)
        return std::nullopt;
    return std::pair(*w, *h);
}

int preview_scene(const PreviewOptions& o, std::ostream& out, std::ostream& err)
{
    constexpr int kBad = 2;
    OpenedContent opened = open_content(o.content_dir);
    if (!opened.content) {
        err << "tapstage-desktop: " << one_line(opened.problem) << '\n';
        return kBad;
    }
    const std::unique_ptr<Content>& content = opened.content;
    if (auto problem = choose_language(*content, {o.language, {}, {}})) {
        err << "tapstage-desktop: " << *problem << '\n';
        return kBad;
    }
    if (!content->has_scene(o.scene)) {
        err << "tapstage-desktop: no scene \"" << one_line(o.scene) << "\" in the content; its scenes are:";
        for (const std::string& name : content->scene_names())
            err << ' ' << one_line(name);
        err << '\n';
        return kBad;
    }
    Store store;
    RecordingDisplay display;
    Engine engine(*content, store, display, content->engine_config());
    engine.errors = &err;
    std::string why;
    if (!engine.load_scene_now(o.scene, &why)) {
        err << "tapstage-desktop: the scene cannot be loaded: " << one_line(why) << '\n';
        return kBad;
    }
    engine.frame(1.0 / 60);
    if (engine.scene() && engine.scene()->name() != o.scene)
        out << "tapstage-desktop: the scene " << o.scene << " went on to " << engine.scene()->name()
            << " in its first frame; that is what is drawn\n";

    ShotOptions shot;
    shot.width = o.width;
    shot.height = o.height;
    if (o.overlay)
        shot.over = [&engine](const Letterbox& box) { return scene_overlay(engine, box); };
    Picture image;
    if (!render_image(engine, o.font, content->files(), image, why, nullptr, shot) || !write_png(o.out, image, why)) {
        err << "tapstage-desktop: no preview: " << one_line(why) << '\n';
        return kBad;
    }
    return 0;
}

} // namespace ts
