#include "draw.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iostream>
#include <span>

#include "platform/engine.hpp"
#include "platform/object.hpp"
#include "platform/scene.hpp"

namespace ts {

namespace {

constexpr int kSmallestFont = 4;
constexpr int kLargestFont = 300;
constexpr std::uint64_t kKeepUnused = 120; // frames a text texture outlives its last use
constexpr float kLabelShare = 0.45f;       // of the visual's height
constexpr float kLabelMax = 0.4f;          // world units

struct Item {
    int order;
    int layer; // visuals below the texts of their order
    int index;
    const Object* object;
    bool text;
};

SDL_Color rgb(std::uint32_t c) { return {Uint8(c >> 16), Uint8(c >> 8), Uint8(c), 255}; }

Uint8 alpha_byte(float a) { return static_cast<Uint8>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255)); }

// Dark text on light colours, light text on dark ones.
SDL_Color label_color(std::uint32_t c)
{
    float l = 0.299f * float((c >> 16) & 0xff) + 0.587f * float((c >> 8) & 0xff) + 0.114f * float(c & 0xff);
    return l > 140 ? SDL_Color{20, 20, 20, 255} : SDL_Color{245, 245, 245, 255};
}

} // namespace

SceneDrawer::SceneDrawer(SDL_Renderer* renderer, std::string font_path)
    : renderer_(renderer), font_path_(std::move(font_path))
{
    if (TTF_Init() != 0) {
        std::cerr << "tapstage-desktop: no texts: " << TTF_GetError() << '\n';
        return;
    }
    ttf_ = true;
    font_ok_ = font(16) != nullptr;
    if (!font_ok_)
        std::cerr << "tapstage-desktop: no texts: cannot open the font " << font_path_ << ": " << TTF_GetError()
                  << '\n';
}

SceneDrawer::~SceneDrawer()
{
    for (auto& [key, t] : texts_)
        SDL_DestroyTexture(t.texture);
    for (auto& [size, f] : fonts_)
        if (f)
            TTF_CloseFont(f);
    if (ttf_)
        TTF_Quit();
}

TTF_Font* SceneDrawer::font(int px)
{
    px = std::clamp(px, kSmallestFont, kLargestFont);
    auto it = fonts_.find(px);
    if (it != fonts_.end())
        return it->second;
    TTF_Font* f = TTF_OpenFont(font_path_.c_str(), px);
    if (f)
        TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
    fonts_.emplace(px, f);
    return f;
}

const SceneDrawer::Texture* SceneDrawer::text_texture(const std::string& text, int px, int wrap)
{
    TextKey key{text, px, wrap};
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TTF_Font* f = font(px);
        if (!f)
            return nullptr;
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                        static_cast<Uint32>(std::max(wrap, 0)));
        Texture t;
        if (s) {
            t.texture = SDL_CreateTextureFromSurface(renderer_, s);
            t.width = s->w;
            t.height = s->h;
            SDL_FreeSurface(s);
        }
        if (!t.texture && !warned_) {
            warned_ = true;
            std::cerr << "tapstage-desktop: a text cannot be drawn: " << TTF_GetError() << '\n';
        }
        if (t.texture)
            SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        it = texts_.emplace(std::move(key), t).first;
    }
    it->second.used = frame_;
    return it->second.texture ? &it->second : nullptr;
}

int SceneDrawer::widest_word(const std::string& text, int px)
{
    TTF_Font* f = font(px);
    if (!f)
        return 0;
    int widest = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(" \n", start);
        if (end == std::string::npos)
            end = text.size();
        int w = 0, h = 0;
        if (end > start && TTF_SizeUTF8(f, text.substr(start, end - start).c_str(), &w, &h) == 0)
            widest = std::max(widest, w);
        start = end + 1;
    }
    return widest;
}

int SceneDrawer::fitted_size(const std::string& text, int px, int wrap)
{
    TextKey key{text, px, wrap};
    if (auto it = fitted_.find(key); it != fitted_.end())
        return it->second;
    // Glyph widths do not scale exactly with the size, so the estimate is measured again until it fits.
    int fitted = px;
    for (int tries = 0; tries < 8 && fitted >= kSmallestFont; ++tries) {
        int widest = widest_word(text, fitted);
        if (widest <= wrap || wrap <= 0)
            break;
        fitted = std::min(fitted - 1, fitted * wrap / widest);
    }
    if (fitted_.size() > 4096)
        fitted_.clear();
    fitted_.emplace(std::move(key), fitted);
    return fitted;
}

void SceneDrawer::evict()
{
    if (frame_ % kKeepUnused != 0)
        return;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.used > kKeepUnused) {
            SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void SceneDrawer::draw_string(const std::string& text, float px_size, float wrap, SDL_FPoint centre, SDL_Color color,
                              float alpha, bool shadow)
{
    if (!font_ok_ || text.empty() || alpha <= 0)
        return;
    int px = static_cast<int>(std::lround(px_size));
    if (px < kSmallestFont)
        return;
    const Texture* t = text_texture(text, px, wrap > 0 ? static_cast<int>(std::lround(wrap)) : 0);
    if (!t)
        return;
    SDL_Rect dst{static_cast<int>(std::lround(centre.x - t->width / 2.0f)),
                 static_cast<int>(std::lround(centre.y - t->height / 2.0f)), t->width, t->height};
    if (shadow) {
        int off = std::max(1, px / 16);
        SDL_Rect s = dst;
        s.x += off;
        s.y += off;
        SDL_SetTextureColorMod(t->texture, 0, 0, 0);
        SDL_SetTextureAlphaMod(t->texture, alpha_byte(alpha * 0.8f));
        SDL_RenderCopy(renderer_, t->texture, nullptr, &s);
    }
    SDL_SetTextureColorMod(t->texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(t->texture, alpha_byte(alpha));
    SDL_RenderCopy(renderer_, t->texture, nullptr, &dst);
}

void SceneDrawer::draw_visual(const Object& o, const Letterbox& box, float unit)
{
    const Visual& v = *o.visual;
    const Engine& engine = o.scene().engine();
    Vec3 p = o.world_position();
    Vec3 s = o.world_scale();
    Vec2 c = box.to_output(engine.world_to_screen({p.x, p.y}));
    float w = std::fabs(v.size.x * s.x) * unit;
    float h = std::fabs(v.size.y * s.y) * unit;
    if (v.alpha >= 0.5f && w > 0 && h > 0)
        drawn_.push_back({{c.x - w / 2, c.y - h / 2, w, h}, v.color});
    if (v.alpha > 0 && w > 0 && h > 0) {
        SDL_Color col = rgb(v.color);
        SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, alpha_byte(v.alpha));
        if (v.shape == Shape::Rect) {
            int x0 = static_cast<int>(std::lround(c.x - w / 2)), x1 = static_cast<int>(std::lround(c.x + w / 2));
            int y0 = static_cast<int>(std::lround(c.y - h / 2)), y1 = static_cast<int>(std::lround(c.y + h / 2));
            SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
            if (r.w > 0 && r.h > 0)
                SDL_RenderFillRect(renderer_, &r);
        } else {
            // Whole-pixel rows: crisp at any size, and no pixel is blended twice.
            rows_.clear();
            float rx = w / 2, ry = h / 2;
            int top = static_cast<int>(std::floor(c.y - ry)), bottom = static_cast<int>(std::ceil(c.y + ry));
            for (int y = top; y < bottom; ++y) {
                float dy = (static_cast<float>(y) + 0.5f - c.y) / ry;
                if (dy <= -1 || dy >= 1)
                    continue;
                float half = rx * std::sqrt(1 - dy * dy);
                int x0 = static_cast<int>(std::lround(c.x - half)), x1 = static_cast<int>(std::lround(c.x + half));
                if (x1 > x0)
                    rows_.push_back({x0, y, x1 - x0, 1});
            }
            if (!rows_.empty())
                SDL_RenderFillRects(renderer_, rows_.data(), static_cast<int>(rows_.size()));
        }
    }
    if (!v.label.empty() && font_ok_) {
        // A label keeps its words whole: a word wider than the visual makes the label smaller instead.
        float wrap = w * 0.92f;
        int px = static_cast<int>(std::lround(std::min(h * kLabelShare, kLabelMax * unit)));
        if (px >= kSmallestFont)
            px = fitted_size(v.label, px, static_cast<int>(std::lround(wrap)));
        draw_string(v.label, static_cast<float>(px), wrap, {c.x, c.y}, label_color(v.color), v.alpha, false);
    }
}

void SceneDrawer::draw_text(const Object& o, const Letterbox& box, float unit)
{
    const TextElement& t = *o.text;
    const Engine& engine = o.scene().engine();
    Vec3 p = o.world_position();
    Vec3 s = o.world_scale();
    Vec2 c = box.to_output(engine.world_to_screen({p.x, p.y}));
    float wrap = t.box.x > 0 ? t.box.x * std::fabs(s.x) * unit : 0;
    // The topmost mostly opaque visual under the text's centre decides between dark and light letters.
    bool light_ground = false;
    for (auto it = drawn_.rbegin(); it != drawn_.rend(); ++it) {
        const SDL_FRect& r = it->rect;
        if (c.x >= r.x && c.x <= r.x + r.w && c.y >= r.y && c.y <= r.y + r.h) {
            light_ground = label_color(it->color).r < 128;
            break;
        }
    }
    SDL_Color color = light_ground ? SDL_Color{20, 20, 20, 255} : SDL_Color{255, 255, 255, 255};
    draw_string(t.value, t.size * std::fabs(s.y) * unit, wrap, {c.x, c.y}, color, 1, !light_ground);
}

namespace {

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

void SceneDrawer::draw(const Engine& engine, const Letterbox& box)
{
    ++frame_;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const Scene* scene = engine.scene();
    if (!scene)
        return;
    SDL_Rect view{box.x, box.y, box.width, box.height};
    SDL_RenderSetClipRect(renderer_, &view);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    float half_height = 5;
    if (const Object* cam = scene->main_camera())
        half_height = cam->camera->half_height;
    float unit = static_cast<float>(box.height) / (2 * half_height); // output pixels per world unit

    std::vector<Object*> roots;
    for (Object* o : scene->objects())
        if (!o->parent())
            roots.push_back(o);
    std::vector<Item> items;
    for (const Object* o : scene->objects()) {
        if (!o->active_in_hierarchy())
            continue;
        if (o->visual)
            items.push_back({o->visual->order, 0, o->index(), o, false});
        if (o->text && !o->text->value.empty())
            items.push_back({o->visual ? o->visual->order : text_order(*o, roots), 1, o->index(), o, true});
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return std::tie(a.order, a.layer, a.index) < std::tie(b.order, b.layer, b.index);
    });
    drawn_.clear();
    for (const Item& it : items) {
        if (it.text)
            draw_text(*it.object, box, unit);
        else
            draw_visual(*it.object, box, unit);
    }
    evict();
}

bool render_image(const Engine& engine, const std::string& font_path, png::Image& image, std::string& error)
{
    int w = engine.screen_width(), h = engine.screen_height();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = std::string("cannot make a surface: ") + SDL_GetError();
        return false;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        error = std::string("cannot make a software renderer: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return false;
    }
    bool ok = true;
    {
        SceneDrawer drawer(renderer, font_path);
        drawer.draw(engine, Letterbox::fit(w, h, w, h));
        image.width = w;
        image.height = h;
        image.rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), w * 4) != 0) {
            error = std::string("cannot read the pixels back: ") + SDL_GetError();
            ok = false;
        }
    }
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        image.rgba[i] = 255; // the screen is opaque
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace ts
