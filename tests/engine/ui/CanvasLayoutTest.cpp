/*
 * Checks where UI rects end up on the screen and in the world for several resolutions, scaler
 * settings and canvas modes. Rects are built in canvas units, a forced update or a frame lays them
 * out, and their world corners are compared with positions worked out by hand. Overlay canvases
 * give those corners directly in pixels; the camera canvas is checked through projection to the
 * screen and back.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Engine;

namespace {

class CanvasLayoutTest : public Testing::UiFixture {};

// Screen-space rect (overlay canvases have the screen as their world space).
Rect ScreenRect(const RectTransform* rt) {
    // Corner 0 is the lower left and corner 2 the upper right, so these two describe the rect only
    // while it is not rotated.
    const auto c = rt->GetWorldCorners();
    return Rect::MinMax(c[0].XY(), c[2].XY());
}

void ExpectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.width, expected.width, 0.01f);
    EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

struct ScreenCase {
    const char* name;
    int width;
    int height;
    // 0 scales by the width alone, 1 by the height alone: at 1080 x 2400 that gives 1080 / 1080 =
    // 1 or 2400 / 1920 = 1.25.
    float match;
    float scale;  // expected canvas scale factor
    friend void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }
};

// The parameter comes in through the interface class because the fixture already brings the test
// base class.
class AnchorCases : public CanvasLayoutTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(AnchorCases, AnchorsPivotsAndStretchFollowTheScreen) {
    const ScreenCase& c = GetParam();
    Screen::SetResolution(c.width, c.height);
    Canvas* canvas = MakeCanvas();
    canvas->GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(c.match);
    // The pairs are anchor min, anchor max, pivot, position and size. With y pointing up, a
    // negative y moves down from the top edge.
    RectTransform* topLeft = MakeRect("TopLeft", canvas, {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100});
    RectTransform* bottomRight = MakeRect("BottomRight", canvas, {1, 0}, {1, 0}, {1, 0}, {-10, 40}, {300, 50});
    RectTransform* stretch = MakeRect("Stretch", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    // Offsets count from the anchored corners, here those of the canvas: insets of 10 left, 20
    // below, 30 right and 40 above leave w - 40 by h - 60.
    stretch->SetOffsetMin({10, 20});
    stretch->SetOffsetMax({-30, -40});
    RectTransform* inner = MakeRect("Inner", stretch, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 50}, {100, 100});
    Canvas::ForceUpdateCanvases();

    const float s = c.scale;
    EXPECT_NEAR(canvas->ScaleFactor(), s, 1e-4f);
    const float w = c.width / s;  // canvas units
    const float h = c.height / s;
    EXPECT_NEAR(canvas->GetRectTransform()->GetRect().width, w, 0.01f);
    EXPECT_NEAR(canvas->GetRectTransform()->GetRect().height, h, 0.01f);
    auto px = [s](Rect r) { return Rect(r.x * s, r.y * s, r.width * s, r.height * s); };
    // In the half window s is 0.5 and h is 1920, so the expected rect is {10, 895, 100, 50} in
    // pixels.
    ExpectRect(ScreenRect(topLeft), px({20, h - 30 - 100, 200, 100}));
    ExpectRect(ScreenRect(bottomRight), px({w - 10 - 300, 40, 300, 50}));
    ExpectRect(ScreenRect(stretch), px({10, 20, w - 40, h - 60}));
    // Anchored to the bottom centre of the stretched parent, pivot in its middle.
    ExpectRect(ScreenRect(inner), px({10 + (w - 40) / 2 - 50, 20 + 50 - 50, 100, 100}));
}

INSTANTIATE_TEST_SUITE_P(Screens, AnchorCases,
                         ::testing::Values(ScreenCase{"reference", 1080, 1920, 0.0f, 1.0f},
                                           ScreenCase{"half_window", 540, 960, 0.0f, 0.5f},
                                           ScreenCase{"tall_phone_match_width", 1080, 2400, 0.0f, 1.0f},
                                           ScreenCase{"tall_phone_match_height", 1080, 2400, 1.0f, 1.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasLayoutTest, AResizedScreenIsPickedUpAtTheNextFrame) {
    Canvas* canvas = MakeCanvas();
    RectTransform* box = MakeRect("Box", canvas, {1, 1}, {1, 1}, {1, 1}, {}, {100, 100});
    Frames(1);
    // At the 1080 x 1920 reference the box hangs in the top right corner: 1080 - 100 and 1920 -
    // 100.
    ExpectRect(ScreenRect(box), {980, 1820, 100, 100});
    Screen::SetResolution(540, 960);
    Frames(1);
    // Only the resolution changed. The scale drops to 0.5, so the box is 50 pixels wide and starts
    // at 540 - 50.
    ExpectRect(ScreenRect(box), {490, 910, 50, 50});
}

TEST_F(CanvasLayoutTest, CameraCanvasShowsTenWorldUnitsOfHeight) {
    Screen::SetResolution(540, 960);
    GameObject* camGo = GameObject::Create("Camera");
    camGo->GetTransform()->SetPosition({3, 2, -10});
    Camera* cam = camGo->AddComponent<Camera>();
    Canvas* canvas = MakeCanvas();
    canvas->SetMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(cam);
    // The camera stands at z = -10, so a distance of 10 puts the canvas at z = 0.
    canvas->SetPlaneDistance(10);
    RectTransform* marker = MakeRect("Marker", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {192, -384}, {10, 10});
    Canvas::ForceUpdateCanvases();

    const Vector3 world = marker->Position();
    // The canvas is 1920 units high and spans ten world units, centred on the camera at (3, 2).
    EXPECT_NEAR(world.x, 3 + 1, 1e-4f);  // 192 canvas units = 1 world unit
    EXPECT_NEAR(world.y, 2 - 2, 1e-4f);
    EXPECT_NEAR(world.z, 0, 1e-4f);
    // And it lands where the canvas says on the half-size screen.
    const Vector2 screen = RectTransformUtility::WorldToScreenPoint(cam, world);
    // Half of 540 is the centre, and 192 canvas units are 96 pixels at scale 0.5.
    EXPECT_NEAR(screen.x, 270 + 96, 0.01f);
    EXPECT_NEAR(screen.y, 480 - 192, 0.01f);
    Vector2 local;
    // The way back from the screen point must return the marker's own position; if it fails, the
    // values below mean nothing.
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(canvas->GetRectTransform(), screen, cam, local));
    EXPECT_NEAR(local.x, 192, 0.01f);
    EXPECT_NEAR(local.y, -384, 0.01f);
}

}  // namespace
