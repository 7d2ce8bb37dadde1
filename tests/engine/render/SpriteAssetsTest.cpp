/*
 * Loads sprites through the asset system and inspects the decoded pixels. The fixture points the
 * catalogue at the shipped assets and registers the sprite type, after which Load fetches a sprite
 * by key and PixelAt reads single pixels of it. The tests check drawn sizes, that each shipped
 * picture shows something, that backgrounds repeat without a seam, and that tintable pieces are
 * nearly white. The last test swaps in a temporary folder with a broken file to see how a load
 * fails.
 */
#include "engine/render/SpriteAssets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/AssetException.h"
#include "engine/assets/AssetSystem.h"
#include "engine/render/Sprite.h"
#include "support/EngineFixture.h"
#include "support/ShippedAssets.h"

using namespace Engine;

namespace {

using Testing::ShippedAssets;

// Channels run from 0 to 255 and are held as int for the sums and differences below.
struct Rgba {
    int r, g, b, a;
};

// A pixel of the sprite's own picture (rows from the top), wherever on its texture the picture lies.
Rgba PixelAt(const Sprite& sprite, int x, int y) {
    const Texture& texture = *sprite.GetTexture();
    const Rect r = sprite.TextureRect();
    const int tx = static_cast<int>(r.x) + x;
    // TextureRect counts y from the bottom of the texture while the pixel rows run from the top,
    // so the picture's first row is the height minus YMax. On a texture 4 high with a rect from y
    // 1 to 3 that is row 1. Nothing checks x and y: they must lie inside the picture.
    const int ty = texture.Height() - static_cast<int>(r.YMax()) + y;
    const uint8_t* p = texture.Pixels().data() + (static_cast<size_t>(ty) * texture.Width() + tx) * 4;
    return {p[0], p[1], p[2], p[3]};
}

class SpriteAssetsTest : public Testing::EngineFixture {
protected:
    SpriteAssetsTest() : assets(AssetSystem::Current()) {
        assets.Catalog().SetRoot(ShippedAssets());
        RegisterSpriteAssetType(assets.Catalog());
    }

    // Blocks until the load is done. A file that does not decode makes WaitForCompletion throw
    // instead of returning a null sprite.
    std::shared_ptr<Sprite> Load(const std::string& key) {
        return assets.LoadAssetAsync<Sprite>(key).WaitForCompletion();
    }

    // The sprite keys of the shipped catalogue document.
    static std::vector<std::string> ShippedSpriteKeys() {
        std::ifstream in(ShippedAssets() / "catalog.json");
        // With exceptions off, a missing or malformed catalogue parses to a discarded value, which
        // is no object, so the list comes back empty and the caller's check on its size fails.
        const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
        std::vector<std::string> keys;
        if (document.is_object() && document.contains("entries"))
            for (const auto& entry : document["entries"])
                if (entry.value("type", "") == kSpriteAssetType) keys.push_back(entry.value("key", ""));
        return keys;
    }

    AssetSystem& assets;
};

TEST_F(SpriteAssetsTest, ShippedSpritesLoadAtTheirDrawnSize) {
    struct Case {
        const char* key;
        int width, height;
    };
    const Case cases[] = {
        {"Card/Sword", 256, 256},           {"Icon/Category5", 128, 128},      {"Bg/1", 1080, 880},
        {"Bg/8/Hills", 1080, 400},          {"Bg/4/Ground", 1080, 310},        {"Sprite/Enemy/LichKing", 512, 512},
        {"Sprite/Player/Knight", 256, 256}, {"Sprite/UI/CardFrame", 240, 320}, {"Sprite/EnemyAttack/Arrow", 112, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::shared_ptr<Sprite> sprite = Load(c.key);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->PixelSize(), Vector2(static_cast<float>(c.width), static_cast<float>(c.height)));
        EXPECT_EQ(sprite->Pivot(), Vector2::Half());
        const Rect r = sprite->TextureRect();
        const Texture& texture = *sprite->GetTexture();
        // The rect has to lie within the texture, because PixelAt turns it into an offset without
        // checking.
        EXPECT_GE(r.x, 0.0f);
        EXPECT_GE(r.y, 0.0f);
        EXPECT_LE(r.XMax(), static_cast<float>(texture.Width()));
        EXPECT_LE(r.YMax(), static_cast<float>(texture.Height()));
        ASSERT_EQ(texture.Pixels().size(), static_cast<size_t>(texture.Width()) * texture.Height() * 4);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Every picture the catalogue names decodes to something visible; the backgrounds repeat without a seam and
// their full pictures and skies cover the field.
TEST_F(SpriteAssetsTest, EveryShippedSpriteRenders) {
    const std::vector<std::string> keys = ShippedSpriteKeys();
    // Keeps the loop from passing on an empty or badly shortened list.
    ASSERT_GE(keys.size(), 90u);
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        std::shared_ptr<Sprite> sprite = Load(key);
        ASSERT_TRUE(sprite);
        const int w = static_cast<int>(sprite->PixelSize().x);
        const int h = static_cast<int>(sprite->PixelSize().y);
        ASSERT_GT(w, 0);
        ASSERT_GT(h, 0);
        size_t visible = 0;
        size_t opaque = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int a = PixelAt(*sprite, x, y).a;
                visible += a > 0;
                opaque += a == 255;
            }
        // More than a twentieth of the pixels must show: for 256 x 256 that is over 65536 / 20 =
        // 3276.
        EXPECT_GT(visible, static_cast<size_t>(w) * h / 20) << "nearly empty";

        // The checks from here on are for backgrounds only, whose keys start with "Bg/".
        if (key.rfind("Bg/", 0) != 0) continue;
        double seam = 0;
        for (int y = 0; y < h; ++y) {
            const Rgba left = PixelAt(*sprite, 0, y);
            const Rgba right = PixelAt(*sprite, w - 1, y);
            seam += std::abs(left.r - right.r) + std::abs(left.g - right.g) + std::abs(left.b - right.b) +
                    std::abs(left.a - right.a);
        }
        // The mean difference per channel and row, alpha included. A layer 400 high divides by 4 *
        // 400 = 1600, so its summed difference must stay below 4000.
        EXPECT_LT(seam / (4.0 * h), 2.5) << "the left and right edges do not meet";
        // The search starts after "Bg/": "Bg/1" has no further slash and is a full picture, while
        // "Bg/8/Hills" is a layer that may have holes. A layer ending in "/Sky" has to cover as
        // well.
        const bool covers = key.find('/', 3) == std::string::npos || key.ends_with("/Sky");
        if (covers) {
            EXPECT_EQ(opaque, static_cast<size_t>(w) * h) << "holes in a layer that covers the field";
        }
    }
}

// The frame is white so that the card level colour tints it.
TEST_F(SpriteAssetsTest, TintablePiecesAreWhiteInside) {
    for (const char* key : {"Sprite/UI/CardFrame", "Sprite/UI/Panel", "Sprite/UI/Button", "Sprite/UI/GaugeFill"}) {
        SCOPED_TRACE(key);
        std::shared_ptr<Sprite> sprite = Load(key);
        ASSERT_TRUE(sprite);
        const Rgba centre =
            PixelAt(*sprite, static_cast<int>(sprite->PixelSize().x) / 2, static_cast<int>(sprite->PixelSize().y) / 2);
        EXPECT_EQ(centre.a, 255);
        EXPECT_GE(std::min({centre.r, centre.g, centre.b}), 0xE0);
        // Brightness alone would let a pale colour through, so the channels must also lie close
        // together: 240, 236, 230 differ by 10 and pass, 255, 240, 240 differ by 15 and fail.
        EXPECT_LE(std::max({centre.r, centre.g, centre.b}) - std::min({centre.r, centre.g, centre.b}), 12);
    }
}

TEST_F(SpriteAssetsTest, AFileThatDoesNotDecodeFailsItsLoad) {
    // The process id in the name keeps test processes running side by side out of each other's
    // folder.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("vessin-sprites-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // load.
    std::ofstream(root / "broken.svg") << "no picture here";
    assets.Catalog().SetRoot(root);
    assets.SetCatalogFile("");
    ASSERT_TRUE(assets.Catalog().AddFile("Sprite/Broken", std::string(kSpriteAssetType), "broken.svg"));

    // The handle is kept in a variable because its status and result are read after the wait has
    // thrown.
    AssetHandle<Sprite> handle = assets.LoadAssetAsync<Sprite>("Sprite/Broken");
    EXPECT_THROW(handle.WaitForCompletion(), AssetException);
    EXPECT_EQ(handle.Status(), OperationStatus::Failed);
    EXPECT_EQ(handle.Result(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken.svg"));
    // The error_code form of remove_all reports a failed clean-up here instead of throwing.
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

}  // namespace
