/*
 * Turns image files, the bytes of such files or raw RGBA pixels into Texture objects. Load and
 * LoadFromMemory decode through SDL_image, then FromSurface converts the surface to RGBA and packs
 * it into a buffer for FromPixels, which checks the byte count. Reference bypasses that path and
 * keeps only a path and a size. A failed decode, conversion or size check is logged and returned
 * as null.
 */
#include "engine/render/Texture.h"

#include <SDL_image.h>

#include <climits>
#include <cstring>

#include "engine/core/Log.h"

namespace Engine {

namespace {
// Ids start at 1, so 0 is free to mean no texture.
uint64_t NextTextureId() {
    static uint64_t next = 0;
    return ++next;
}
}  // namespace

Texture::Texture(std::string path, int width, int height, std::vector<uint8_t> pixels)
    : _id(NextTextureId()),
      _path(std::move(path)),
      _width(width > 0 ? width : 0),
      _height(height > 0 ? height : 0),
      _pixels(std::move(pixels)) {}

namespace {

// Takes the decoded surface.
std::shared_ptr<Texture> FromSurface(SDL_Surface* loaded, const std::string& name) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Released before the result is checked, so the failure path frees the decoded surface too.
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Error("Texture: cannot convert '" + name + "': " + SDL_GetError());
        return nullptr;
    }
    const int w = rgba->w;
    const int h = rgba->h;
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    SDL_LockSurface(rgba);
    // Rows are copied one by one because a surface's pitch may include padding: a 3-pixel row
    // holds 12 bytes, yet its pitch could be 16.
    for (int y = 0; y < h; ++y)
        std::memcpy(pixels.data() + static_cast<size_t>(y) * w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return Texture::FromPixels(w, h, std::move(pixels), name);
}

}  // namespace

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Error("Texture: cannot read '" + path + "': " + IMG_GetError());
        return nullptr;
    }
    return FromSurface(loaded, path);
}

std::shared_ptr<Texture> Texture::LoadFromMemory(const void* data, size_t size, const std::string& name) {
    SDL_RWops* source =
        size <= static_cast<size_t>(INT_MAX) ? SDL_RWFromConstMem(data, static_cast<int>(size)) : nullptr;
    // The 1 makes SDL_image close the source itself, even when decoding fails.
    SDL_Surface* loaded = source ? IMG_Load_RW(source, 1) : nullptr;
    if (!loaded) {
        Log::Error("Texture: cannot read '" + name + "': " + (source ? IMG_GetError() : "too large"));
        return nullptr;
    }
    return FromSurface(loaded, name);
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba, std::string name) {
    // Negative sides count as 0, as in the constructor. A 2 x 3 image needs 24 bytes; a 0 x 5 one
    // needs an empty buffer.
    const size_t expected =
        static_cast<size_t>(width > 0 ? width : 0) * static_cast<size_t>(height > 0 ? height : 0) * 4;
    if (rgba.size() != expected) {
        Log::Error("Texture: " + std::to_string(rgba.size()) + " bytes given for a " + std::to_string(width) + " x " +
                   std::to_string(height) + " image");
        return nullptr;
    }
    // The constructor is private, which rules out std::make_shared here.
    return std::shared_ptr<Texture>(new Texture(std::move(name), width, height, std::move(rgba)));
}

std::shared_ptr<Texture> Texture::Reference(std::string path, int width, int height) {
    return std::shared_ptr<Texture>(new Texture(std::move(path), width, height, {}));
}

}  // namespace Engine
