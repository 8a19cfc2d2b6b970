#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "png.hpp"
#include "view.hpp"

namespace ts {

class Engine;
class Object;

/// Draws what the running scene shows onto an SDL renderer: every object active in hierarchy with a visual,
/// by visual order then scene order, through the main camera, with its label; and the text elements, wrapped
/// in their boxes.
///
/// A text element lies just above the visuals of one order: its own visual's, or else the highest among the
/// visuals of its siblings and its ancestors (the box it is written on); with none of those, above every
/// visual. It is written dark on a light visual under its centre and light (with a shadow) otherwise.
class SceneDrawer {
public:
    SceneDrawer(SDL_Renderer* renderer, std::string font_path);
    ~SceneDrawer();
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

    /// Whether texts can be drawn (the font opened).
    bool has_font() const { return font_ok_; }

    /// Clears the output and draws the scene into the letterbox.
    void draw(const Engine& engine, const Letterbox& letterbox);

private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t used = 0;
    };
    using TextKey = std::tuple<std::string, int, int>; // text, pixel size, wrap width

    /// A drawn visual's rectangle in output pixels, so texts can tell what they are written on.
    struct Drawn {
        SDL_FRect rect;
        std::uint32_t color;
    };

    void draw_visual(const Object& o, const Letterbox& box, float unit);
    void draw_text(const Object& o, const Letterbox& box, float unit);
    void draw_string(const std::string& text, float px_size, float wrap, SDL_FPoint centre, SDL_Color color,
                     float alpha, bool shadow);
    const Texture* text_texture(const std::string& text, int px_size, int wrap);
    TTF_Font* font(int px_size);
    /// The largest size up to `px_size` at which each word of `text` fits `wrap` pixels.
    int fitted_size(const std::string& text, int px_size, int wrap);
    int widest_word(const std::string& text, int px_size);
    void evict();

    SDL_Renderer* renderer_;
    std::string font_path_;
    bool ttf_ = false;
    bool font_ok_ = false;
    bool warned_ = false;
    std::uint64_t frame_ = 0;
    std::map<int, TTF_Font*> fonts_;
    std::map<TextKey, Texture> texts_;
    std::map<TextKey, int> fitted_;
    std::vector<SDL_Rect> rows_;
    std::vector<Drawn> drawn_;
};

/// The font texts are drawn with when none is named.
inline constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

/// Draws the scene at the content's own size with SDL's software renderer, needing no display, and reads the
/// pixels back: what a screen of that size shows.
bool render_image(const Engine& engine, const std::string& font_path, png::Image& image, std::string& error);

} // namespace ts
