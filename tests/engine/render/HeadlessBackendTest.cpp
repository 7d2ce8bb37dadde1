#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>

#include "engine/core/Screen.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/TempFolder.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Engine;

namespace {

using Rgb = std::array<int, 3>;

bool Near(Rgb a, Rgb b, int tolerance) {
    for (size_t i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > tolerance) return false;
    return true;
}

// A frame rendered through the engine's own path (draw list consumer at FramePhase::Render), written to a PNG
// and read back.
class HeadlessBackendTest : public Testing::UiFixture {
protected:
    HeadlessBackendTest() {
        Screen::SetResolution(270, 480);  // a quarter of the reference: 4 canvas units per pixel
        canvas = MakeCanvas();
        runtime->GetService<UiSystem>().SetDrawListConsumer(
            [this](const DrawList& list) { backend.Render(list, Screen::Width(), Screen::Height()); });
        backend.SetKeepLastFrame(true);
    }

    void Shoot() {
        Frames(1);
        const std::string path = (folder.Path() / "frame.png").string();
        ASSERT_TRUE(backend.SaveScreenshot(path));
        picture = Texture::Load(path);
        ASSERT_NE(picture, nullptr);
        ASSERT_EQ(picture->Width(), 270);
        ASSERT_EQ(picture->Height(), 480);
    }
    // The pixel at game coordinates (origin bottom-left).
    void ExpectAt(int x, int y, Rgb expected, int tolerance = 3) const {
        const Rgb c = At(x, y);
        EXPECT_TRUE(Near(c, expected, tolerance))
            << "at " << x << "," << y << ": " << c[0] << "," << c[1] << "," << c[2];
    }
    Rgb At(int x, int y) const {
        const size_t row = static_cast<size_t>(picture->Height() - 1 - y);
        const size_t i = (row * static_cast<size_t>(picture->Width()) + static_cast<size_t>(x)) * 4;
        const auto& p = picture->Pixels();
        return {p[i], p[i + 1], p[i + 2]};
    }

    static std::shared_ptr<Sprite> SpriteOf(int w, int h, std::vector<uint8_t> rgba, bool repeat = false) {
        auto texture = Texture::FromPixels(w, h, std::move(rgba));
        if (repeat) texture->SetWrap(TextureWrap::Repeat);
        return Sprite::Create(texture);
    }

    Testing::TempFolder folder;
    HeadlessBackend backend;
    Canvas* canvas = nullptr;
    std::shared_ptr<Texture> picture;
};

constexpr Rgb kNight{0x1B, 0x22, 0x40};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kYellow{255, 255, 0};

TEST_F(HeadlessBackendTest, RectanglesImagesTextAndClipsLandOnTheirPixels) {
    // Positions are canvas units from the centre; pixels are a quarter of them from (135, 240).
    MakeBox("Red", canvas, {-270, 600}, {400, 400})->SetColor(Color::Red());            // x 17..117, y 340..440
    MakeBox("Green", canvas, {-170, 600}, {200, 400})->SetColor(Color(0, 1, 0, 0.5f));  // x 67..117 over it
    // Four texels, top row first: white, blue / green, yellow.
    auto quads = SpriteOf(2, 2, {255, 255, 255, 255, 0, 0, 255, 255, 0, 255, 0, 255, 255, 255, 0, 255});
    MakeBox("Picture", canvas, {270, 600}, {400, 400})->SetSprite(quads);   // x 152..252, y 340..440
    Image* mirrored = MakeBox("Mirrored", canvas, {270, 100}, {400, 400});  // x 152..252, y 215..315
    mirrored->SetSprite(quads);
    mirrored->GetTransform()->SetLocalScale({-1, 1, 1});

    RectTransform* label = MakeRect("Label", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-270, 100}, {400, 200});
    auto* text = label->GetGameObject()->AddComponent<Text>();
    text->SetText("\u2588\u2588");  // full blocks: solid ink
    text->SetFontSize(80);
    text->SetColor(Color::FromHex(0xF5C542));
    text->SetAlignment(TextAnchor::MiddleCenter);

    RectTransform* window = MakeRect("Window", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -500}, {400, 200});
    window->GetGameObject()->AddComponent<RectMask2D>();                              // x 85..185, y 90..140
    MakeBox("Wide", window, {0, 0}, {800, 100})->SetColor(Color::FromHex(0x3ED6C5));  // x 35..235, y 102..127

    // Two texels, red and blue, repeating, scrolled by half: blue shows left, red right.
    Image* scrolled = MakeBox("Scrolled", canvas, {0, -800}, {400, 200});  // x 85..185, y 27..52
    scrolled->SetSprite(SpriteOf(2, 1, {255, 0, 0, 255, 0, 0, 255, 255}, true));
    scrolled->SetMaterial(std::make_shared<Material>(*scrolled->GetMaterial()));
    scrolled->GetMaterial()->SetMainTextureOffset({0.5f, 0});

    Shoot();
    ExpectAt(5, 470, kNight);
    ExpectAt(40, 390, kRed);
    ExpectAt(100, 390, {128, 128, 0}, 4);  // half green over red
    // Texture samples sit at texel centres, give or take half a pixel of filtering.
    ExpectAt(177, 415, kWhite, 6);
    ExpectAt(227, 415, kBlue, 6);
    ExpectAt(177, 365, kGreen, 6);
    ExpectAt(227, 365, kYellow, 6);
    ExpectAt(177, 290, kBlue, 6);  // mirrored left to right
    ExpectAt(227, 290, kWhite, 6);
    ExpectAt(227, 240, kGreen, 6);
    ExpectAt(135, 115, {0x3E, 0xD6, 0xC5});
    ExpectAt(60, 115, kNight);  // the child beyond its mask
    ExpectAt(210, 115, kNight);
    ExpectAt(110, 40, kBlue);
    ExpectAt(160, 40, kRed);

    // The text's box spans x 17..117, y 240..290: ink there in the text's colour, none around it.
    int ink = 0;
    for (int y = 240; y < 290; ++y)
        for (int x = 17; x < 117; ++x) {
            if (Near(At(x, y), {0xF5, 0xC5, 0x42}, 3)) ++ink;
        }
    EXPECT_GT(ink, 200);
    ExpectAt(20, 245, kNight);
    ExpectAt(67, 300, kNight);
}

TEST_F(HeadlessBackendTest, DrawsNothingUnlessAFrameIsKept) {
    backend.SetKeepLastFrame(false);
    MakeBox("Red", canvas, {0, 0}, {400, 400})->SetColor(Color::Red());
    Frames(2);
    EXPECT_FALSE(backend.SaveScreenshot((folder.Path() / "none.png").string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no frame"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "none.png"));
}

TEST_F(HeadlessBackendTest, AnUnwritablePathIsAFailure) {
    Frames(1);
    EXPECT_FALSE(backend.SaveScreenshot((folder.Path() / "missing" / "frame.png").string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot write"));
}

}  // namespace
