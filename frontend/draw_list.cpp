#include "frontend/draw_list.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <span>

#include "engine/run/engine.hpp"
#include "engine/run/object.hpp"
#include "engine/run/scene.hpp"

namespace ts {

namespace {

constexpr float kLabelShare = 0.45f; // of the visual's height
constexpr float kLabelMax = 0.4f;    // world units
constexpr std::uint32_t kDark = 0x141414;
constexpr std::uint32_t kLight = 0xf5f5f5;
constexpr std::uint32_t kWhite = 0xffffff;
constexpr std::uint32_t kBlack = 0x000000;

struct Entry {
    int order;
    int layer; // visuals below the texts of their order
    int index;
    const Object* object;
    bool text;
};

// The order a text element without a visual of its own is drawn at; INT_MAX when no visual is near it.
int text_order(const Object& o, std::span<Object* const> roots)
{
    int order = INT_MIN;
    auto note = [&](const Object& x) {
        if (x.visual)
            order = std::max(order, x.visual->order);
    };
    for (const Object* s : o.parent() ? o.parent()->children() : roots)
        note(*s);
    for (const Object* a = o.parent(); a; a = a->parent())
        note(*a);
    return order == INT_MIN ? INT_MAX : order;
}

} // namespace

bool wants_dark_letters(std::uint32_t c)
{
    float l = 0.299f * float((c >> 16) & 0xff) + 0.587f * float((c >> 8) & 0xff) + 0.114f * float(c & 0xff);
    return l > 140;
}

int line_height(int px) { return static_cast<int>(std::lround(static_cast<float>(px) * 1.17f)); }

TextExtent text_extent(std::string_view text, int px, int wrap, TextMeasure& measure)
{
    TextExtent e;
    int lines = 0;
    auto line = [&](std::string_view l) {
        e.width = std::max(e.width, measure.width(l, px));
        ++lines;
    };
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view para = text.substr(start, end - start);
        // Greedy, as the rasterizers break: a word goes on the line unless the line would pass the width.
        std::size_t from = 0, to = 0;
        while (to < para.size()) {
            std::size_t word_end = std::min(para.find(' ', to + 1), para.size());
            if (wrap > 0 && to > from && measure.width(para.substr(from, word_end - from), px) > wrap) {
                line(para.substr(from, to - from));
                from = to + 1;
            }
            to = word_end;
        }
        line(para.substr(from, to > from ? to - from : 0));
        start = end + 1;
    }
    e.height = lines * line_height(px);
    return e;
}

int fit_text(std::string_view text, int px, float width, float height, TextMeasure& measure)
{
    const int wrap = static_cast<int>(width);
    auto fits = [&](int size) {
        const TextExtent e = text_extent(text, size, wrap, measure);
        return (wrap <= 0 || e.width <= wrap) && (height <= 0 || static_cast<float>(e.height) <= height);
    };
    px = std::clamp(px, kSmallestFont, kLargestFont);
    if (fits(px))
        return px;
    // Glyph widths do not scale exactly with the size, and fewer lines may fit at a smaller one: the largest
    // size that fits is searched for, measuring each try.
    int lo = kSmallestFont, hi = px - 1, best = kSmallestFont;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (fits(mid)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

int DrawList::fitted_size(const std::string& text, int px, int wrap, int height, TextMeasure& measure)
{
    TextKey key{text, px, wrap, height};
    if (auto it = fitted_.find(key); it != fitted_.end())
        return it->second;
    const int fitted = fit_text(text, px, static_cast<float>(wrap), static_cast<float>(height), measure);
    if (fitted_.size() > 4096)
        fitted_.clear();
    fitted_.emplace(std::move(key), fitted);
    return fitted;
}

void DrawList::add_text(std::string_view text, float px_size, float wrap, Vec2 centre, std::uint32_t color, float alpha,
                        bool shadow)
{
    if (text.empty() || alpha <= 0)
        return;
    int px = static_cast<int>(std::lround(px_size));
    if (px < kSmallestFont)
        return;
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.rect = {centre.x, centre.y, 0, 0};
    item.color = color;
    item.alpha = alpha;
    item.text = text;
    item.px = px;
    item.wrap = wrap > 0 ? static_cast<int>(std::lround(wrap)) : 0;
    item.shadow = shadow;
    items_.push_back(item);
}

const std::vector<DrawItem>& DrawList::build(const Engine& engine, const Letterbox& box, TextMeasure* measure,
                                             int text_percent)
{
    const float percent = static_cast<float>(text_percent) / 100;
    items_.clear();
    drawn_.clear();
    const Scene* scene = engine.scene();
    if (!scene)
        return items_;

    float half_height = 5;
    if (const Object* cam = scene->main_camera())
        half_height = cam->camera->half_height;
    float unit = static_cast<float>(box.height) / (2 * half_height); // output pixels per world unit

    std::vector<Object*> roots;
    for (Object* o : scene->objects())
        if (!o->parent())
            roots.push_back(o);
    std::vector<Entry> entries;
    for (const Object* o : scene->objects()) {
        if (!o->active_in_hierarchy())
            continue;
        if (o->visual && !(still_flashes_ && o->visual->flash))
            entries.push_back({o->visual->order, 0, o->index(), o, false});
        if (measure && o->text && !o->text->value.empty())
            entries.push_back({o->visual ? o->visual->order : text_order(*o, roots), 1, o->index(), o, true});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.order, a.layer, a.index) < std::tie(b.order, b.layer, b.index);
    });

    for (const Entry& e : entries) {
        const Object& o = *e.object;
        Vec3 p = o.world_position();
        Vec3 s = o.world_scale();
        Vec2 c = box.to_output(engine.world_to_screen({p.x, p.y}));
        if (e.text) {
            const TextElement& t = *o.text;
            float wrap = t.box.x > 0 ? t.box.x * std::fabs(s.x) * unit : 0;
            // The topmost mostly opaque visual under the text's centre decides between dark and light letters.
            bool light_ground = false;
            const Drawn* ground = nullptr;
            for (auto it = drawn_.rbegin(); it != drawn_.rend(); ++it) {
                if (c.x >= it->rect.x && c.x <= it->rect.x + it->rect.w && c.y >= it->rect.y &&
                    c.y <= it->rect.y + it->rect.h) {
                    light_ground = wants_dark_letters(it->color);
                    ground = &*it;
                    break;
                }
            }
            float px = t.size * std::fabs(s.y) * unit * percent;
            if (wrap > 0 && px >= kSmallestFont)
                px = static_cast<float>(fitted_size(t.value, static_cast<int>(std::lround(px)),
                                                    static_cast<int>(std::lround(wrap)),
                                                    static_cast<int>(t.box.y * std::fabs(s.y) * unit), *measure));
            // A panel the words are written on is smaller than the screen; a light wall behind them is not.
            const bool panel_ground = ground && ground->rect.w < 0.8f * static_cast<float>(box.width) &&
                                      ground->rect.h < 0.5f * static_cast<float>(box.height);
            if (strong_texts_ && px >= kSmallestFont && light_ground && panel_ground) {
                // The light panel the words are on made opaque white and edged in black, the words black.
                DrawItem& panel = items_[ground->item];
                panel.alpha = 1;
                // A picture (a speech bubble) keeps its own edge; a plain panel is given one.
                if (panel.image.empty()) {
                    panel.color = kWhite;
                    const float edge = std::max(1.0f, std::round(static_cast<float>(box.height) / 180));
                    const Rect& r = ground->rect;
                    for (const Rect& side : {Rect{r.x, r.y, r.w, edge}, Rect{r.x, r.y + r.h - edge, r.w, edge},
                                             Rect{r.x, r.y, edge, r.h}, Rect{r.x + r.w - edge, r.y, edge, r.h}}) {
                        DrawItem line;
                        line.rect = side;
                        line.color = kBlack;
                        items_.push_back(line);
                    }
                }
                add_text(t.value, px, wrap, c, kBlack, 1, false);
                continue;
            }
            if (strong_texts_ && px >= kSmallestFont) {
                // Elsewhere a plate just larger than the words, black (white on a light wall), so that no picture
                // or rain shows through them.
                if (panel_ground)
                    items_[ground->item].alpha = 1;
                const TextExtent extent = text_extent(t.value, static_cast<int>(std::lround(px)),
                                                      wrap > 0 ? static_cast<int>(std::lround(wrap)) : 0, *measure);
                const float pad = px * 0.35f;
                DrawItem plate;
                plate.rect = {c.x - static_cast<float>(extent.width) / 2 - pad,
                              c.y - static_cast<float>(extent.height) / 2 - pad,
                              static_cast<float>(extent.width) + 2 * pad, static_cast<float>(extent.height) + 2 * pad};
                plate.color = light_ground ? kWhite : kBlack;
                items_.push_back(plate);
                add_text(t.value, px, wrap, c, light_ground ? kBlack : kWhite, 1, false);
                continue;
            }
            add_text(t.value, px, wrap, c, light_ground ? kDark : kWhite, 1, !light_ground);
            continue;
        }
        const Visual& v = *o.visual;
        float w = std::fabs(v.size.x * s.x) * unit;
        float h = std::fabs(v.size.y * s.y) * unit;
        // The pivot, as fractions from the left and the bottom of the drawn size, sits at the position; a
        // negative scale mirrors (or flips) the picture about it.
        bool mirror = s.x < 0, flip = s.y < 0;
        float left = mirror ? 1 - v.pivot.x : v.pivot.x, top = flip ? v.pivot.y : 1 - v.pivot.y;
        Rect r{c.x - left * w, c.y - top * h, w, h};
        Vec2 middle{r.x + w / 2, r.y + h / 2};
        if (v.alpha >= 0.5f && w > 0 && h > 0)
            drawn_.push_back({r, v.color, items_.size()});
        if (v.alpha > 0 && w > 0 && h > 0) {
            DrawItem item;
            item.kind = v.shape == Shape::Rect ? DrawItem::Kind::Rect : DrawItem::Kind::Ellipse;
            item.rect = r;
            item.color = v.color;
            item.alpha = v.alpha;
            if (!v.image.empty()) {
                PixelRect src = v.source();
                item.image = v.image;
                item.frame[0] = src.x;
                item.frame[1] = src.y;
                item.frame[2] = src.w;
                item.frame[3] = src.h;
                item.mirror = mirror;
                item.flip = flip;
            }
            items_.push_back(item);
        }
        if (!v.label.empty() && measure) {
            float wrap = w * 0.92f;
            int px = static_cast<int>(std::lround(std::min(h * kLabelShare, kLabelMax * unit) * percent));
            if (px >= kSmallestFont)
                px = fitted_size(v.label, px, static_cast<int>(std::lround(wrap)), static_cast<int>(h), *measure);
            add_text(v.label, static_cast<float>(px), wrap, middle, wants_dark_letters(v.color) ? kDark : kLight,
                     v.alpha, false);
        }
    }
    return items_;
}

} // namespace ts
