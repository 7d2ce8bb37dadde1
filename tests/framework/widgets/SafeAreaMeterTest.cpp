/*
 * Checks three layout widgets by the numbers they produce. The safe-area tests share one
 * RectTransform that the fixture fits while it is constructed; each test then changes the screen
 * and runs frames, because the fit is made inside a frame. The meter test builds its objects
 * inactive, so the component wakes with its fields filled in. The camera test calls static
 * functions and runs no frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "framework/widgets/CameraFovFitter.h"
#include "framework/widgets/Meter.h"
#include "framework/widgets/SafeArea.h"
#include "tests/framework/widgets/WidgetFixture.h"

using namespace BrelFramework::Fw;
using namespace Engine;

namespace {

class SafeAreaTest : public Testing::WidgetFixture {
protected:
    SafeAreaTest() {
        Screen::SetResolution(1080, 2400);
        // Anchors are the area divided by the screen size: the bottom is 96 / 2400 = 0.04 and the
        // top is (96 + 2232) / 2400 = 0.97.
        Screen::SetSafeArea({0, 96, 1080, 2232});
        rect = GameObject::CreateUI("Safe")->GetRectTransform();
        rect->GetGameObject()->AddComponent<SafeArea>();
        Frames(1);
    }
    void ExpectAnchors(Vector2 min, Vector2 max) {
        EXPECT_NEAR(rect->AnchorMin().x, min.x, 1e-6f);
        EXPECT_NEAR(rect->AnchorMin().y, min.y, 1e-6f);
        EXPECT_NEAR(rect->AnchorMax().x, max.x, 1e-6f);
        EXPECT_NEAR(rect->AnchorMax().y, max.y, 1e-6f);
    }
    RectTransform* rect = nullptr;
};

TEST_F(SafeAreaTest, FitsTheSafeAreaAndRefitsOnlyWhenTheScreenChanges) {
    ExpectAnchors({0.0f, 0.04f}, {1.0f, 0.97f});
    // A change of the safe area alone is not seen.
    Screen::SetSafeArea({0, 0, 1080, 2400});
    Frames(3);
    ExpectAnchors({0.0f, 0.04f}, {1.0f, 0.97f});
    // Turned: refitted at the end of the frame that reports it.
    Screen::SetResolution(2400, 1080);
    Screen::SetSafeArea({120, 0, 2160, 1080});
    Frames(1);
    // 120 / 2400 = 0.05 on the left and (120 + 2160) / 2400 = 0.95 on the right.
    ExpectAnchors({0.05f, 0.0f}, {0.95f, 1.0f});
}

TEST_F(SafeAreaTest, AScreenWithNoAreaIsSkippedAndNotRemembered) {
    ScreenState& screen = Runtime::Current().ScreenData();
    screen.width = 0;
    screen.height = 0;
    // A full-height area makes a refit visible: it would move the lower anchor from 0.04 to 0.
    Screen::SetSafeArea({0, 0, 1080, 2400});
    Frames(2);
    ExpectAnchors({0.0f, 0.04f}, {1.0f, 0.97f});
    // Restored to the size fitted last: that fit still stands, so nothing refits.
    Screen::SetResolution(1080, 2400);
    Frames(1);
    ExpectAnchors({0.0f, 0.04f}, {1.0f, 0.97f});
    // One pixel more is a new size, so the fit runs and picks up the area set above.
    Screen::SetResolution(1080, 2401);
    Frames(1);
    EXPECT_NEAR(rect->AnchorMin().y, 0.0f, 1e-6f);
}

using MeterTest = Testing::WidgetFixture;

TEST_F(MeterTest, TheNeedleRunsAlongTheBarAndTheValueIsClamped) {
    GameObject* go = Inactive("Meter");
    auto* bar = Child("Bar", go, {800, 40})->AddComponent<Image>();
    GameObject* needleGo = Child("Needle", go, {10, 60});
    // A value of 0.5 would put the needle at 0, so 123 shows that waking left it alone. The y of 7
    // shows that SetValue keeps the other axis.
    needleGo->GetTransform()->SetLocalPosition({123, 7, 1});
    auto* meter = go->AddComponent<Meter>();
    meter->_backgroud = bar;
    meter->_needle = needleGo->AddComponent<Image>();
    meter->_value = 0.5f;
    go->SetActive(true);
    Frames(1);
    EXPECT_FLOAT_EQ(LocalX(needleGo), 123.0f) << "the stored value is not applied by itself";
    struct Case {
        float write, stored, x;
    };
    // The expected x is (stored - 0.5) * 800, the bar's width: 0.25 gives -200. NAN is stored as 0
    // and so lands at the left end.
    for (const Case c : {Case{1.7f, 1.0f, 400.0f}, Case{-0.2f, 0.0f, -400.0f}, Case{0.25f, 0.25f, -200.0f},
                         Case{NAN, 0.0f, -400.0f}}) {
        meter->SetValue(c.write);
        EXPECT_FLOAT_EQ(meter->Value(), c.stored);
        EXPECT_FLOAT_EQ(LocalX(needleGo), c.x);
        EXPECT_FLOAT_EQ(needleGo->GetTransform()->LocalPosition().y, 7.0f);
    }
}

using CameraFovFitterTest = Testing::EngineFixture;

TEST_F(CameraFovFitterTest, NearPlaneHeightBothWaysAndTheFrustumMatrix) {
    Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->SetFieldOfView(60.0f);
    camera->SetNearClipPlane(0.3f);
    const float height = CameraFovFitter::GetNearPlaneHeight(*camera);
    // 2 * 0.3 * tan(30 degrees) = 0.3464; feeding that height back must restore the 60 degrees.
    EXPECT_NEAR(height, 0.3464f, 1e-4f);
    camera->SetFieldOfView(20.0f);
    CameraFovFitter::SetNearPlaneHeight(*camera, height);
    EXPECT_NEAR(camera->FieldOfView(), 60.0f, 1e-3f);

    // An off-centre frustum: the x scale is 2 * 1 / (3 + 1) = 0.5 and the x shift (3 - 1) / 4 =
    // 0.5. Depth gives -(11 + 1) / 10 = -1.2 and -2 * 11 * 1 / 10 = -2.2.
    CameraFovFitter::SetFrustum(*camera, -1.0f, 3.0f, -2.0f, 2.0f, 1.0f, 11.0f);
    const Matrix4x4 m = camera->ProjectionMatrix();
    EXPECT_FLOAT_EQ(m.m[0][0], 0.5f);
    EXPECT_FLOAT_EQ(m.m[0][2], 0.5f);
    EXPECT_FLOAT_EQ(m.m[1][1], 0.5f);
    EXPECT_FLOAT_EQ(m.m[1][2], 0.0f);
    EXPECT_FLOAT_EQ(m.m[2][2], -1.2f);
    EXPECT_FLOAT_EQ(m.m[2][3], -2.2f);
    EXPECT_FLOAT_EQ(m.m[3][2], -1.0f);
    EXPECT_FLOAT_EQ(m.m[3][3], 0.0f);
}

}  // namespace
