#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include <SDL.h>

#include "platform/content_files.hpp"

namespace ts {

class Scene;

/// The content's images as textures of one renderer: each is decoded and uploaded once, the first time a
/// scene names it, and kept across scenes for as long as the renderer lives.
class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, ContentFiles files) : renderer_(renderer), files_(std::move(files)) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The texture of the content's image `name`, uploaded now if it is new; null when it cannot be read
    /// (reported once).
    SDL_Texture* get(std::string_view name);
    /// Uploads every image the scene names, shown or not, so that nothing is decoded while it plays.
    void prepare(const Scene& scene);
    std::size_t size() const { return textures_.size(); }

private:
    SDL_Renderer* renderer_;
    ContentFiles files_;
    std::map<std::string, SDL_Texture*, std::less<>> textures_;
};

} // namespace ts
