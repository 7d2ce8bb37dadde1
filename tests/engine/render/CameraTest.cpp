/*
 * Checks a camera's mapping between world and screen, and the winding test that tells a quad's
 * back from its front. The camera cases fix the screen resolution first, because the aspect ratio
 * and the pixel positions follow from it, then project points by hand-computed numbers and map
 * some back. The winding case needs no engine fixture, since it passes bare corner arrays to a
 * static function.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class CameraTest : public Testing::EngineFixture {
protected:
    // Leaves projection and view size at the component's defaults; the orthographic test relies on
    // them being orthographic with a half height of 5.
    Camera* MakeCamera(Vector3 position) {
        GameObject* go = GameObject::Create("Camera");
        go->GetTransform()->SetPosition(position);
        return go->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, OrthographicCameraMapsItsViewOntoTheScreen) {
    Screen::SetResolution(540, 960);
    Camera* cam = MakeCamera({1, 2, -10});
    // 10 units high, 5.625 wide at this aspect.
    const Vector3 top = cam->WorldToScreenPoint({1, 7, 0});
    EXPECT_NEAR(top.x, 270, 1e-3f);
    EXPECT_NEAR(top.y, 960, 1e-3f);
    EXPECT_NEAR(top.z, 10, 1e-4f);
    const Vector3 left = cam->WorldToScreenPoint({1 - 2.8125f, 2, 5});
    EXPECT_NEAR(left.x, 0, 1e-3f);
    EXPECT_NEAR(left.z, 15, 1e-4f);
    // A quarter across and a quarter up the screen is halfway from the centre to the left and
    // bottom edges; z 10 is the distance from the camera, so world z is -10 + 10 = 0.
    const Vector3 back = cam->ScreenToWorldPoint({135, 240, 10});
    EXPECT_NEAR(back.x, 1 - 2.8125f / 2, 1e-4f);
    EXPECT_NEAR(back.y, 2 - 2.5f, 1e-4f);
    EXPECT_NEAR(back.z, 0, 1e-4f);
    const Ray ray = cam->ScreenPointToRay({270, 480});
    EXPECT_NEAR(ray.direction.z, 1, 1e-5f);
}

TEST_F(CameraTest, PerspectiveCameraProjectsWithDepthAndMirrorsBehind) {
    Screen::SetResolution(1000, 1000);
    Camera* cam = MakeCamera({0, 0, 0});
    cam->SetOrthographic(false);
    cam->SetFieldOfView(90);  // at distance d the view is 2d high
    // At depth 10 the half width is 10, so x 5 lands halfway from the centre to the right edge:
    // 500 + 250.
    const Vector3 p = cam->WorldToScreenPoint({5, 0, 10});
    EXPECT_NEAR(p.x, 750, 1e-2f);
    EXPECT_NEAR(p.y, 500, 1e-2f);
    EXPECT_NEAR(p.z, 10, 1e-4f);
    const Vector3 behind = cam->WorldToScreenPoint({5, 0, -10});
    EXPECT_LT(behind.z, 0);
    EXPECT_NEAR(behind.x, 250, 1e-2f);  // mirrored through the centre
    const Vector3 w = cam->ScreenToWorldPoint({750, 500, 10});
    EXPECT_NEAR(w.x, 5, 1e-3f);
    EXPECT_NEAR(w.z, 10, 1e-3f);

    // A camera rotated half a turn about y looks down -z.
    cam->GetTransform()->SetEulerAngles({0, 180, 0});
    EXPECT_GT(cam->WorldToScreenPoint({0, 0, -10}).z, 0);
}

TEST(DrawListTest, WindingTellsTheBackFromTheFront) {
    // Up the left side and down the right is clockwise with y up; swapping the x values reverses
    // the order.
    const std::array<Vector2, 4> front{Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}};
    const std::array<Vector2, 4> mirrored{Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}, Vector2{0, 0}};
    EXPECT_FALSE(DrawList::IsBackFacing(front));
    EXPECT_TRUE(DrawList::IsBackFacing(mirrored));
}

}  // namespace
