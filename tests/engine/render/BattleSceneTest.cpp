/*
 * Builds small scenes of images, text and particles on canvases, turns them into a draw list and
 * checks the quads in it: their count, corners, colours and order. List order is drawing order, so
 * what comes later lies on top. Frames must be stepped before particles exist, and the list must
 * be built again after a change, since it is a snapshot. The last test draws a whole scene to a
 * PNG and compares it with a stored image.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/SdlBackend.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticle.h"
#include "engine/ui/UiSystem.h"
#include "support/GoldenImage.h"
#include "support/TempFolder.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Engine;

namespace {

// A square picture: a dark frame `border` texels wide around a white middle, or a white capsule on clear.
std::shared_ptr<Sprite> FramedSprite(int side, int border, float pixelsPerUnit = 100.0f) {
    // Four bytes per texel, all 255, so the picture starts as opaque white and the loop writes
    // just the frame.
    std::vector<uint8_t> px(static_cast<size_t>(side) * side * 4, 255);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const bool edge = x < border || y < border || x >= side - border || y >= side - border;
            uint8_t* p = &px[(static_cast<size_t>(y) * side + x) * 4];
            // Alpha is left at 255: the frame is dark but opaque.
            if (edge) p[0] = p[1] = p[2] = 40;
        }
    auto sprite = Sprite::Create(Texture::FromPixels(side, side, std::move(px)), {}, Vector2::Half(), pixelsPerUnit);
    sprite->SetBorder({static_cast<float>(border), static_cast<float>(border), static_cast<float>(border),
                       static_cast<float>(border)});
    return sprite;
}

std::shared_ptr<Sprite> CapsuleSprite(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 255);
    const float r = static_cast<float>(h) * 0.5f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float cx = std::clamp(static_cast<float>(x) + 0.5f, r, static_cast<float>(w) - r);
            const float dx = static_cast<float>(x) + 0.5f - cx;
            const float dy = static_cast<float>(y) + 0.5f - r;
            px[(static_cast<size_t>(y) * w + x) * 4 + 3] = dx * dx + dy * dy <= r * r ? 255 : 0;
        }
    return Sprite::Create(Texture::FromPixels(w, h, std::move(px)));
}

class BattleSceneTest : public Testing::UiFixture {
protected:
    BattleSceneTest() {
        Screen::SetResolution(270, 480);  // 4 canvas units per pixel
        canvas = MakeCanvas();
    }

    // Adds a child with a particle system that fires once and then falls silent. Particles appear
    // when frames are stepped, so a test can still change the settings after this returns.
    ParticleSystem* Burst(Component* parent, int count) {
        GameObject* go = GameObject::CreateUI("Burst", parent->GetTransform());
        auto* ps = go->AddComponent<ParticleSystem>();
        auto& main = ps->Main();
        main.Loop = false;
        main.Duration = 1.0f;
        main.StartLifetime = {1.0f};
        main.StartSpeed = {60.0f, 120.0f};
        main.StartSize = {20.0f, 40.0f};
        main.StartRotation = {0.0f, 90.0f};
        main.StartColor = Color(1.0f, 0.8f, 0.3f);
        // With no steady rate and no loop, the burst at time 0 is the sole source, and the
        // particle count is exactly count.
        ps->Emission().RateOverTime = {0.0f};
        ps->Emission().Bursts = {{0.0f, count}};
        ps->Shape().Radius = 10.0f;
        // Particles fade to clear and, with the size curve below, shrink to nothing over their
        // life, so size and alpha depend on the frame at which the list is built.
        ps->ColorOverLifetime().Enabled = true;
        ps->ColorOverLifetime().Color.keys = {{0.0f, Color::White()}, {1.0f, Color(1, 1, 1, 0)}};
        ps->SizeOverLifetime().Enabled = true;
        ps->SizeOverLifetime().Size.keys = {{0.0f, 1.0f}, {1.0f, 0.0f}};
        ps->Renderer().Blend = BlendMode::Additive;
        ps->Renderer().Sprite = CapsuleSprite(16, 16);  // a round spark
        return ps;
    }

    // The scene of the golden image: a particle burst, a nine-slice panel at three sizes, a masked gauge at 30%,
    // a flashed and a half-faded sprite, a face-down card and an outlined number.
    void BuildScene() {
        auto panel = FramedSprite(12, 4, 25.0f);  // borders of 16 canvas units
        // Left edge of the next panel. The edges fall at -500, -300 and 20 with gaps of 40, which
        // puts the centres at -420, -160 and 240.
        float left = -500.0f;
        for (Vector2 size : {Vector2{160, 160}, Vector2{280, 220}, Vector2{440, 320}}) {
            Image* p = MakeBox("Panel", canvas, {left + size.x / 2, 650}, size);
            left += size.x + 40.0f;
            p->SetSprite(panel);
            p->SetType(Image::Type::Sliced);
            p->SetColor(Color::FromHex(0x6A43C9));
        }
        Image* track = MakeBox("Track", canvas, {0, 300}, {800, 96});
        // 800 x 96 over 50 x 6 texels is 16 units per texel both ways, so the round ends are not
        // distorted.
        track->SetSprite(CapsuleSprite(50, 6));
        track->SetColor(Color::FromHex(0x12172B));
        // The mask cuts the plain rectangle of the fill to the capsule shape of the track.
        track->GetGameObject()->AddComponent<Mask>();
        // Anchored to the left edge and stretched over the full height, so the height needs no
        // size of its own; the width is 240 of 800.
        RectTransform* fill = MakeRect("Fill", track, {0, 0}, {0, 1}, {0, 0.5f}, {}, {800 * 0.3f, 0});
        fill->GetGameObject()->AddComponent<Image>()->SetColor(Color::FromHex(0xE04848));

        auto sprite = FramedSprite(8, 2);
        Image* flashed = MakeBox("Flashed", canvas, {-300, 0}, {200, 200});
        flashed->SetSprite(sprite);
        flashed->SetColor(Color::FromHex(0x3EA8F5));
        // Each of the two images gets its own material, because they share a sprite but not their
        // settings: one material for both would flash and fade them alike.
        flashed->SetMaterial(std::make_shared<Material>());
        flashed->GetMaterial()->SetColor(Material::kFlashColor, Color::White());
        flashed->GetMaterial()->SetFloat(Material::kFlashAmount, 0.6f);
        Image* faded = MakeBox("Faded", canvas, {0, 0}, {200, 200});
        faded->SetSprite(sprite);
        faded->SetColor(Color::FromHex(0x3EA8F5));
        faded->SetMaterial(std::make_shared<Material>());
        faded->GetMaterial()->SetFloat(Material::kFade, 0.5f);

        RectTransform* card = MakeRect("Card", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 0}, {180, 240});
        // Children inherit this half turn. The back adds another, 360 in all, and faces the viewer
        // again.
        card->SetLocalEulerAngles({0, 180, 0});
        Image* back = MakeBox("Back", card, {0, 0}, {180, 240});
        back->GetTransform()->SetLocalEulerAngles({0, 180, 0});  // faces the viewer while the card is turned
        back->SetColor(Color::FromHex(0x8E98B5));
        // It has the place and size of the back and comes after it, so it would cover the back if
        // it were drawn.
        MakeBox("Face", card, {0, 0}, {180, 240})->SetColor(Color::FromHex(0xF28C28));  // turned away: culled

        RectTransform* number =
            MakeRect("Number", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -400}, {600, 200});
        auto* text = number->GetGameObject()->AddComponent<Text>();
        text->SetText("1234");
        text->SetFontSize(120);
        text->SetBold(true);
        text->SetAlignment(TextAnchor::MiddleCenter);
        text->SetColor(Color(1, 0.92f, 0.016f));
        text->SetOutline(Color::Black(), 8);

        RectTransform* effect = MakeRect("Effect", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -750}, {});
        // Sits on the parent and enlarges the particles of the system below it.
        effect->GetGameObject()->AddComponent<UIParticle>()->SetScale(4);
        Burst(effect, 24);
    }

    Canvas* canvas = nullptr;
};

TEST_F(BattleSceneTest, SlicedAndTiledImagesKeepTheirBorders) {
    auto sprite = FramedSprite(12, 4);  // 4-texel borders, 4 units each at 100 pixels per unit
    Image* sliced = MakeBox("Sliced", canvas, {0, 0}, {400, 100});
    sliced->SetSprite(sprite);
    sliced->SetType(Image::Type::Sliced);
    DrawList list = Build();
    // Three columns by three rows: four corners, four edges and the middle, which is quad 4.
    ASSERT_EQ(list.Size(), 9u);
    // Screen pixels are a quarter of canvas units: the box spans x 85..185 and y 227.5..252.5.
    const DrawQuad& corner = Quad(list, 0);
    // The border of 4 units is one screen pixel, so the corner runs from 85 to 86 while its
    // texture part ends at 4 of 12 texels. The middle keeps 100 - 2 = 98 pixels.
    EXPECT_NEAR(corner.corners[0].x, 85.0f, 1e-3f);
    EXPECT_NEAR(corner.corners[2].x, 86.0f, 1e-3f);
    EXPECT_NEAR(corner.uvs[2].x, 4.0f / 12.0f, 1e-5f);
    const DrawQuad& middle = Quad(list, 4);
    EXPECT_NEAR(middle.corners[2].x - middle.corners[0].x, 98.0f, 1e-3f);

    // Smaller than its borders: they shrink together and nothing is left for the middle.
    sliced->GetRectTransform()->SetSizeDelta({4, 4});
    list = Build();
    // A side of 4 is less than the 8 that two borders need, so the middle row and column vanish
    // and the four corners remain.
    EXPECT_EQ(list.Size(), 4u);

    // The middle of the sprite is 12 - 8 = 4 texels, or 4 units, so an inner area of 10 x 8 holds
    // 2.5 x 2 tiles.
    sliced->GetRectTransform()->SetSizeDelta({8 + 4 * 2.5f, 8 + 4 * 2});  // the middle repeats 2.5 x 2 times
    sliced->SetType(Image::Type::Tiled);
    list = Build();
    // The half tile is a quad too, giving 3 x 2 in the middle. Corners and edges stay one quad
    // each, and those 8 are left when the centre is not filled.
    EXPECT_EQ(list.Size(), 8u + 3u * 2u);
    sliced->SetFillCenter(false);
    EXPECT_EQ(Build().Size(), 8u);
}

TEST_F(BattleSceneTest, TurnedCardsAreCulledButMirroredImagesAreNot) {
    Image* mirrored = MakeBox("Mirrored", canvas, {0, 0}, {100, 100});
    mirrored->GetTransform()->SetLocalScale({-1, 1, 1});
    Image* turned = MakeBox("Turned", canvas, {0, 0}, {100, 100});
    turned->GetTransform()->SetLocalEulerAngles({0, 180, 0});
    // Mirroring a turned image flips its outline on screen back to normal, yet it still counts as
    // facing away. Facing must therefore come from the turn, not from the order of the corners on
    // screen.
    Image* both = MakeBox("Both", canvas, {0, 0}, {100, 100});
    both->GetTransform()->SetLocalScale({-1, 1, 1});
    both->GetTransform()->SetLocalEulerAngles({0, 180, 0});
    const DrawList list = Build();
    // Quads that face away stay in the list and carry a flag; building the list does not drop
    // them.
    ASSERT_EQ(list.Size(), 3u);
    EXPECT_FALSE(Quad(list, 0).backFacing);
    EXPECT_TRUE(Quad(list, 1).backFacing);
    EXPECT_TRUE(Quad(list, 2).backFacing);
}

TEST_F(BattleSceneTest, ANestedCanvasWithOverrideSortingDrawsInItsOwnOrder) {
    GameObject* popupRoot = GameObject::CreateUI("Popup");
    popupRoot->AddComponent<Canvas>()->SetSortingOrder(5);
    // All four boxes lie on the same spot, so drawing order alone decides which one is on top. The
    // colour tells them apart: blue here, then red, green and yellow.
    MakeBox("PopupBox", popupRoot->GetComponent<Canvas>(), {0, 0}, {10, 10})->SetColor(Color(0, 0, 1));

    MakeBox("Below", canvas, {0, 0}, {10, 10})->SetColor(Color(1, 0, 0));
    GameObject* effect = GameObject::CreateUI("Effect", canvas->GetTransform());
    auto* nested = effect->AddComponent<Canvas>();
    MakeBox("EffectBox", nested, {0, 0}, {10, 10})->SetColor(Color(0, 1, 0));
    MakeBox("After", canvas, {0, 0}, {10, 10})->SetColor(Color(1, 1, 0));

    auto colours = [&] {
        std::vector<Color> out;
        // Built anew on each call, so a change of sorting made in between shows up.
        const DrawList list = Build();
        for (const DrawItem& item : list.Items()) out.push_back(std::get<DrawQuad>(item.content).color);
        return out;
    };
    // Without override sorting the nested canvas draws in its place in the hierarchy.
    EXPECT_EQ(colours(), (std::vector<Color>{Color(1, 0, 0), Color(0, 1, 0), Color(1, 1, 0), Color(0, 0, 1)}));
    // The pointer meets first what is drawn last.
    auto top = [&] { return runtime->GetService<UiSystem>().RaycastAll({135, 240}).at(0).gameObject->Name(); };
    // The ray goes through (135, 240), the middle of the 270 x 480 screen, where the boxes lie.
    EXPECT_EQ(top(), "PopupBox");
    nested->SetOverrideSorting(true);
    // 10 is above the popup's 5, so the green box leaves its place between red and yellow and goes
    // last.
    nested->SetSortingOrder(10);
    EXPECT_EQ(colours(), (std::vector<Color>{Color(1, 0, 0), Color(1, 1, 0), Color(0, 0, 1), Color(0, 1, 0)}));
    EXPECT_EQ(top(), "EffectBox");
    // Below the main canvas as well: green is now drawn first, under its own parent's boxes.
    nested->SetSortingOrder(-1);
    EXPECT_EQ(colours(), (std::vector<Color>{Color(0, 1, 0), Color(1, 0, 0), Color(1, 1, 0), Color(0, 0, 1)}));
    EXPECT_EQ(top(), "PopupBox");
    // Covered boxes are reported too, not just the top one.
    EXPECT_EQ(runtime->GetService<UiSystem>().RaycastAll({135, 240}).size(), 4u);
}

TEST_F(BattleSceneTest, ParticlesDrawOnTheCanvasScaledAndInTheWorld) {
    RectTransform* holder = MakeRect("Holder", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {});
    ParticleSystem* ps = Burst(holder, 10);
    // Without speed, radius and rotation the ten particles sit upright on one point, so two
    // opposite corners of a quad give its side and centre.
    ps->Main().StartSpeed = {0.0f};
    ps->Shape().Radius = 0.0f;
    ps->Main().StartRotation = {0.0f};
    Frames(1);
    ASSERT_EQ(ps->ParticleCount(), 10);
    DrawList list = Build();
    ASSERT_EQ(list.Size(), 10u);
    const DrawQuad& q = Quad(list, 0);
    EXPECT_EQ(q.blend, BlendMode::Additive);
    const float side = q.corners[2].x - q.corners[0].x;
    EXPECT_GT(side, 0.0f);
    EXPECT_NEAR((q.corners[0].x + q.corners[2].x) / 2, 135.0f, 1e-3f);  // centred on the system

    // No frame is stepped before the next list, so the particles have the same age and the factor
    // of 4 can be checked exactly.
    holder->GetGameObject()->AddComponent<UIParticle>()->SetScale(4);
    list = Build();
    EXPECT_NEAR(Quad(list, 0).corners[2].x - Quad(list, 0).corners[0].x, side * 4, 1e-3f);

    // Outside any canvas: drawn through the world pass under the overlays (no camera: world points are screen
    // pixels).
    GameObject* world = GameObject::Create("WorldBurst");
    world->GetTransform()->SetPosition({50, 60, 0});
    auto* wps = world->AddComponent<ParticleSystem>();
    wps->Main().StartSpeed = {0.0f};
    // Ten pixels wide around (50, 60), which spans 45 to 55 across and 55 to 65 down.
    wps->Main().StartSize = {10.0f};
    wps->Shape().Radius = 0.0f;
    wps->Emission().RateOverTime = {0.0f};
    wps->Emission().Bursts = {{0.0f, 3}};
    Frames(1);
    list = Build();
    // The three world particles come first, so the canvas particles now start at quad 3.
    ASSERT_EQ(list.Size(), 13u);
    // One more frame has passed since side was measured, so these have lost some alpha and size.
    EXPECT_LT(Quad(list, 3).color.a, 1.0f);  // fading and shrinking over their life
    EXPECT_LT(Quad(list, 3).corners[2].x - Quad(list, 3).corners[0].x, side * 4);
    const DrawQuad& w = Quad(list, 0);
    EXPECT_NEAR(w.corners[0].x, 45.0f, 1e-3f);
    EXPECT_NEAR(w.corners[2].y, 65.0f, 1e-3f);
}

// A battle screen on a camera canvas, its popups on a nested canvas that sorts higher: the world's particles draw
// over the screen and under the popups, and the overlays stay on top of everything.
TEST_F(BattleSceneTest, WorldParticlesDrawOverTheBattleScreenAndUnderItsPopups) {
    GameObject* cameraObject = GameObject::Create("BattleCamera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5.0f);
    Canvas* screen = MakeCanvas("Screen");
    screen->SetMode(Canvas::RenderMode::ScreenSpaceCamera);
    screen->SetWorldCamera(camera);
    // From a camera at z -10 this puts the canvas at z 0, level with the burst, so depth gives no
    // order between the two.
    screen->SetPlaneDistance(10);
    MakeBox("Field", screen, {0, 0}, {200, 200})->SetColor(Color(1, 0, 0));
    GameObject* popups = GameObject::CreateUI("Popups", screen->GetTransform());
    auto* layer = popups->AddComponent<Canvas>();
    layer->SetOverrideSorting(true);
    layer->SetSortingOrder(50);
    MakeBox("Dim", layer, {0, 0}, {200, 200})->SetColor(Color(0, 0, 1));
    MakeBox("Menu", canvas, {0, 0}, {200, 200})->SetColor(Color(0, 1, 0));  // the fixture's overlay

    GameObject* world = GameObject::Create("WorldBurst");
    auto* sparks = world->AddComponent<ParticleSystem>();
    sparks->Main().StartSpeed = {0.0f};
    sparks->Main().StartColor = Color(1, 1, 0);
    sparks->Emission().RateOverTime = {0.0f};
    sparks->Emission().Bursts = {{0.0f, 2}};
    Frames(1);
    ASSERT_EQ(sparks->ParticleCount(), 2);

    std::vector<std::string> order;
    const DrawList list = Build();
    for (const DrawItem& item : list.Items()) {
        const Color c = std::get<DrawQuad>(item.content).color;
        // Spark has to be tested before field: yellow has red above 0.5 too and would be taken for
        // the field.
        const std::string what = c.r > 0.5f && c.g > 0.5f ? "spark"
                                 : c.r > 0.5f             ? "field"
                                 : c.b > 0.5f             ? "popup"
                                                          : "menu";
        // Merges neighbours of one kind, so the two sparks give one entry. A kind that was split
        // by another would still appear twice.
        if (order.empty() || order.back() != what) order.push_back(what);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"field", "spark", "popup", "menu"}));
}

TEST_F(BattleSceneTest, TheSceneMatchesItsGoldenImage) {
    BuildScene();
    Frames(12);  // the burst is on its way
    const DrawList list = Build();
    Testing::TempFolder folder;
    const std::string path = (folder.Path() / "scene.png").string();
    // Drawn without a window; this file is what gets compared below.
    ASSERT_TRUE(HeadlessBackend::WritePng(list, 270, 480, Color::FromHex(0x1B2240), path));

    const auto golden = Testing::GoldenPath("engine/render/data/battle_scene.png");
    // The same frame drawn in a real window, for a look under a display server.
    if (const char* shot = std::getenv("VESSIN_SCENE_WINDOW_SHOT")) {
        // Runs only when the environment variable is set and takes no part in the comparison.
        WindowSettings settings;
        settings.width = 270;
        settings.height = 480;
        settings.vsync = false;
        std::string error;
        auto window = SdlBackend::Create(settings, error);
        ASSERT_NE(window, nullptr) << error;
        // The screenshot is read after Present, when a renderer need not still hold the frame, so
        // this comes before drawing.
        window->SetKeepLastFrame(true);
        window->Render(list, 270, 480);
        window->Present();
        EXPECT_TRUE(window->SaveScreenshot(shot));
    }
    // Glyph edges and filtering may move by a shade between library versions: count clearly different pixels.
    Testing::ImageDifference difference;
    Testing::CompareWithGolden(path, golden, 24, difference);
    // A fatal failure inside a helper returns from the helper alone; without this check the test
    // would go on to judge a difference that may never have been filled in.
    if (HasFatalFailure()) return;
    // 129600 pixels / 200 = 648, so fewer than half a percent may differ clearly.
    EXPECT_LT(difference.differing, 270 * 480 / 200) << "pixels differing from " << golden;
}

}  // namespace
