#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

class Sprite;
class Texture;

// Pictures rasterised when the project is built (tools/sprite-atlas), packed onto a few shared pages. A sprite
// loaded from it is a rectangle of its page, so the images that show sprites of one page draw in one batch, and
// nothing is rasterised while the game runs. Pictures are found by the bytes of their source file: a file changed
// since the build is not found, and its loader rasterises it as before.
//
// The folder holds an index (IndexFileName) and one file per page: the page's RGBA rows, top row first,
// compressed with zstd. Pages decode on first use and are let go once no sprite of theirs is held.
class SpriteAtlas {
public:
    static constexpr const char* IndexFileName = "sprites.atlas.json";
    static constexpr int FormatVersion = 1;

    struct Entry {
        std::string path;  // the source file, relative to the assets folder (for messages)
        uint64_t bytes = 0;
        uint64_t hash = 0;  // ContentHash of the source file
        int page = 0;
        // The picture on its page, rows counted from the top.
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    struct PageInfo {
        std::string file;
        int width = 0;
        int height = 0;
        int pictures = 0;  // a page of one picture is that picture's own texture (it may repeat)
    };
    struct PageImage {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;
    };

    // The atlas this build made (in its build folder); null when there is none (the game then rasterises its
    // pictures as it loads them).
    static std::shared_ptr<SpriteAtlas> BuiltIn();

    // Reads the index of the atlas in `folder`. False, with the reason, when there is none or it does not read.
    bool Open(const std::filesystem::path& folder, std::string& error);
    bool IsOpen() const { return !_folder.empty(); }
    size_t Count() const { return _entries.size(); }
    const std::vector<PageInfo>& Pages() const { return _pages; }

    // The sprite of a picture whose source file holds `bytes`, on its page; null when the atlas has no picture of
    // exactly these bytes, or its page cannot be read (error logged).
    std::shared_ptr<Sprite> Find(const void* bytes, size_t size);
    // Decodes every shared page now and holds it as long as the atlas lives: a start with time to spare (while
    // another thread works) spends it here rather than at the first scene. False (error logged) when one fails.
    bool HoldSharedPages();
    // Pages decoded since the atlas was opened.
    int PageDecodes() const { return _pageDecodes; }

    // A stable 64-bit hash of a file's bytes (FNV-1a): names a picture's source in the index.
    static uint64_t ContentHash(const void* bytes, size_t size);
    // Writes an atlas into `folder`: pages as page<N>.zst, then the index. False, with the reason, on failure.
    static bool Write(const std::filesystem::path& folder, const std::vector<PageImage>& pages,
                      const std::vector<Entry>& entries, std::string& error);

private:
    std::shared_ptr<Texture> PageTexture(int page);

    std::filesystem::path _folder;
    std::vector<PageInfo> _pages;
    std::vector<std::weak_ptr<Texture>> _decoded;
    std::vector<std::shared_ptr<Texture>> _held;
    std::vector<Entry> _entries;
    std::unordered_map<uint64_t, size_t> _byHash;
    int _pageDecodes = 0;
};

}  // namespace Engine
