// sprite-atlas: rasterises every picture under <assets>/sprites once, while the project builds, and packs them onto
// shared pages (engine/render/SpriteAtlas.h), so that the game draws sprites of one page in one batch and
// rasterises nothing while it runs.
//   sprite-atlas --assets DIR --out DIR
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/AtlasPacker.h"
#include "engine/render/SpriteAtlas.h"

namespace fs = std::filesystem;

namespace {

// Pages the size every phone GPU takes; a picture wider or taller than half a page (the field backgrounds, which
// also repeat) keeps a texture of its own.
constexpr int kPageSide = 2048;
constexpr int kMaxPackedSide = 1024;
// Enough of each picture's edge around it for bilinear filtering, also when the picture is drawn smaller.
constexpr int kPadding = 2;

struct Picture {
    fs::path file;
    std::string relative;
    std::string bytes;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // top row first
    std::string error;
};

// As the game's own loader decodes a file (Texture::LoadFromMemory): SDL_image, then 32-bit RGBA.
void Rasterise(Picture& p) {
    SDL_RWops* source = SDL_RWFromConstMem(p.bytes.data(), static_cast<int>(p.bytes.size()));
    SDL_Surface* loaded = source ? IMG_Load_RW(source, 1) : nullptr;
    if (!loaded) {
        p.error = "does not decode";
        return;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        p.error = "does not convert";
        return;
    }
    p.width = rgba->w;
    p.height = rgba->h;
    p.rgba.resize(static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < p.height; ++y)
        std::memcpy(p.rgba.data() + static_cast<size_t>(y) * p.width * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(p.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

// Copies the picture to (x, y) of the page with its edge pixels repeated `pad` pixels outwards.
void Blit(const Picture& p, Engine::SpriteAtlas::PageImage& page, int x, int y, int pad) {
    for (int row = -pad; row < p.height + pad; ++row) {
        const int sy = std::clamp(row, 0, p.height - 1);
        for (int col = -pad; col < p.width + pad; ++col) {
            const int sx = std::clamp(col, 0, p.width - 1);
            const size_t from = (static_cast<size_t>(sy) * p.width + sx) * 4;
            const size_t to = (static_cast<size_t>(y + row) * page.width + (x + col)) * 4;
            std::memcpy(page.rgba.data() + to, p.rgba.data() + from, 4);
        }
    }
}

bool ReadAll(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path assets;
    fs::path out;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--assets")
            assets = argv[i + 1];
        else if (option == "--out")
            out = argv[i + 1];
    }
    if (assets.empty() || out.empty() || argc != 5) {
        std::fputs("usage: sprite-atlas --assets DIR --out DIR\n", stderr);
        return 2;
    }
    std::vector<Picture> pictures;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(assets / "sprites", ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".svg") continue;
        Picture p;
        p.file = it->path();
        p.relative = it->path().lexically_relative(assets).generic_string();
        pictures.push_back(std::move(p));
    }
    if (ec) {
        std::fprintf(stderr, "sprite-atlas: cannot list %s: %s\n", (assets / "sprites").c_str(), ec.message().c_str());
        return 1;
    }
    std::sort(pictures.begin(), pictures.end(),
              [](const Picture& a, const Picture& b) { return a.relative < b.relative; });
    for (Picture& p : pictures)
        if (!ReadAll(p.file, p.bytes)) p.error = "cannot be read";

    std::atomic<size_t> next{0};
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < workers; ++t)
        threads.emplace_back([&] {
            for (size_t i = next++; i < pictures.size(); i = next++)
                if (pictures[i].error.empty()) Rasterise(pictures[i]);
        });
    for (std::thread& t : threads) t.join();
    int failed = 0;
    for (const Picture& p : pictures)
        if (!p.error.empty()) {
            // Left out: the game's loader rasterises (and reports) it as it always did.
            std::fprintf(stderr, "sprite-atlas: %s %s; left out\n", p.relative.c_str(), p.error.c_str());
            ++failed;
        }

    std::vector<Engine::AtlasPacker::Size> sizes;
    for (const Picture& p : pictures) sizes.push_back({p.width, p.height});
    Engine::AtlasPacker packer(kPageSide, kPadding, kMaxPackedSide);
    const std::vector<Engine::AtlasPacker::Placement> placements = packer.Pack(sizes);
    std::vector<Engine::SpriteAtlas::PageImage> pages;
    for (const Engine::AtlasPacker::Page& page : packer.Pages())
        pages.push_back(
            {page.width, page.height, std::vector<uint8_t>(static_cast<size_t>(page.width) * page.height * 4, 0)});
    std::vector<Engine::SpriteAtlas::Entry> entries;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Picture& p = pictures[i];
        const Engine::AtlasPacker::Placement& at = placements[i];
        if (at.page < 0) continue;
        Engine::SpriteAtlas::PageImage& page = pages[static_cast<size_t>(at.page)];
        Blit(p, page, at.x, at.y, at.ownPage ? 0 : kPadding);
        Engine::SpriteAtlas::Entry e;
        e.path = p.relative;
        e.bytes = p.bytes.size();
        e.hash = Engine::SpriteAtlas::ContentHash(p.bytes.data(), p.bytes.size());
        e.page = at.page;
        e.x = at.x;
        e.y = at.y;
        e.width = p.width;
        e.height = p.height;
        entries.push_back(std::move(e));
    }
    std::string error;
    if (!Engine::SpriteAtlas::Write(out, pages, entries, error)) {
        std::fprintf(stderr, "sprite-atlas: %s\n", error.c_str());
        return 1;
    }
    size_t shared = 0;
    for (const Engine::AtlasPacker::Page& page : packer.Pages()) shared += !page.own;
    std::printf("sprite-atlas: %zu pictures on %zu shared page(s) and %zu of their own%s\n", entries.size(), shared,
                packer.Pages().size() - shared, failed ? " (some left out)" : "");
    return 0;
}
