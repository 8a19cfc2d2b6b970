#include "apps/web/page_readout.hpp"

#include <cstdio>
#include <optional>
#include <sstream>

#include "engine/load/loader.hpp"
#include "engine/run/object.hpp"
#include "engine/run/scene.hpp"
#include "game/readout.hpp"
#include "frontend/comfort.hpp"
#include "frontend/pause_button.hpp"

namespace {

/// A JSON string of `words`.
std::string json_text(std::string_view words)
{
    std::string out = "\"";
    for (const char c : words) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
            out += esc;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

} // namespace

std::string probe_json(const PageView& view, const std::string& id)
{
    std::ostringstream o;
    const ts::Engine* e = view.engine;
    const ts::GameInfo* info = view.info;
    const ts::Comfort& comfort = view.comfort;
    if (!e || !e->scene() || !info)
        return "{}";
    ts::Letterbox box =
        ts::Letterbox::fit(info->screen_width, info->screen_height, view.canvas_w, view.canvas_h, view.css_scale);
    float k = 1 / view.css_scale;
    auto rect = [&](float x, float y, float w, float h) {
        o << "[" << x * k << "," << y * k << "," << w * k << "," << h * k << "]";
    };
    o << "{\"scene\":\"" << e->scene()->name() << "\",\"timescale\":" << e->time_scale()
      << ",\"frames\":" << e->frame_count() << ",\"content\":[" << info->screen_width << "," << info->screen_height
      << "],\"box\":";
    rect(static_cast<float>(box.x), static_cast<float>(box.y), static_cast<float>(box.width),
         static_cast<float>(box.height));
    o << ",\"pause\":";
    std::optional<ts::Rect> button = ts::pause_button(*e, box);
    if (button)
        rect(button->x, button->y, button->w, button->h);
    else
        o << "null";
    o << ",\"controls\":[";
    for (std::size_t i = 0; i < comfort.controls().size(); ++i) {
        const ts::Rect& r = comfort.controls()[i];
        o << (i ? "," : "") << "{\"name\":\"" << comfort.control_name(i) << "\",\"rect\":";
        rect(r.x, r.y, r.w, r.h);
        o << "}";
    }
    o << "],\"panel\":" << (comfort.panel_open() ? "true" : "false")
      << ",\"log\":" << (comfort.log_open() ? "true" : "false") << ",\"textSize\":" << comfort.settings().text_size
      << ",\"language\":\"" << view.language << "\"";
    // Whether the player can act, and whether a tap now skips ahead (and a skip runs).
    o << ",\"canAct\":" << (ts::player_can_act(*e) ? "true" : "false")
      << ",\"skip\":" << (view.playing && comfort.skip_offered(*e) ? "true" : "false")
      << ",\"skipping\":" << (view.playing && comfort.skipping() ? "true" : "false");
    // Whether a scene load waits for the scene's files.
    o << ",\"waiting\":" << (e->load_held() ? "true" : "false");
    o << ",\"object\":";
    const ts::Object* obj = id.empty() || id[0] == '@' ? nullptr : e->scene()->find(id);
    float wx = 0, wy = 0;
    if (id.size() > 1 && id[0] == '@' && std::sscanf(id.c_str() + 1, "%f,%f", &wx, &wy) == 2) {
        // A world point: where it is on the page now.
        ts::Vec2 at = box.to_output(e->world_to_screen({wx, wy}));
        o << "{\"visible\":true,\"x\":" << at.x * k << ",\"y\":" << at.y * k << "}";
    } else if (obj) {
        ts::Vec3 p = obj->world_position();
        ts::Vec2 at = box.to_output(e->world_to_screen({p.x, p.y}));
        o << "{\"visible\":" << (obj->active_in_hierarchy() ? "true" : "false") << ",\"x\":" << at.x * k
          << ",\"y\":" << at.y * k << ",\"wx\":" << p.x << ",\"wy\":" << p.y << "}";
    } else {
        o << "null";
    }
    o << "}";
    return o.str();
}

std::string access_json(ts::Comfort& comfort, float css_scale, bool playing, double known)
{
    std::ostringstream o;
    const float k = 1 / css_scale;
    const ts::Settings& st = comfort.settings();
    o << "{\"version\":" << comfort.accessible_version() << ",\"said\":[";
    bool first = true;
    for (const std::string& words : comfort.announcer().take()) {
        o << (first ? "" : ",") << json_text(words);
        first = false;
    }
    o << "]";
    if (static_cast<double>(comfort.accessible_version()) != known || !playing) {
        o << ",\"shown\":" << (st.high_contrast ? "true" : "false")
          << ",\"captions\":" << (st.captions ? "true" : "false")
          << ",\"focus\":" << (comfort.focus() ? static_cast<long>(*comfort.focus()) : -1L) << ",\"entries\":[";
        static constexpr const char* kRoles[] = {"object", "slot", "skip", "walk", "pause", "control"};
        for (std::size_t i = 0; playing && i < comfort.accessible().size(); ++i) {
            const ts::AccessEntry& e = comfort.accessible()[i];
            o << (i ? "," : "") << "{\"name\":" << json_text(e.name) << ",\"role\":\""
              << kRoles[static_cast<int>(e.role)] << "\",\"rect\":[" << e.rect.x * k << "," << e.rect.y * k << ","
              << e.rect.w * k << "," << e.rect.h * k << "],\"selected\":" << (e.selected ? "true" : "false") << "}";
        }
        o << "]";
    }
    o << "}";
    return o.str();
}
