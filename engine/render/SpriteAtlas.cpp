/*
 * Writes and reads a folder of compressed picture pages with a JSON index. Open() checks the index
 * and fills the page and entry tables; Find() hashes a source file's bytes, looks up its entry and
 * cuts a sprite from the page that PageTexture() decodes or finds still alive. Page textures are
 * tracked by weak pointers, so sprites, or HoldSharedPages(), decide how long they stay in memory.
 * Write() makes the folder that Open() expects, and both must agree on the index's keys and the
 * pages' format.
 */
#include "engine/render/SpriteAtlas.h"

#include <fmt/format.h>
#include <zstd.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

// Far beyond any page a renderer takes; bounds what an index can make the loader allocate.
constexpr int kMaxPageSide = 16384;
constexpr size_t kMaxIndexBytes = size_t{16} << 20;

// Reads a whole file, or fails without allocating when it is larger than `maxBytes`. An empty file
// succeeds with an empty string.
bool ReadFile(const fs::path& path, std::string& out, size_t maxBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<uintmax_t>(size) > maxBytes) return false;
    in.seekg(0, std::ios::beg);
    out.resize(static_cast<size_t>(size));
    return static_cast<bool>(in.read(out.data(), size));
}

// Open() takes page names from the index and PageTexture() joins them to the atlas folder, so a
// name must not lead elsewhere: "page0.zst" passes, "../page0.zst" does not.
bool PlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

// Writes beside the target and then renames, so a write that fails here leaves an earlier file at
// `path` as it was. `error` is set only on failure.
bool WriteFile(const fs::path& path, const void* data, size_t size, std::string& error) {
    const fs::path temp = fs::path(path.string() + ".tmp");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) {
            error = "cannot write " + temp.string();
            return false;
        }
    }
    // The block above has closed the stream by now, so its buffered bytes are handed over before
    // the file takes its final name.
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) error = fmt::format("cannot rename {} into place: {}", temp.string(), ec.message());
    return !ec;
}

}  // namespace

// Indexes store these values, so any change to the constants or to the order of xor and multiply
// makes Find() miss every picture of an existing atlas. The multiplication wraps modulo 2^64 by
// design of the hash; empty input gives the starting value.
uint64_t SpriteAtlas::ContentHash(const void* bytes, size_t size) {
    uint64_t hash = 14695981039346656037ull;
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) {
        hash ^= p[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::BuiltIn() {
#ifdef VESSIN_SPRITE_ATLAS_DIR
    // Opened once, on the first call, and shared from then on. A failed open is remembered as null
    // too, so it is logged once and not tried again.
    static const std::shared_ptr<SpriteAtlas> atlas = [] {
        auto opened = std::make_shared<SpriteAtlas>();
        std::string error;
        if (opened->Open(VESSIN_SPRITE_ATLAS_DIR, error)) return opened;
        Log::Info("Sprites: no atlas from the build (" + error + "); pictures are rasterised as they load");
        return std::shared_ptr<SpriteAtlas>();
    }();
    return atlas;
#else
    return nullptr;
#endif
}

bool SpriteAtlas::Open(const fs::path& folder, std::string& error) {
    // Everything is reset first and _folder is set only after the whole index has passed, so a
    // failed Open() leaves the atlas closed even if it was open before.
    _folder.clear();
    _pages.clear();
    _decoded.clear();
    _held.clear();
    _entries.clear();
    _byHash.clear();
    const fs::path indexPath = folder / IndexFileName;
    std::string text;
    if (!ReadFile(indexPath, text, kMaxIndexBytes)) {
        error = indexPath.string() + " cannot be read";
        return false;
    }
    // Parsing without exceptions gives a discarded value for bad JSON, which the is_object() test
    // below turns down. Missing keys and wrong types throw instead and end in the catch.
    const nlohmann::json index = nlohmann::json::parse(text, nullptr, false);
    std::vector<PageInfo> pages;
    std::vector<Entry> entries;
    try {
        if (!index.is_object() || index.value("format", 0) != FormatVersion)
            throw std::runtime_error("not an atlas index of format " + std::to_string(FormatVersion));
        for (const nlohmann::json& p : index.at("pages")) {
            PageInfo page{p.at("file").get<std::string>(), p.at("width").get<int>(), p.at("height").get<int>()};
            if (!PlainFileName(page.file)) throw std::runtime_error("a page file is not a plain name");
            if (page.width <= 0 || page.height <= 0 || page.width > kMaxPageSide || page.height > kMaxPageSide)
                throw std::runtime_error("a page of " + std::to_string(page.width) + " x " +
                                         std::to_string(page.height));
            pages.push_back(std::move(page));
        }
        for (const nlohmann::json& s : index.at("sprites")) {
            Entry e;
            e.path = s.at("path").get<std::string>();
            e.bytes = s.at("bytes").get<uint64_t>();
            // The hash is hexadecimal text in the index, as Write() formats it.
            e.hash = std::stoull(s.at("hash").get<std::string>(), nullptr, 16);
            e.page = s.at("page").get<int>();
            e.x = s.at("x").get<int>();
            e.y = s.at("y").get<int>();
            e.width = s.at("width").get<int>();
            e.height = s.at("height").get<int>();
            if (e.page < 0 || e.page >= static_cast<int>(pages.size()))
                throw std::runtime_error(e.path + " lies on no page");
            const PageInfo& page = pages[static_cast<size_t>(e.page)];
            // Comparing x with page.width - e.width, rather than adding x and width, cannot
            // overflow on huge values from the index. On a page 1024 wide, a picture 100 wide may
            // start at 924 at most.
            if (e.width <= 0 || e.height <= 0 || e.x < 0 || e.y < 0 || e.x > page.width - e.width ||
                e.y > page.height - e.height)
                throw std::runtime_error(e.path + " lies outside its page");
            entries.push_back(std::move(e));
        }
    } catch (const std::exception& e) {
        error = fmt::format("{} does not read: {}", indexPath.string(), e.what());
        return false;
    }
    _folder = folder;
    _pages = std::move(pages);
    // One slot per page, at the same position as in _pages; the slots stay empty until
    // PageTexture() fills them.
    _decoded.resize(_pages.size());
    _entries = std::move(entries);
    for (size_t i = 0; i < _entries.size(); ++i) {
        // When two entries have the same hash, emplace keeps the first, and Find() returns that
        // one.
        _byHash.emplace(_entries[i].hash, i);
        // The count is derived from the entries, not read from the index; it decides which pages
        // are shared.
        ++_pages[static_cast<size_t>(_entries[i].page)].pictures;
    }
    return true;
}

std::shared_ptr<Texture> SpriteAtlas::PageTexture(int page) {
    std::weak_ptr<Texture>& slot = _decoded[static_cast<size_t>(page)];
    if (std::shared_ptr<Texture> held = slot.lock()) return held;
    const PageInfo& info = _pages[static_cast<size_t>(page)];
    const fs::path path = _folder / info.file;
    // Four bytes per pixel: a 1024 x 1024 page expects 4194304 bytes. The page side limit in
    // Open() keeps this at 1 GiB or less.
    const size_t expected = static_cast<size_t>(info.width) * static_cast<size_t>(info.height) * 4;
    std::string packed;
    // The extra 1 MiB leaves room for data that zstd cannot shrink, which comes out slightly
    // larger than its input.
    if (!ReadFile(path, packed, expected + (size_t{1} << 20))) {
        Log::Error("Sprites: the atlas page " + path.string() + " cannot be read");
        return nullptr;
    }
    const unsigned long long content = ZSTD_getFrameContentSize(packed.data(), packed.size());
    // This runs before the pixel buffer is allocated. The values zstd returns for an unknown size
    // or a broken frame differ from `expected` as well, so they end here too.
    if (content != expected) {
        Log::Error(fmt::format("Sprites: the atlas page {} does not hold a {} x {} picture", path.string(), info.width,
                               info.height));
        return nullptr;
    }
    std::vector<uint8_t> rgba(expected);
    const size_t made = ZSTD_decompress(rgba.data(), rgba.size(), packed.data(), packed.size());
    if (ZSTD_isError(made) || made != expected) {
        Log::Error(fmt::format("Sprites: the atlas page {} does not decompress: {}", path.string(),
                               ZSTD_isError(made) ? ZSTD_getErrorName(made) : "short"));
        return nullptr;
    }
    std::shared_ptr<Texture> texture = Texture::FromPixels(info.width, info.height, std::move(rgba), path.string());
    if (!texture) return nullptr;
    texture->SetShared(info.pictures > 1);
    ++_pageDecodes;
    slot = texture;
    return texture;
}

// Goes on after a failure, so one bad page does not keep the others from being held. Pages with a
// single picture are left to decode on demand.
bool SpriteAtlas::HoldSharedPages() {
    bool ok = true;
    for (size_t i = 0; i < _pages.size(); ++i) {
        if (_pages[i].pictures <= 1) continue;
        std::shared_ptr<Texture> page = PageTexture(static_cast<int>(i));
        ok = ok && page;
        // The search keeps a second call from holding the same page twice.
        if (page && std::find(_held.begin(), _held.end(), page) == _held.end()) _held.push_back(std::move(page));
    }
    return ok;
}

std::shared_ptr<Sprite> SpriteAtlas::Find(const void* bytes, size_t size) {
    if (!IsOpen()) return nullptr;
    auto it = _byHash.find(ContentHash(bytes, size));
    if (it == _byHash.end()) return nullptr;
    const Entry& e = _entries[it->second];
    // A match needs both the hash and the file length.
    if (e.bytes != size) return nullptr;
    std::shared_ptr<Texture> page = PageTexture(e.page);
    if (!page) return nullptr;
    // Sprites measure from the texture's bottom-left corner.
    const Rect rect(static_cast<float>(e.x), static_cast<float>(page->Height() - e.y - e.height),
                    static_cast<float>(e.width), static_cast<float>(e.height));
    // The index counts rows from the top, so y was flipped above: on a page 1024 high, a picture
    // at y 100 and 50 high starts at 1024 - 100 - 50 = 874. The sprite shares ownership of the
    // page, which keeps its slot in _decoded alive.
    std::shared_ptr<Sprite> sprite = Sprite::Create(std::move(page), rect);
    if (sprite) sprite->SetName(e.path);
    return sprite;
}

bool SpriteAtlas::Write(const fs::path& folder, const std::vector<PageImage>& pages, const std::vector<Entry>& entries,
                        std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = fmt::format("cannot make {}: {}", folder.string(), ec.message());
        return false;
    }
    nlohmann::json index = {
        {"format", FormatVersion}, {"pages", nlohmann::json::array()}, {"sprites", nlohmann::json::array()}};
    for (size_t i = 0; i < pages.size(); ++i) {
        const PageImage& page = pages[i];
        // PageTexture() insists on exactly this size, so a mismatch is refused here rather than
        // when the page is loaded.
        if (page.rgba.size() != static_cast<size_t>(page.width) * static_cast<size_t>(page.height) * 4) {
            error = "page " + std::to_string(i) + " has the wrong number of bytes";
            return false;
        }
        std::vector<char> packed(ZSTD_compressBound(page.rgba.size()));
        const size_t size = ZSTD_compress(packed.data(), packed.size(), page.rgba.data(), page.rgba.size(), 9);
        if (ZSTD_isError(size)) {
            error = std::string("zstd: ") + ZSTD_getErrorName(size);
            return false;
        }
        const std::string file = "page" + std::to_string(i) + ".zst";
        if (!WriteFile(folder / file, packed.data(), size, error)) return false;
        index["pages"].push_back({{"file", file}, {"width", page.width}, {"height", page.height}});
    }
    for (const Entry& e : entries)
        index["sprites"].push_back({{"path", e.path},
                                    {"bytes", e.bytes},
                                    {"hash", fmt::format("{:016x}", e.hash)},
                                    {"page", e.page},
                                    {"x", e.x},
                                    {"y", e.y},
                                    {"width", e.width},
                                    {"height", e.height}});
    const std::string text = index.dump(1);
    // The index goes last: in a new folder, a write that stops early leaves no index, and Open()
    // reports that instead of finding pages missing later.
    return WriteFile(folder / IndexFileName, text.data(), text.size(), error);
}

}  // namespace Engine
