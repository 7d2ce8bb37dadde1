#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

enum class TextureWrap { Clamp, Repeat };

// Pixels of one image, shared by every sprite cut from it. A drawing backend uploads it once and keys its copy by
// Id(). Pixels are RGBA8, top row first; a texture made by Reference has none and the backend reads Path().
class Texture : public std::enable_shared_from_this<Texture> {
public:
    // Decodes an image file (PNG, SVG, ...). Null, with an error logged, when it cannot be read.
    static std::shared_ptr<Texture> Load(const std::string& path);
    // The same from the bytes of a file; `name` stands for it in messages and as Path().
    static std::shared_ptr<Texture> LoadFromMemory(const void* data, size_t size, const std::string& name);
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba, std::string name = {});
    // A file whose size is known and whose pixels the backend decodes itself.
    static std::shared_ptr<Texture> Reference(std::string path, int width, int height);

    uint64_t Id() const { return _id; }
    const std::string& Path() const { return _path; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    // Backgrounds that scroll their texture offset need Repeat.
    TextureWrap Wrap() const { return _wrap; }
    void SetWrap(TextureWrap wrap) { _wrap = wrap; }
    // A page of many sprites (an atlas page), not one picture: never repeated, and a backend prepares all it
    // needs for it when it first uploads it.
    bool Shared() const { return _shared; }
    void SetShared(bool shared) { _shared = shared; }

private:
    Texture(std::string path, int width, int height, std::vector<uint8_t> pixels);

    uint64_t _id;
    std::string _path;
    int _width;
    int _height;
    std::vector<uint8_t> _pixels;
    TextureWrap _wrap = TextureWrap::Clamp;
    bool _shared = false;
};

}  // namespace Engine
