#include "textures.hpp"

#include <iostream>

#include <SDL_image.h>

#include "platform/object.hpp"
#include "platform/scene.hpp"

namespace ts {

TextureCache::~TextureCache()
{
    for (auto& [name, texture] : textures_)
        if (texture)
            SDL_DestroyTexture(texture);
}

SDL_Texture* TextureCache::get(std::string_view name)
{
    if (auto it = textures_.find(name); it != textures_.end())
        return it->second;
    SDL_Texture* texture = nullptr;
    std::string why;
    // The loader has checked the file; it is looked up again, inside the folder only, as it may have changed.
    if (auto file = files_.resolve(name, why)) {
        texture = IMG_LoadTexture(renderer_, file->string().c_str());
        if (!texture)
            why = IMG_GetError();
    }
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // The art is made at twice the screen's density, so it is mostly drawn smaller: filtered, not picked.
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    } else
        std::cerr << "tapstage-desktop: the image \"" << name << "\" cannot be shown: " << why << '\n';
    textures_.emplace(std::string(name), texture); // a failure too, so it is reported and tried once
    return texture;
}

void TextureCache::prepare(const Scene& scene)
{
    for (const Object* o : scene.objects())
        if (o->visual && !o->visual->image.empty())
            get(o->visual->image);
}

} // namespace ts
