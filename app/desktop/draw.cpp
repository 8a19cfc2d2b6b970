/*
 * Draws a frame of the engine's scene through an SDL renderer and can also render one into an
 * image in memory. draw clears the output, walks the built list of items in order and sends each
 * to draw_string or fill, then puts the pause button on top. Fonts and rendered texts are cached
 * across frames; each text records the frame that last used it, and evict drops the stale ones.
 * The renderer is borrowed and must outlive the drawer, whose textures belong to it.
 */
#include "draw.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iostream>
#include <optional>

#include "core/pause_button.hpp"
#include "platform/engine.hpp"
#include "platform/object.hpp"
#include "platform/scene.hpp"

namespace ts {

namespace {

constexpr std::uint64_t kKeepUnused = 120; // frames a text texture outlives its last use

// Takes the colour as 0xRRGGBB: 0xFF8000 gives 255, 128, 0. Transparency travels separately,
// through alpha_byte.
SDL_Color rgb(std::uint32_t c) { return {Uint8(c >> 16), Uint8(c >> 8), Uint8(c), 255}; }

Uint8 alpha_byte(float a) { return static_cast<Uint8>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255)); }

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
    // Textures go while the renderer still exists, and fonts are closed before TTF_Quit shuts down
    // the library they belong to.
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
    // A failed open is stored as null too, so a missing font file is not tried again on each call
    // for that size.
    fonts_.emplace(px, f);
    return f;
}

// Returns the cached texture for this text, size and wrap width, rendering it on first use. The
// pointer leads into the map and holds until evict removes the entry. Null means there is no font
// or the text could not be rendered.
const SceneDrawer::Texture* SceneDrawer::text_texture(const std::string& text, int px, int wrap)
{
    TextKey key{text, px, wrap};
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TTF_Font* f = font(px);
        if (!f)
            return nullptr;
        // Rendered in white so that the colour modulation in draw_string can tint it; one texture
        // then serves every colour and the shadow as well.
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
        // Failures are stored as well, with a null texture, so a text that cannot be drawn is not
        // rendered again each frame.
        it = texts_.emplace(std::move(key), t).first;
    }
    it->second.used = frame_;
    return it->second.texture ? &it->second : nullptr;
}

int SceneDrawer::width(std::string_view text, int px)
{
    TTF_Font* f = font(px);
    if (!f)
        return 0;
    // The view may not end in a zero byte, which SDL_ttf needs, so the text is copied into a
    // reused buffer.
    scratch_.assign(text);
    int w = 0, h = 0;
    return TTF_SizeUTF8(f, scratch_.c_str(), &w, &h) == 0 ? w : 0;
}

void SceneDrawer::evict()
{
    // Sweeps only on every 120th frame, so an unused text goes 121 to 240 frames after its last
    // use: one last used in frame 1 survives the sweep at 120 and goes at 240.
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

void SceneDrawer::draw_string(const DrawItem& item)
{
    if (!font_ok_)
        return;
    scratch_.assign(item.text);
    const Texture* t = text_texture(scratch_, item.px, item.wrap);
    if (!t)
        return;
    // For a text, the item's rect gives the centre, so half the texture's size is taken off to
    // find the corner.
    SDL_Rect dst{static_cast<int>(std::lround(item.rect.x - t->width / 2.0f)),
                 static_cast<int>(std::lround(item.rect.y - t->height / 2.0f)), t->width, t->height};
    if (item.shadow) {
        // The shadow moves with the size: 2 pixels at size 32, and never less than 1. It is drawn
        // first so that the text covers it.
        int off = std::max(1, item.px / 16);
        SDL_Rect s = dst;
        s.x += off;
        s.y += off;
        SDL_SetTextureColorMod(t->texture, 0, 0, 0);
        SDL_SetTextureAlphaMod(t->texture, alpha_byte(item.alpha * 0.8f));
        SDL_RenderCopy(renderer_, t->texture, nullptr, &s);
    }
    SDL_Color color = rgb(item.color);
    // The modulation stays on the shared texture, so it is set before each copy; otherwise the
    // shadow's black or an earlier item's colour would carry over.
    SDL_SetTextureColorMod(t->texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(t->texture, alpha_byte(item.alpha));
    SDL_RenderCopy(renderer_, t->texture, nullptr, &dst);
}

void SceneDrawer::fill(const DrawItem& item)
{
    const Rect& r = item.rect;
    SDL_Color col = rgb(item.color);
    SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, alpha_byte(item.alpha));
    if (item.kind == DrawItem::Kind::Rect) {
        // Rounds the edges and not the width, so neighbours that share an edge meet without a gap
        // or overlap: x 10.4 with width 5.3 covers 10 to 16, and a rectangle starting at 15.7 also
        // begins at 16.
        int x0 = static_cast<int>(std::lround(r.x)), x1 = static_cast<int>(std::lround(r.x + r.w));
        int y0 = static_cast<int>(std::lround(r.y)), y1 = static_cast<int>(std::lround(r.y + r.h));
        SDL_Rect px{x0, y0, x1 - x0, y1 - y0};
        if (px.w > 0 && px.h > 0)
            SDL_RenderFillRect(renderer_, &px);
        return;
    }
    // Whole-pixel rows: crisp at any size, and no pixel is blended twice.
    rows_.clear();
    float rx = r.w / 2, ry = r.h / 2;
    float cx = r.x + rx, cy = r.y + ry;
    int top = static_cast<int>(std::floor(cy - ry)), bottom = static_cast<int>(std::ceil(cy + ry));
    for (int y = top; y < bottom; ++y) {
        // Samples the ellipse at the middle of each pixel row. In a 4 by 4 circle at the origin,
        // row 0 has dy -0.75 and a half-width of 1.32, so it spans 1 to 3; the rows come out 2, 4,
        // 4 and 2 pixels wide. Rows with a middle outside the shape are skipped, which keeps the
        // square root's argument positive.
        float dy = (static_cast<float>(y) + 0.5f - cy) / ry;
        if (dy <= -1 || dy >= 1)
            continue;
        float half = rx * std::sqrt(1 - dy * dy);
        int x0 = static_cast<int>(std::lround(cx - half)), x1 = static_cast<int>(std::lround(cx + half));
        if (x1 > x0)
            rows_.push_back({x0, y, x1 - x0, 1});
    }
    if (!rows_.empty())
        SDL_RenderFillRects(renderer_, rows_.data(), static_cast<int>(rows_.size()));
}

void SceneDrawer::draw(const Engine& engine, const Letterbox& box)
{
    // Advanced first, so texts used below are stamped with this frame's number, which evict
    // compares against.
    ++frame_;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (!engine.scene())
        return;
    SDL_Rect view{box.x, box.y, box.width, box.height};
    SDL_RenderSetClipRect(renderer_, &view);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    for (const DrawItem& item : list_.build(engine, box, font_ok_ ? this : nullptr)) {
        if (item.kind == DrawItem::Kind::Text)
            draw_string(item);
        else
            fill(item);
    }
    // The pause button may sit on the bar beside the content.
    if (std::optional<Rect> button = pause_button(engine, box)) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        button_.clear();
        draw_pause_button(*button, button_);
        for (const DrawItem& item : button_)
            fill(item);
    }
    // Runs after all drawing, when no texture pointer from text_texture is in use any more.
    evict();
}

// A font that cannot be opened is not a failure here: the image comes out without texts and the
// result is still true. False means that SDL could not make the surface or renderer, or read the
// pixels, and error says which.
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
        // The inner scope destroys the drawer, and with it the textures, before the renderer is
        // destroyed below.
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
