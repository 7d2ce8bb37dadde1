#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Engine;

namespace {

class DrawListBuildTest : public Testing::UiFixture {
protected:
    DrawListBuildTest() {
        Screen::SetResolution(540, 960);  // half the reference: canvas units are half pixels
        canvas = MakeCanvas();
    }

    Canvas* canvas = nullptr;
};

void ExpectPoint(Vector2 a, Vector2 b) {
    EXPECT_NEAR(a.x, b.x, 0.01f);
    EXPECT_NEAR(a.y, b.y, 0.01f);
}

TEST_F(DrawListBuildTest, ListsGraphicsInHierarchyOrderWithGroupAlphaAndClips) {
    Image* back = MakeBox("Back", canvas, {0, 0}, {1080, 1920});
    back->SetColor(Color::FromHex(0x1B2240));
    RectTransform* panel = MakeRect("Panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 400});
    panel->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    panel->GetGameObject()->AddComponent<RectMask2D>();
    Image* inside = MakeBox("Inside", panel, {0, 0}, {800, 100});
    inside->SetColor({1, 1, 1, 0.8f});
    MakeBox("Hidden", canvas, {0, 0}, {10, 10})->GetGameObject()->SetActive(false);
    Image* last = MakeBox("Last", canvas, {100, 0}, {10, 10});
    last->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);  // fully transparent: not listed

    const DrawList list = Build();
    ASSERT_EQ(list.Size(), 2u);
    const DrawQuad& q0 = Quad(list, 0);
    ExpectPoint(q0.corners[0], {0, 0});
    ExpectPoint(q0.corners[2], {540, 960});
    EXPECT_EQ(q0.texture, nullptr);
    EXPECT_EQ(list.Items()[0].clip, -1);

    const DrawQuad& q1 = Quad(list, 1);
    EXPECT_NEAR(q1.color.a, 0.4f, 1e-5f);
    ASSERT_EQ(list.Items()[1].clip, 0);
    const Rect clip = list.Clips()[0];
    EXPECT_NEAR(clip.x, 170, 0.01f);
    EXPECT_NEAR(clip.width, 200, 0.01f);
    ExpectPoint(q1.corners[0], {70, 455});  // the quad itself stays whole; the clip cuts it
    EXPECT_FALSE(q1.backFacing);
}

TEST_F(DrawListBuildTest, FilledImagesAndMaterialOffsetsShapeTheQuad) {
    auto texture = Texture::FromPixels(4, 2, std::vector<uint8_t>(32, 255));
    texture->SetWrap(TextureWrap::Repeat);
    auto sprite = Sprite::Create(texture);
    Image* gauge = MakeBox("Gauge", canvas, {0, 0}, {400, 40});
    gauge->SetSprite(sprite);
    gauge->SetType(Image::Type::Filled);
    gauge->SetFillAmount(0.25f);
    gauge->SetFillOrigin(Image::Right);
    Image* bg = MakeBox("Bg", canvas, {0, 300}, {200, 100});
    bg->SetSprite(sprite);
    bg->SetMaterial(std::make_shared<Material>(*bg->GetMaterial()));
    bg->GetMaterial()->SetMainTextureOffset({0.5f, 0});
    Image* shared = MakeBox("Shared", canvas, {0, -300}, {10, 10});

    const DrawList list = Build();
    ASSERT_EQ(list.Size(), 3u);
    const DrawQuad& g = Quad(list, 0);
    EXPECT_EQ(g.texture, texture.get());
    // Right-filled quarter: the right 100 units (50 px) and the right quarter of the texture.
    ExpectPoint(g.corners[0], {270 + 50, 470});
    ExpectPoint(g.corners[2], {270 + 100, 490});
    ExpectPoint(g.uvs[0], {0.75f, 0});
    ExpectPoint(g.uvs[2], {1, 1});
    EXPECT_EQ(g.material, nullptr);

    const DrawQuad& b = Quad(list, 1);
    ExpectPoint(b.uvs[0], {0.5f, 0});
    ExpectPoint(b.uvs[2], {1.5f, 1});
    EXPECT_EQ(b.material, bg->GetMaterial().get());
    // The copy is the image's own; other images keep the default.
    EXPECT_EQ(shared->GetMaterial()->MainTextureOffset(), Vector2{});
    ExpectPoint(Quad(list, 2).uvs[0], {0, 0});

    gauge->SetFillAmount(0);
    EXPECT_EQ(Build().Size(), 2u);
}

TEST_F(DrawListBuildTest, AListKeepsWhatItDrawsWithUntilItIsClearedAndEachPictureOnce) {
    std::weak_ptr<Texture> seen;
    DrawList list;
    {
        auto texture = Texture::FromPixels(2, 2, std::vector<uint8_t>(16, 255));
        seen = texture;
        std::vector<Image*> tiles;
        for (int i = 0; i < 20; ++i) tiles.push_back(MakeBox("Tile", canvas, {i * 20.0f, 0}, {10, 10}));
        for (Image* tile : tiles) tile->SetSprite(Sprite::Create(texture));
        list = Build();
        for (Image* tile : tiles) tile->SetSprite(nullptr);
        // The images and their sprites let go: besides this owner only the list holds the picture, and once.
        EXPECT_EQ(texture.use_count(), 2);
    }
    ASSERT_EQ(list.Size(), 20u);
    ASSERT_FALSE(seen.expired());
    EXPECT_EQ(Quad(list, 19).texture, seen.lock().get());
    list.Clear();
    EXPECT_TRUE(seen.expired());
}

// A bar with rounded ends: the cut ends with the sprite's border of that side, stretched as the whole sprite is.
TEST_F(DrawListBuildTest, AFillThatKeepsItsBorderEndsTheCutWithTheSpritesEnd) {
    auto texture = Texture::FromPixels(8, 2, std::vector<uint8_t>(64, 255));
    auto sprite = Sprite::Create(texture);
    sprite->SetBorder({.left = 2, .bottom = 0, .right = 2, .top = 0});  // a quarter of the width each
    Image* bar = MakeBox("Bar", canvas, {0, 0}, {400, 40});             // 170 .. 370 on the screen
    bar->SetSprite(sprite);
    bar->SetType(Image::Type::Filled);
    bar->SetFillKeepsBorder(true);

    struct Piece {
        float x0, x1, u0, u1;
    };
    struct Case {
        int origin;
        float amount;
        std::vector<Piece> pieces;
    } cases[] = {
        // Half from the left: the left part of the sprite, then its right end moved to the cut.
        {Image::Left, 0.5f, {{170, 220, 0, 0.25f}, {220, 270, 0.75f, 1}}},
        // A quarter from the right, shorter than both ends: half of each end, the left one at the cut.
        {Image::Right, 0.25f, {{320, 345, 0, 0.125f}, {345, 370, 0.875f, 1}}},
        {Image::Left, 1.0f, {{170, 370, 0, 1}}},
        {Image::Left, 0.0f, {}},
    };
    for (const Case& c : cases) {
        bar->SetFillOrigin(c.origin);
        bar->SetFillAmount(c.amount);
        const DrawList list = Build();
        ASSERT_EQ(list.Size(), c.pieces.size()) << c.amount;
        for (size_t i = 0; i < c.pieces.size(); ++i) {
            const DrawQuad& q = Quad(list, i);
            const Piece& p = c.pieces[i];
            ExpectPoint(q.corners[0], {p.x0, 470});
            ExpectPoint(q.corners[2], {p.x1, 490});
            ExpectPoint(q.uvs[0], {p.u0, 0});
            ExpectPoint(q.uvs[2], {p.u1, 1});
            EXPECT_EQ(q.texture, texture.get());
        }
    }
}

TEST_F(DrawListBuildTest, TextRunsAndTurnedCardsCarryTheirScreenPlacement) {
    RectTransform* card = MakeRect("Card", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 400});
    card->GetGameObject()->AddComponent<Image>();
    auto* label = MakeRect("Label", card, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})->GetGameObject()->AddComponent<Text>();
    label->SetFontSize(48);
    label->SetText("12 <color=#FF0000>+5</color>");

    DrawList list = Build();
    ASSERT_EQ(list.Size(), 3u);
    const DrawText& t0 = std::get<DrawText>(list.Items()[1].content);
    const DrawText& t1 = std::get<DrawText>(list.Items()[2].content);
    EXPECT_EQ(list.TextOf(t0), "12 ");
    EXPECT_EQ(list.TextOf(t1), "+5");
    EXPECT_NEAR(t0.pixelSize, 24, 1e-3f);  // 48 canvas units on a half-size screen
    EXPECT_EQ(t1.color, Color(1, 0, 0, 1));
    EXPECT_FALSE(t0.backFacing);

    card->SetLocalEulerAngles({0, 180, 0});  // turned over: seen from behind
    list = Build();
    EXPECT_TRUE(Quad(list, 0).backFacing);

    // A hidden mask graphic still clips.
    card->SetLocalEulerAngles({0, 0, 0});
    card->GetGameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    list = Build();
    ASSERT_EQ(list.Size(), 2u);
    EXPECT_EQ(list.Items()[0].clip, 0);
}

// What an object draws is kept between frames: it must follow components added, disabled and destroyed, and an
// object of several graphics draws them all in component order.
// A fade by one canvas group on an object, by two, switched off, ignoring its parents or gone: each time the
// quads carry what the groups above them give.
TEST_F(DrawListBuildTest, OneGroupOnAnObjectFadesAsAListOfThemWould) {
    RectTransform* outer = MakeRect("Outer", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100});
    CanvasGroup* outerGroup = outer->GetGameObject()->AddComponent<CanvasGroup>();
    outerGroup->SetAlpha(0.5f);
    Image* box = MakeBox("Box", outer, {0, 0}, {10, 10});
    CanvasGroup* own = box->GetGameObject()->AddComponent<CanvasGroup>();
    own->SetAlpha(0.8f);
    auto alpha = [&] {
        const DrawList list = Build();
        return list.Size() == 1 ? Quad(list, 0).color.a : -1.0f;
    };
    EXPECT_NEAR(alpha(), 0.4f, 1e-5f);
    own->SetIgnoreParentGroups(true);
    EXPECT_NEAR(alpha(), 0.8f, 1e-5f);
    own->SetIgnoreParentGroups(false);
    own->SetEnabled(false);
    EXPECT_NEAR(alpha(), 0.5f, 1e-5f);
    own->SetEnabled(true);
    CanvasGroup* second = box->GetGameObject()->AddComponent<CanvasGroup>();
    second->SetAlpha(0.5f);
    EXPECT_NEAR(alpha(), 0.2f, 1e-5f);
    Object::Destroy(second);
    Frames(1);
    EXPECT_NEAR(alpha(), 0.4f, 1e-5f);
    Object::Destroy(outerGroup);
    EXPECT_NEAR(alpha(), 0.8f, 1e-5f) << "a group going stops fading at once";
    outer->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);
    EXPECT_EQ(alpha(), -1.0f) << "faded out, nothing is listed";
}

// The walk reads whether an object is active from its transform: switched off, under a parent switched off,
// moved under an inactive parent and back, given a rect transform, each object is listed exactly while it is
// active in the hierarchy.
TEST_F(DrawListBuildTest, AnObjectIsListedExactlyWhileActiveInTheHierarchy) {
    RectTransform* on = MakeRect("On", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100});
    RectTransform* off = MakeRect("Off", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100});
    off->GetGameObject()->SetActive(false);
    Image* box = MakeBox("Box", on, {0, 0}, {10, 10});
    GameObject* plain = GameObject::Create("Plain", on);
    Image* inner = MakeBox("Inner", plain->GetTransform(), {0, 0}, {10, 10});
    auto listed = [&] {
        for (GameObject* go :
             {on->GetGameObject(), off->GetGameObject(), box->GetGameObject(), plain, inner->GetGameObject()})
            EXPECT_EQ(go->GetTransform()->ObjectActiveInHierarchy(), go->ActiveInHierarchy()) << go->Name();
        return Build().Size();
    };
    EXPECT_EQ(listed(), 2u);
    box->GetGameObject()->SetActive(false);
    EXPECT_EQ(listed(), 1u);
    on->GetGameObject()->SetActive(false);
    box->GetGameObject()->SetActive(true);
    EXPECT_EQ(listed(), 0u);
    on->GetGameObject()->SetActive(true);
    plain->GetTransform()->SetParent(off, false);
    EXPECT_EQ(listed(), 1u);
    plain->AddComponent<RectTransform>();  // the transform is replaced under an inactive parent
    plain->GetTransform()->SetParent(on, false);
    EXPECT_EQ(listed(), 2u);
    Object::Destroy(box->GetGameObject());
    Frames(1);
    EXPECT_EQ(listed(), 1u);
}

TEST_F(DrawListBuildTest, TheListFollowsTheComponentsOfEachObject) {
    RectTransform* plain = MakeRect("Plain", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {10, 10});
    Image* first = MakeBox("Several", canvas, {0, 0}, {10, 10});
    GameObject* several = first->GetGameObject();
    first->SetColor(Color::FromHex(0x100000));
    EXPECT_EQ(Build().Size(), 1u);

    Image* added = plain->GetGameObject()->AddComponent<Image>();
    added->SetColor(Color::FromHex(0x000010));
    std::vector<Image*> images{first};
    for (uint32_t hex : {0x200000u, 0x300000u, 0x400000u}) {
        images.push_back(several->AddComponent<Image>());
        images.back()->SetColor(Color::FromHex(hex));
    }
    auto colors = [&] {
        const DrawList list = Build();
        std::vector<float> out;
        for (size_t i = 0; i < list.Size(); ++i) out.push_back(Quad(list, i).color.r * 255.0f + Quad(list, i).color.b);
        return out;
    };
    auto near = [](const std::vector<float>& got, const std::vector<float>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.1f) << i;
    };
    const float blue = 16.0f / 255.0f;
    near(colors(), {blue, 16, 32, 48, 64});

    images[1]->SetEnabled(false);
    near(colors(), {blue, 16, 48, 64});
    Object::Destroy(images[3]);
    Object::Destroy(added);
    Frames(1);
    near(colors(), {16, 48});
    images[1]->SetEnabled(true);
    near(colors(), {16, 32, 48});
}

// A gone object's record, lists and all, serves the next object made (often at the gone one's address): what
// that one draws must be its own, in hierarchy order.
TEST_F(DrawListBuildTest, ObjectsMadeAfterOthersWentDrawTheirOwn) {
    std::vector<std::vector<Image*>> live;
    uint32_t shade = 1;
    auto make = [&](int graphics) {
        Image* first = MakeBox("Box", canvas, {0, 0}, {10, 10});
        live.push_back({first});
        for (int i = 1; i < graphics; ++i) live.back().push_back(first->GetGameObject()->AddComponent<Image>());
        for (Image* image : live.back()) image->SetColor(Color::FromHex(shade++ << 16));
    };
    auto check = [&](int round) {
        const DrawList list = Build();
        std::vector<float> got;
        std::vector<float> want;
        for (size_t i = 0; i < list.Size(); ++i) got.push_back(std::round(Quad(list, i).color.r * 255.0f));
        for (const auto& images : live)
            for (Image* image : images) want.push_back(std::round(image->GetColor().r * 255.0f));
        EXPECT_EQ(got, want) << "round " << round;
    };
    for (int i = 0; i < 5; ++i) make(1 + i % 2);
    check(-1);
    for (int round = 0; round < 4; ++round) {
        Object::Destroy(live[0].front()->GetGameObject());
        Object::Destroy(live[2].front()->GetGameObject());
        live.erase(live.begin() + 2);
        live.erase(live.begin());
        Frames(1);
        check(round);
        make(2 - round % 2);
        make(1 + round % 2);
        check(round);
    }
}

TEST_F(DrawListBuildTest, TheRenderPhaseHandsTheListToItsConsumer) {
    MakeBox("Box", canvas, {0, 0}, {100, 100});
    Frames(1);  // without a consumer nothing is built
    int frames = 0;
    size_t items = 0;
    runtime->GetService<UiSystem>().SetDrawListConsumer([&](const DrawList& l) {
        ++frames;
        items = l.Size();
    });
    Frames(2);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(items, 1u);
}

}  // namespace
