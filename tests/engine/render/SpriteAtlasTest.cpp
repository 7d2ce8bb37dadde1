/*
 * Writes a small atlas to a temporary folder, opens it again and checks that pictures are found by
 * the bytes of their source file. The fixture's constructor makes one page and its index through
 * SpriteAtlas::Write; the tests then open the folder as it is, or first damage the index or the
 * page. Find hands out sprites that share their page's texture, and the page stays decoded only
 * while someone holds one. The last two tests join the atlas to the asset catalogue and compare
 * the atlas made by the build with freshly rasterised files.
 */
#include "engine/render/SpriteAtlas.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/Texture.h"
#include "support/EngineFixture.h"
#include "support/FileText.h"
#include "support/ShippedAssets.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

using Testing::ReadFile;
using Testing::ShippedAssets;

// The pixel at (x, y) of a sprite's own picture, rows counted from the top, read from its texture.
std::array<uint8_t, 4> SpritePixel(const Sprite& sprite, int x, int y) {
    const Texture& t = *sprite.GetTexture();
    const Rect r = sprite.TextureRect();
    const int tx = static_cast<int>(r.x) + x;
    // Rows are stored from the top but the rect counts from the bottom. For the picture at (1, 1),
    // 3 x 2 on a page 4 high, YMax is 3, so its row 0 is page row 4 - 3 = 1.
    const int ty = t.Height() - static_cast<int>(r.YMax()) + y;
    const uint8_t* p = t.Pixels().data() + (static_cast<size_t>(ty) * t.Width() + tx) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// A page of 8 x 4 with two pictures: a 3 x 2 one at (1, 1) and a 2 x 2 one at (5, 0); every pixel says where it is.
class SpriteAtlasTest : public Testing::EngineFixture {
protected:
    // The folder is cleared first, so leftovers of an earlier run cannot matter, and Write has to
    // create it anew. The members first and second are already initialised when the body runs, so
    // their bytes can be hashed for the entries.
    SpriteAtlasTest() : folder(fs::temp_directory_path() / ("vessin-atlas-" + std::to_string(::getpid()))) {
        fs::remove_all(folder);
        SpriteAtlas::PageImage page{8, 4, std::vector<uint8_t>(8 * 4 * 4)};
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) {
                uint8_t* p = page.rgba.data() + (y * 8 + x) * 4;
                // Red holds the column and green the row, so a pixel read through a sprite tells
                // which page pixel it came from.
                p[0] = static_cast<uint8_t>(x);
                p[1] = static_cast<uint8_t>(y);
                p[2] = 7;
                p[3] = 255;
            }
        // Places count from the page's top-left corner: the first picture covers columns 1 to 3
        // and rows 1 to 2, the second columns 5 to 6 and rows 0 to 1.
        entries = {Entry("a.svg", first, 1, 1, 3, 2), Entry("b.svg", second, 5, 0, 2, 2)};
        std::string error;
        EXPECT_TRUE(SpriteAtlas::Write(folder, {page}, entries, error)) << error;
    }
    ~SpriteAtlasTest() override {
        // An exception leaving a destructor would end the whole test program, so errors go into
        // ec.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // Describes a picture on page 0 by the size and hash of its source file's bytes, which is what
    // Find later matches against.
    static SpriteAtlas::Entry Entry(const char* path, const std::string& bytes, int x, int y, int w, int h) {
        return {path, bytes.size(), SpriteAtlas::ContentHash(bytes.data(), bytes.size()), 0, x, y, w, h};
    }
    // Parses the written index, lets the caller change it and writes it back. The stream is closed
    // before the function returns, so an Open that follows reads the changed text.
    void EditIndex(const std::function<void(nlohmann::json&)>& edit) {
        nlohmann::json index = nlohmann::json::parse(ReadFile(folder / SpriteAtlas::IndexFileName));
        edit(index);
        std::ofstream(folder / SpriteAtlas::IndexFileName) << index.dump();
    }

    fs::path folder;
    // These bytes are only hashed and looked up, not drawn; what the atlas shows for them comes
    // from the page made in the constructor.
    std::string first = "<svg>the first picture</svg>";
    std::string second = "<svg>the second one</svg>";
    std::vector<SpriteAtlas::Entry> entries;
};

TEST_F(SpriteAtlasTest, APictureIsFoundByItsBytesAtItsPlaceOnItsPage) {
    SpriteAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.Open(folder, error)) << error;
    EXPECT_EQ(atlas.Count(), 2u);
    std::shared_ptr<Sprite> a = atlas.Find(first.data(), first.size());
    std::shared_ptr<Sprite> b = atlas.Find(second.data(), second.size());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->GetTexture(), b->GetTexture()) << "one page, one texture";
    EXPECT_TRUE(a->GetTexture()->Shared());
    EXPECT_EQ(a->Name(), "a.svg");
    EXPECT_EQ(a->PixelSize(), Vector2(3, 2));
    // Texture coordinates start at the page's bottom-left: rows 1..2 from the top of 4 are 1..3 from the bottom.
    EXPECT_EQ(a->UvMin(), Vector2(1.0f / 8, 1.0f / 4));
    EXPECT_EQ(a->UvMax(), Vector2(4.0f / 8, 3.0f / 4));
    // Rows 0 to 1 from the top are 2 to 4 from the bottom, so b reaches the page's upper edge at v
    // = 1.
    EXPECT_EQ(b->UvMin(), Vector2(5.0f / 8, 2.0f / 4));
    EXPECT_EQ(b->UvMax(), Vector2(7.0f / 8, 1.0f));
    // The pictures' own pixels: top-left of a is the page's (1, 1), bottom-right of b the page's (6, 1).
    EXPECT_EQ(SpritePixel(*a, 0, 0), (std::array<uint8_t, 4>{1, 1, 7, 255}));
    EXPECT_EQ(SpritePixel(*a, 2, 1), (std::array<uint8_t, 4>{3, 2, 7, 255}));
    EXPECT_EQ(SpritePixel(*b, 1, 1), (std::array<uint8_t, 4>{6, 1, 7, 255}));

    // One added space changes both size and hash. The answer is null without a logged error, since
    // not finding a file is an ordinary outcome.
    const std::string changed = first + " ";
    EXPECT_EQ(atlas.Find(changed.data(), changed.size()), nullptr) << "a file edited since the build";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SpriteAtlasTest, APageDecodesOnceWhileItsSpritesAreHeld) {
    SpriteAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.Open(folder, error)) << error;
    std::shared_ptr<Sprite> a = atlas.Find(first.data(), first.size());
    std::shared_ptr<Sprite> b = atlas.Find(second.data(), second.size());
    // Both sprites lie on the same page, so the second Find reuses the decoded texture.
    EXPECT_EQ(atlas.PageDecodes(), 1);
    // With both sprites gone nothing may keep the texture alive, the atlas included; otherwise the
    // next Find would not need a second decode.
    a.reset();
    b.reset();
    // Nobody holds the page: it went, and comes back when asked for.
    ASSERT_TRUE(atlas.Find(first.data(), first.size()));
    EXPECT_EQ(atlas.PageDecodes(), 2);
}

TEST_F(SpriteAtlasTest, AnIndexThatDoesNotHoldTogetherIsRefused) {
    // Each edit breaks one thing in an otherwise good index. Moving the first picture to x 6, for
    // example, makes it end at 6 + 3 = 9 on a page 8 wide.
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> edit;
    };
    const Case cases[] = {
        {"another format", [](nlohmann::json& j) { j["format"] = 99; }},
        {"a picture past its page's edge", [](nlohmann::json& j) { j["sprites"][0]["x"] = 6; }},
        {"a picture on no page", [](nlohmann::json& j) { j["sprites"][1]["page"] = 3; }},
        {"a page file outside the folder", [](nlohmann::json& j) { j["pages"][0]["file"] = "../page0.zst"; }},
        {"a page too large to allocate", [](nlohmann::json& j) { j["pages"][0]["width"] = 1 << 20; }},
        {"a member missing", [](nlohmann::json& j) { j["sprites"][0].erase("hash"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        // The edit of the round before is still on disk, so a good index is written again. The
        // page can be blank, 8 * 4 * 4 = 128 zero bytes, as no round gets as far as looking at its
        // pixels.
        ASSERT_TRUE(SpriteAtlas::Write(folder, {{8, 4, std::vector<uint8_t>(128)}}, entries, error)) << error;
        EditIndex(c.edit);
        SpriteAtlas atlas;
        EXPECT_FALSE(atlas.Open(folder, error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(atlas.IsOpen());
        // A refused atlas can still be asked: it answers as if it held nothing.
        EXPECT_EQ(atlas.Find(first.data(), first.size()), nullptr);
    }
}

TEST_F(SpriteAtlasTest, APageThatDoesNotDecodeFindsNothingAndSaysSo) {
    SpriteAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.Open(folder, error)) << error;
    // The page is spoiled after Open has succeeded, so the damage has to come to light in Find,
    // when the page is first needed.
    std::ofstream(folder / "page0.zst", std::ios::trunc) << "not zstd";
    EXPECT_EQ(atlas.Find(first.data(), first.size()), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "page0.zst"));
}

// The catalogue's sprites come from the atlas when it holds their file, and are rasterised as before otherwise.
TEST_F(SpriteAtlasTest, SpriteLoadsTakeTheAtlasPictureAndRasteriseTheRest) {
    // Lies inside the fixture's folder, so the destructor removes it as well.
    const fs::path root = folder / "assets";
    fs::create_directories(root);
    std::ofstream(root / "a.svg") << first;
    // A real drawing whose bytes are not in the small atlas, so its load has to rasterise the
    // file.
    const std::string real = ReadFile(ShippedAssets() / "sprites/UI/Gear.svg");
    std::ofstream(root / "gear.svg") << real;
    auto atlas = std::make_shared<SpriteAtlas>();
    std::string error;
    ASSERT_TRUE(atlas->Open(folder, error)) << error;
    AssetSystem& assets = AssetSystem::Current();
    assets.Catalog().SetRoot(root);
    assets.SetCatalogFile("");
    // The atlas is handed over at registration, and sprite loads from this catalogue then ask it
    // first.
    RegisterSpriteAssetType(assets.Catalog(), atlas);
    ASSERT_TRUE(assets.Catalog().AddFile("A", std::string(kSpriteAssetType), "a.svg"));
    ASSERT_TRUE(assets.Catalog().AddFile("Gear", std::string(kSpriteAssetType), "gear.svg"));
    std::shared_ptr<Sprite> a = assets.LoadAssetAsync<Sprite>("A").WaitForCompletion();
    std::shared_ptr<Sprite> gear = assets.LoadAssetAsync<Sprite>("Gear").WaitForCompletion();
    ASSERT_TRUE(a && gear);
    EXPECT_TRUE(a->GetTexture()->Shared());
    // The size of the atlas entry: the text in a.svg does not give 3 x 2.
    EXPECT_EQ(a->PixelSize(), Vector2(3, 2));
    EXPECT_FALSE(gear->GetTexture()->Shared());
    EXPECT_EQ(gear->PixelSize(), Vector2(128, 128));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The build's atlas holds every shipped picture, pixel for pixel as the file rasterises.
TEST_F(SpriteAtlasTest, TheBuiltAtlasHoldsEveryShippedPictureAsItRasterises) {
    std::shared_ptr<SpriteAtlas> atlas = SpriteAtlas::BuiltIn();
    ASSERT_TRUE(atlas) << "the build makes the atlas (tools/sprite-atlas)";
    std::vector<fs::path> files;
    for (const auto& item : fs::recursive_directory_iterator(ShippedAssets() / "sprites"))
        if (item.path().extension() == ".svg") files.push_back(item.path());
    ASSERT_GE(files.size(), 100u);
    // An equal count, together with the lookup of each file below, rules out pictures missing from
    // the atlas and entries left over from deleted files.
    EXPECT_EQ(atlas->Count(), files.size());
    // Holding the textures has a second use: packed goes away at the end of each round, and
    // without another owner the shared page would be decoded again for the next file.
    std::set<std::shared_ptr<Texture>> shared;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        const std::string bytes = ReadFile(file);
        std::shared_ptr<Sprite> packed = atlas->Find(bytes.data(), bytes.size());
        ASSERT_TRUE(packed);
        if (packed->GetTexture()->Shared()) shared.insert(packed->GetTexture());
        // Rasterising every file takes long under the sanitisers: a few of each folder are compared.
        const std::string name = file.filename().string();
        if (!(name == "1.svg" || name.starts_with("S") || name.starts_with("K"))) continue;
        std::shared_ptr<Texture> drawn = Texture::LoadFromMemory(bytes.data(), bytes.size(), file.string());
        ASSERT_TRUE(drawn);
        ASSERT_EQ(packed->PixelSize(),
                  Vector2(static_cast<float>(drawn->Width()), static_cast<float>(drawn->Height())));
        // Differences are counted, so a bad picture gives one failure with a number instead of one
        // for each pixel.
        int differing = 0;
        for (int y = 0; y < drawn->Height(); ++y)
            for (int x = 0; x < drawn->Width(); ++x) {
                const uint8_t* d = drawn->Pixels().data() + (static_cast<size_t>(y) * drawn->Width() + x) * 4;
                differing += SpritePixel(*packed, x, y) != std::array<uint8_t, 4>{d[0], d[1], d[2], d[3]};
            }
        EXPECT_EQ(differing, 0);
    }
    EXPECT_EQ(shared.size(), 1u) << "the game's sprites share one page";
}

}  // namespace
