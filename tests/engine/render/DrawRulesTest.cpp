#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/SdlDrawListRenderer.h"
#include "engine/render/Texture.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

using Rgb = std::array<int, 3>;

std::shared_ptr<Texture> Pixels(int w, int h, std::vector<uint8_t> rgba) {
    return Texture::FromPixels(w, h, std::move(rgba));
}

std::shared_ptr<Texture> Solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return Pixels(1, 1, {r, g, b, a});
}

DrawQuad Box(float x0, float y0, float x1, float y1, Color color = Color::White()) {
    DrawQuad q;
    q.corners = {Vector2{x0, y0}, Vector2{x0, y1}, Vector2{x1, y1}, Vector2{x1, y0}};
    q.color = color;
    return q;
}

// Draws lists on a 64 x 64 software surface over black and reads pixels back (origin bottom-left).
class DrawRulesTest : public Testing::EngineFixture {
protected:
    DrawRulesTest() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        drawer = std::make_unique<SdlDrawListRenderer>(renderer);
    }
    ~DrawRulesTest() override {
        drawer.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void Draw(const DrawList& list) {
        drawer->Draw(list, Letterbox::Whole(64, 64), Color::Black());
        SDL_RenderFlush(renderer);
    }
    Rgb At(int x, int y) const {
        const auto* p = static_cast<const uint8_t*>(surface->pixels) + (63 - y) * surface->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    void ExpectAt(int x, int y, Rgb expected, int tolerance = 3) const {
        const Rgb c = At(x, y);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(c[i], expected[i], tolerance) << "at " << x << "," << y << " channel " << i;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlDrawListRenderer> drawer;
};

TEST_F(DrawRulesTest, RunsOfOneTextureAndBlendShareADrawCall) {
    const auto a = Solid(255, 0, 0);
    const auto b = Solid(0, 0, 255);
    struct Case {
        const char* name;
        std::vector<std::pair<std::shared_ptr<Texture>, BlendMode>> quads;
        int clipFrom;  // items from here on are clipped (-1: none)
        float clipWidth;
        int drawCalls;
    };
    const std::vector<Case> cases{
        {"one texture", {{a, BlendMode::Alpha}, {a, BlendMode::Alpha}, {a, BlendMode::Alpha}}, -1, 32, 1},
        {"textures alternate", {{a, BlendMode::Alpha}, {b, BlendMode::Alpha}, {a, BlendMode::Alpha}}, -1, 32, 3},
        {"blend changes", {{a, BlendMode::Alpha}, {a, BlendMode::Additive}, {a, BlendMode::Additive}}, -1, 32, 2},
        // Quads span x 0..8, 10..18 and 20..28; the clip starts at the second (1) or the third (2).
        {"a clip that cuts the batch", {{a, BlendMode::Alpha}, {a, BlendMode::Alpha}, {a, BlendMode::Alpha}}, 1, 6, 2},
        {"a clip that cuts only its quad",
         {{a, BlendMode::Alpha}, {a, BlendMode::Alpha}, {a, BlendMode::Alpha}},
         2,
         24,
         1},
        {"a clip that cuts nothing", {{a, BlendMode::Alpha}, {a, BlendMode::Alpha}, {a, BlendMode::Alpha}}, 2, 32, 1},
    };
    for (const Case& c : cases) {
        DrawList list;
        const int clip = list.AddClip({0, 0, c.clipWidth, 64});
        for (size_t i = 0; i < c.quads.size(); ++i) {
            DrawQuad q = Box(static_cast<float>(i) * 10, 0, static_cast<float>(i) * 10 + 8, 8);
            q.texture = c.quads[i].first.get();
            q.blend = c.quads[i].second;
            list.Add(q, c.clipFrom >= 0 && static_cast<int>(i) >= c.clipFrom ? clip : -1);
        }
        Draw(list);
        EXPECT_EQ(drawer->LastFrameStats().drawCalls, c.drawCalls) << c.name;
    }

    // Quads joined under another clip are drawn as their own clip has them.
    DrawList list;
    const int clip = list.AddClip({0, 0, 24, 64});
    list.Add(Box(0, 0, 8, 8, Color(1, 0, 0)));
    list.Add(Box(10, 0, 30, 8, Color(0, 1, 0)), clip);  // cut at x 24
    list.Add(Box(40, 0, 48, 8, Color(0, 0, 1)));
    Draw(list);
    ExpectAt(4, 4, {255, 0, 0});
    ExpectAt(22, 4, {0, 255, 0});
    ExpectAt(26, 4, {0, 0, 0});
    ExpectAt(44, 4, {0, 0, 255});
}

// The pixels of the surface, for comparing frames.
std::vector<uint8_t> Frame(const SDL_Surface* surface) {
    const auto* p = static_cast<const uint8_t*>(surface->pixels);
    return {p, p + static_cast<size_t>(surface->pitch) * static_cast<size_t>(surface->h)};
}

// A sprite page: four pictures of 2 x 2 texels, red, green, blue and white, in a row.
std::shared_ptr<Texture> Page(bool shared, uint8_t shade = 255) {
    std::vector<uint8_t> rgba;
    const std::array<std::array<uint8_t, 4>, 4> colours{
        {{shade, 0, 0, 255}, {0, shade, 0, 255}, {0, 0, shade, 255}, {shade, shade, shade, 255}}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 8; ++x) rgba.insert(rgba.end(), colours[x / 2].begin(), colours[x / 2].end());
    auto page = Texture::FromPixels(8, 2, std::move(rgba));
    page->SetShared(shared);
    return page;
}

// Picture `i` of a Page drawn at `x0`.
DrawQuad PagePicture(const std::shared_ptr<Texture>& page, int i, float x0) {
    DrawQuad q = Box(x0, 0, x0 + 12, 12);
    q.texture = page.get();
    const float u0 = (static_cast<float>(i) * 2 + 0.5f) / 8;
    const float u1 = (static_cast<float>(i) * 2 + 1.5f) / 8;
    q.uvs = {Vector2{u0, 0.25f}, Vector2{u0, 0.75f}, Vector2{u1, 0.75f}, Vector2{u1, 0.25f}};
    return q;
}

TEST_F(DrawRulesTest, SpritesOfASharedPageAndTextDrawInOneCall) {
    DrawText t;
    t.font = Font::Default().get();
    t.pixelSize = 12;
    t.corners = {Vector2{0, 40}, Vector2{0, 54}, Vector2{30, 54}, Vector2{30, 40}};
    t.outlineColor = Color(0, 0, 1);
    t.outlineWidth = 1;
    auto frame = [&](const std::shared_ptr<Texture>& page) {
        DrawList list;
        for (int i = 0; i < 4; ++i) {
            list.Add(PagePicture(page, i, static_cast<float>(i) * 16));
            DrawText label = t;
            for (Vector2& c : label.corners) c.x += static_cast<float>(i) * 8;
            list.Add(label, std::to_string(i));
        }
        Draw(list);
        return Frame(surface);
    };
    const std::vector<uint8_t> apart = frame(Page(false));
    EXPECT_EQ(drawer->LastFrameStats().drawCalls, 8);
    auto shared = Page(true);
    const std::vector<uint8_t> together = frame(shared);
    EXPECT_EQ(drawer->LastFrameStats().drawCalls, 1);
    EXPECT_TRUE(apart == together) << "the page in the glyphs' texture draws differently";
    ExpectAt(6, 6, {255, 0, 0});
    ExpectAt(54, 6, {255, 255, 255});

    // While that page is held, another has a texture of its own; once it is let go, the next takes its room.
    frame(Page(true, 128));
    EXPECT_EQ(drawer->LastFrameStats().drawCalls, 8);
    ExpectAt(22, 6, {0, 128, 0});
    shared.reset();
    for (int i = 0; i < 60; ++i) Draw(DrawList{});
    const auto third = Page(true, 200);
    const std::vector<uint8_t> hosted = frame(third);
    EXPECT_EQ(drawer->LastFrameStats().drawCalls, 1);
    ExpectAt(6, 6, {200, 0, 0});
    ExpectAt(38, 6, {0, 0, 200});
    EXPECT_TRUE(hosted == frame(Page(false, 200))) << "text or the page drawn wrong after the page changed";
}

TEST_F(DrawRulesTest, PlainColoursFromThePageBatchWithSpritesAndText) {
    const auto page = Page(true);
    DrawText label;
    label.font = Font::Default().get();
    label.pixelSize = 12;
    label.corners = {Vector2{0, 40}, Vector2{0, 54}, Vector2{30, 54}, Vector2{30, 40}};
    auto frame = [&] {
        DrawList list;
        list.Add(PagePicture(page, 0, 0));
        list.Add(Box(16, 0, 28, 12, Color(0, 1, 0)));
        list.Add(label, "Lv");
        list.Add(Box(32, 0, 44, 12, Color(0, 0, 1, 0.5f)));
        list.Add(PagePicture(page, 3, 48));
        Draw(list);
        return Frame(surface);
    };
    const std::vector<uint8_t> filled = frame();
    EXPECT_EQ(drawer->LastFrameStats().drawCalls, 5);
    drawer->SetPlainColourFromPage(true);
    const std::vector<uint8_t> copied = frame();
    EXPECT_EQ(drawer->LastFrameStats().drawCalls, 1);
    ExpectAt(22, 6, {0, 255, 0});
    ExpectAt(38, 6, {0, 0, 128});
    ExpectAt(6, 6, {255, 0, 0});
    ExpectAt(54, 6, {255, 255, 255});
    // The glyphs stay clear of the white texels: the label reads the same.
    for (int y = 40; y < 56; ++y)
        for (int x = 0; x < 32; ++x) {
            const auto* a = &filled[static_cast<size_t>((63 - y) * surface->pitch + x * 4)];
            const auto* b = &copied[static_cast<size_t>((63 - y) * surface->pitch + x * 4)];
            ASSERT_TRUE(std::equal(a, a + 3, b)) << "text differs at " << x << "," << y;
        }
}

TEST_F(DrawRulesTest, TurnedAwayQuadsAreCulledAndAdditiveAdds) {
    DrawList list;
    list.Add(Box(0, 0, 32, 32, Color(0.5f, 0, 0)));
    DrawQuad back = Box(0, 0, 32, 32, Color(0, 1, 0));
    back.backFacing = true;
    list.Add(back);
    DrawQuad glow = Box(32, 0, 64, 32, Color(0, 0, 1, 0.5f));
    list.Add(Box(32, 0, 64, 32, Color(0.5f, 0, 0)));
    glow.blend = BlendMode::Additive;
    list.Add(glow);
    Draw(list);
    ExpectAt(16, 16, {128, 0, 0});
    ExpectAt(48, 16, {128, 0, 128});
    EXPECT_EQ(drawer->LastFrameStats().culled, 1);
}

TEST_F(DrawRulesTest, MaterialFadeAndFlashAreDrawn) {
    Material faded;
    faded.SetFloat(Material::kFade, 0.5f);
    Material flashed;
    flashed.SetColor(Material::kFlashColor, Color(0, 1, 0));
    flashed.SetFloat(Material::kFlashAmount, 1.0f);
    // The flash covers only the sprite's opaque texels: the left one.
    const auto halfSeen = Pixels(2, 1, {255, 0, 0, 255, 255, 0, 0, 0});
    DrawList list;
    const auto red = Solid(255, 0, 0);
    DrawQuad a = Box(0, 0, 32, 32);
    a.texture = red.get();
    a.material = &faded;
    list.Add(a);
    DrawQuad b = Box(32, 0, 64, 32);
    b.texture = halfSeen.get();
    b.material = &flashed;
    list.Add(b);
    Draw(list);
    ExpectAt(16, 16, {128, 0, 0});
    ExpectAt(36, 16, {255, 255, 0});
    ExpectAt(60, 16, {0, 0, 0});
}

TEST_F(DrawRulesTest, WhatAnOpaqueFillOfTheWholeAreaHidesIsPassedOver) {
    // Each case: what the full-area quad is, whether it hides what lies below, and the colour at the small box's
    // place (drawn before it, at 4..12).
    struct Case {
        const char* name;
        DrawQuad cover;
        bool inMask;
        bool hides;
        Rgb under;
    };
    DrawQuad translucent = Box(0, 0, 64, 64, Color(0, 0, 1, 0.5f));
    DrawQuad textured = Box(0, 0, 64, 64);
    const auto blue = Solid(0, 0, 255);
    textured.texture = blue.get();
    DrawQuad partial = Box(0, 0, 64, 60, Color(0, 0, 1));
    DrawQuad turned = Box(0, 0, 64, 64, Color(0, 0, 1));
    turned.corners = {Vector2{0, 0}, Vector2{8, 64}, Vector2{64, 64}, Vector2{56, 0}};
    const std::vector<Case> cases{
        {"opaque plain colour", Box(-2, -2, 70, 70, Color(0, 0, 1)), false, true, {0, 0, 255}},
        {"translucent", translucent, false, false, {128, 0, 128}},
        {"a picture", textured, false, false, {0, 0, 255}},
        {"short of an edge", partial, false, false, {0, 0, 255}},
        {"not upright", turned, false, false, {0, 0, 255}},
        {"inside a mask", Box(0, 0, 64, 64, Color(0, 0, 1)), true, false, {0, 0, 255}},
    };
    for (const Case& c : cases) {
        DrawList list;
        list.Add(Box(4, 4, 12, 12, Color(1, 0, 0)));
        if (c.inMask) list.BeginMask(Box(0, 0, 64, 64));
        list.Add(c.cover);
        if (c.inMask) list.EndMask();
        list.Add(Box(40, 40, 48, 48, Color(0, 1, 0)));  // after it: drawn
        Draw(list);
        EXPECT_EQ(drawer->LastFrameStats().hidden, c.hides ? 2 : 0) << c.name;
        ExpectAt(8, 8, c.under);
        ExpectAt(44, 44, {0, 255, 0});
    }
    // The area's fill under the bars of a letterbox is the covering colour, and the bars stay as they were.
    DrawList list;
    list.Add(Box(0, 0, 32, 64, Color(0, 0, 1)));
    drawer->Draw(list, Letterbox::Fit(64, 64, 32, 64), Color::Black(), Color(1, 1, 1));
    SDL_RenderFlush(renderer);
    EXPECT_EQ(drawer->LastFrameStats().hidden, 1);
    ExpectAt(32, 32, {0, 0, 255});
    ExpectAt(2, 32, {255, 255, 255});
}

TEST_F(DrawRulesTest, OpaquePicturesCoverAndFadedOrSeeThroughOnesBlend) {
    // Over a red ground: an opaque picture, the same faded by half, and one with a clear texel on its right.
    const auto opaque = Pixels(2, 1, {0, 0, 255, 255, 0, 0, 255, 255});
    const auto seeThrough = Pixels(2, 1, {0, 0, 255, 255, 0, 0, 255, 0});
    DrawList list;
    list.Add(Box(0, 0, 64, 64, Color(1, 0, 0)));
    DrawQuad a = Box(0, 0, 20, 20);
    a.texture = opaque.get();
    list.Add(a);
    DrawQuad b = Box(22, 0, 42, 20, Color(1, 1, 1, 0.5f));
    b.texture = opaque.get();
    list.Add(b);
    DrawQuad c = Box(44, 0, 64, 20);
    c.texture = seeThrough.get();
    list.Add(c);
    // Alpha that rounds to nothing draws nothing.
    list.Add(Box(0, 40, 64, 64, Color(0, 1, 0, 0.001f)));
    Draw(list);
    ExpectAt(10, 10, {0, 0, 255});
    ExpectAt(32, 10, {128, 0, 128});
    ExpectAt(46, 10, {0, 0, 255});
    ExpectAt(62, 10, {255, 0, 0});
    ExpectAt(32, 52, {255, 0, 0});
    EXPECT_EQ(drawer->LastFrameStats().quads, 3);
    // The area's pixels once for the ground (its fill), then three pictures of 400 pixels each.
    EXPECT_DOUBLE_EQ(drawer->LastFrameStats().filledPixels, 3 * 400.0);
}

TEST_F(DrawRulesTest, UnknownMaterialValuesAreLoggedOnce) {
    Material m;
    m.SetName("Boss");
    m.SetFloat("_Dissolve", 0.3f);
    m.SetFloat("_Dissolve", 0.4f);
    m.SetColor("_Glow", Color::White());
    m.SetFloat(Material::kFade, 0.2f);
    m.SetColor(Material::kColor, Color(1, 0, 0));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'_Dissolve' is not a value drawing understands"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Dissolve"), 0.4f);
    EXPECT_EQ(m.GetColor(), Color(1, 0, 0));
    EXPECT_FLOAT_EQ(m.FadeAlpha(), 0.8f);
    EXPECT_EQ(m.Flash().a, 0.0f);  // no amount: no flash
}

TEST_F(DrawRulesTest, AMaskKeepsItsContentWhereTheShapeIsOpaque) {
    // The shape: left half opaque, right half clear.
    DrawQuad shape = Box(8, 8, 56, 56);
    DrawList list;
    // The list keeps what it is given to keep: this picture has no other owner.
    const auto halfClear = Pixels(2, 1, {255, 255, 255, 255, 255, 255, 255, 0});
    shape.texture = halfClear.get();
    list.Keep(halfClear);
    list.Add(Box(0, 0, 64, 64, Color(0, 0, 1)));
    list.BeginMask(shape);
    list.Add(Box(0, 0, 64, 64, Color(1, 0, 0)));
    list.BeginMask(Box(0, 0, 64, 20));  // nested: only the bottom rows
    list.Add(Box(0, 0, 64, 64, Color(0, 1, 0)));
    list.EndMask();
    list.EndMask();
    list.Add(Box(60, 60, 64, 64, Color(1, 1, 1)));  // after the mask: drawn normally
    Draw(list);
    ExpectAt(16, 40, {255, 0, 0});
    ExpectAt(16, 12, {0, 255, 0});
    ExpectAt(48, 40, {0, 0, 255});  // the shape is clear there
    ExpectAt(4, 40, {0, 0, 255});   // outside the shape's rect
    ExpectAt(62, 62, {255, 255, 255});
    EXPECT_EQ(drawer->LastFrameStats().masks, 2);

    // A lone end, and a mask never ended, leave the frame drawable.
    DrawList broken;
    broken.EndMask();
    broken.BeginMask(shape);
    broken.Add(Box(0, 0, 64, 64, Color(1, 0, 0)));
    Draw(broken);
    ExpectAt(16, 40, {255, 0, 0});
    ExpectAt(48, 40, {0, 0, 0});
}

TEST_F(DrawRulesTest, TextComesFromTheAtlasWithItsOutline) {
    DrawText t;
    t.font = Font::Default().get();
    t.pixelSize = 40;
    t.corners = {Vector2{4, 8}, Vector2{4, 56}, Vector2{40, 56}, Vector2{40, 8}};
    t.color = Color(1, 1, 0);
    t.outlineColor = Color(0, 0, 1);
    t.outlineWidth = 3;
    DrawList list;
    list.Add(t, "\u2588");
    Draw(list);
    // Inside the block the fill, just beside it the outline.
    int fill = 0, outline = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const Rgb c = At(x, y);
            if (c[0] > 200 && c[1] > 200 && c[2] < 60) ++fill;
            if (c[0] < 60 && c[1] < 60 && c[2] > 200) ++outline;
        }
    EXPECT_GT(fill, 200);
    EXPECT_GT(outline, 40);

    // A shadow lies under the text, moved by its offset.
    DrawText shadowed = t;
    shadowed.outlineColor = Color::Clear();
    shadowed.shadowColor = Color(1, 0, 0);
    shadowed.shadowOffset = {12, -6};
    list.Clear();
    list.Add(shadowed, "\u2588");
    Draw(list);
    int red = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const Rgb c = At(x, y);
            if (c[0] > 200 && c[1] < 60) {
                ++red;
                EXPECT_GE(x, 10) << "shadow left of its offset";
            }
        }
    EXPECT_GT(red, 40);

    // Numbers made of known digits rasterise nothing new.
    list.Clear();
    list.Add(t, "1234567890");
    Draw(list);
    const uint64_t known = drawer->RasterisedGlyphs();
    for (const char* s : {"42", "9001", "31415", "-7"}) {
        list.Clear();
        list.Add(t, s);
        Draw(list);
    }
    EXPECT_EQ(drawer->RasterisedGlyphs(), known + 2);  // only the minus sign, and its outline
    EXPECT_EQ(drawer->GlyphAtlasCount(), 2u);          // the glyphs and their outlines
}

TEST(FontFacesTest, FacesStayBoundedWhateverTheSizes) {
    const auto font = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    for (int px = 1; px <= 300; ++px) ASSERT_NE(font->FaceFor(static_cast<float>(px), false), nullptr);
    EXPECT_LE(font->OpenFaceCount(), Font::kMaxFacesPerStyle);
    EXPECT_GT(font->MeasureWidth("abc", 20, false), 0.0f);  // measuring still works after closing faces
}

}  // namespace
