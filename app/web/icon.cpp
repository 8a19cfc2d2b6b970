// tapstage-icon: the page's app icons, drawn from the game itself. Plays a scene of the content for a moment
// and rasterizes its draw list (shapes; no pictures or texts) into a square image, the screen letterboxed on
// the colour of its backdrop, written as raw RGBA after its width and height (two little-endian 32-bit words)
// for png.mjs to compress. Runs under node as part of the web build.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "core/draw_list.hpp"
#include "game/components.hpp"
#include "platform/display.hpp"
#include "platform/engine.hpp"
#include "platform/loader.hpp"
#include "platform/reflect.hpp"
#include "platform/store.hpp"

namespace {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

void blend(Image& img, int x, int y, std::uint32_t color, float alpha)
{
    if (x < 0 || y < 0 || x >= img.width || y >= img.height)
        return;
    std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) + x) * 4];
    const int channel[3] = {static_cast<int>(color >> 16 & 0xff), static_cast<int>(color >> 8 & 0xff),
                            static_cast<int>(color & 0xff)};
    for (int c = 0; c < 3; ++c)
        p[c] = static_cast<std::uint8_t>(std::lround(p[c] + (channel[c] - p[c]) * alpha));
    p[3] = 255;
}

// Fills the shape within the clip rectangle.
void fill(Image& img, const ts::DrawItem& item, const ts::Rect& clip)
{
    const ts::Rect& r = item.rect;
    float a = std::clamp(item.alpha, 0.0f, 1.0f);
    int x0 = static_cast<int>(std::floor(std::max(r.x, clip.x)));
    int x1 = static_cast<int>(std::ceil(std::min(r.x + r.w, clip.x + clip.w)));
    int y0 = static_cast<int>(std::floor(std::max(r.y, clip.y)));
    int y1 = static_cast<int>(std::ceil(std::min(r.y + r.h, clip.y + clip.h)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
            if (item.kind == ts::DrawItem::Kind::Ellipse) {
                float dx = (cx - (r.x + r.w / 2)) / (r.w / 2), dy = (cy - (r.y + r.h / 2)) / (r.h / 2);
                if (dx * dx + dy * dy > 1)
                    continue;
            } else if (cx < r.x || cx > r.x + r.w || cy < r.y || cy > r.y + r.h) {
                continue;
            }
            blend(img, x, y, item.color, a);
        }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::cerr << "usage: tapstage-icon CONTENT SCENE SIZE OUT.rgba\n";
        return 2;
    }
    ts::Registry registry;
    ts::register_components(registry);
    ts::LoadError error;
    auto content = ts::Content::open(argv[1], registry, error);
    if (!content) {
        std::cerr << "tapstage-icon: cannot open the content " << argv[1] << ": " << error.text() << '\n';
        return 2;
    }
    std::string scene = content->has_scene(argv[2]) ? argv[2] : content->info().first_scene;
    int size = std::atoi(argv[3]);
    if (size < 16 || size > 2048) {
        std::cerr << "tapstage-icon: the size must be 16 to 2048 pixels, found " << argv[3] << '\n';
        return 2;
    }
    ts::Store store;
    ts::RecordingDisplay display;
    ts::EngineConfig config;
    config.screen_width = content->info().screen_width;
    config.screen_height = content->info().screen_height;
    ts::Engine engine(*content, store, display, config);
    std::string why;
    if (!engine.load_scene_now(scene, &why)) {
        std::cerr << "tapstage-icon: the scene " << scene << " cannot be loaded: " << why << '\n';
        return 2;
    }
    for (int i = 0; i < 30; ++i)
        engine.frame(1.0 / 60);

    ts::Letterbox box = ts::Letterbox::fit(config.screen_width, config.screen_height, size, size);
    ts::DrawList list;
    const auto& items = list.build(engine, box, nullptr);
    Image img;
    img.width = img.height = size;
    img.rgba.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0);
    // The backdrop: the first shape that covers the whole screen, else black.
    std::uint32_t backdrop = 0;
    for (const ts::DrawItem& i : items)
        if (i.kind != ts::DrawItem::Kind::Text && i.image.empty() && i.alpha >= 1 && i.rect.x <= box.x &&
            i.rect.x + i.rect.w >= box.x + box.width && i.rect.y <= box.y &&
            i.rect.y + i.rect.h >= box.y + box.height) {
            backdrop = i.color;
            break;
        }
    ts::DrawItem ground;
    ground.rect = {0, 0, static_cast<float>(size), static_cast<float>(size)};
    ground.color = backdrop;
    fill(img, ground, ground.rect);
    ts::Rect screen{static_cast<float>(box.x), static_cast<float>(box.y), static_cast<float>(box.width),
                    static_cast<float>(box.height)};
    for (const ts::DrawItem& i : items)
        if (i.kind != ts::DrawItem::Kind::Text && i.image.empty())
            fill(img, i, screen);
    std::ofstream out(argv[4], std::ios::binary);
    const std::uint32_t head[2] = {static_cast<std::uint32_t>(size), static_cast<std::uint32_t>(size)};
    for (std::uint32_t v : head)
        for (int b = 0; b < 4; ++b)
            out.put(static_cast<char>(v >> (8 * b) & 0xff));
    out.write(reinterpret_cast<const char*>(img.rgba.data()), static_cast<std::streamsize>(img.rgba.size()));
    if (!out) {
        std::cerr << "tapstage-icon: cannot write " << argv[4] << '\n';
        return 2;
    }
    return 0;
}
