// The bot's cheap look at whether a tap may reach a card: it must never turn down a point the raycast takes (the
// bot would skip a card it can drag, and a seed would play another run), and it turns down what a list's mask
// hides, on an overlay canvas and on a camera canvas.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/ui/UiFixture.h"
#include "tools/autoplay/PointerScript.h"

namespace {

using Autoplay::PointerScript;
using Engine::Vector2;

class PointerScriptTest : public Testing::UiFixture, public ::testing::WithParamInterface<bool> {
protected:
    PointerScriptTest() {
        Engine::Screen::SetResolution(540, 960);
        canvas = MakeCanvas();
        if (GetParam()) {
            Engine::GameObject* cam = Engine::GameObject::Create("Camera");
            cam->GetTransform()->SetPosition({3, 2, -10});
            canvas->SetMode(Engine::Canvas::RenderMode::ScreenSpaceCamera);
            canvas->SetWorldCamera(cam->AddComponent<Engine::Camera>());
            canvas->SetPlaneDistance(10);
        }
        // A window holding a list clipped to a 400 x 400 viewport, scrolled so that its column of cells runs past
        // both edges; a badge sits over part of the viewport.
        MakeBox("Window", canvas, {0, 0}, {700, 1200});
        viewport = MakeRect("Viewport", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 400});
        viewport->GetGameObject()->AddComponent<Engine::RectMask2D>();
        Engine::RectTransform* content =
            MakeRect("Content", viewport, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 37}, {400, 1400});
        for (int i = 0; i < 13; ++i)
            cells.push_back(
                MakeBox(("Cell" + std::to_string(i)).c_str(), content, {-100, 600.0f - 100.0f * i}, {90, 90})
                    ->GetTransform());
        MakeBox("Badge", canvas, {-100, -163}, {120, 60});
        Engine::Canvas::ForceUpdateCanvases();
    }

    Engine::Canvas* canvas = nullptr;
    Engine::RectTransform* viewport = nullptr;
    std::vector<Engine::Transform*> cells;
};

TEST_P(PointerScriptTest, TheClipLookNeverTurnsDownWhatARaycastReachesAndTurnsDownWhatTheMaskHides) {
    // Screen pixels a canvas unit, from two cells 100 units apart.
    const float scale =
        std::fabs(PointerScript::ScreenPoint(cells[1]).y - PointerScript::ScreenPoint(cells[0]).y) / 100.0f;
    const Vector2 view = PointerScript::ScreenPoint(viewport);
    int reached = 0;
    int hidden = 0;
    int covered = 0;
    for (Engine::Transform* cell : cells) {
        const Vector2 middle = PointerScript::ScreenPoint(cell);
        // Points over the whole cell and a little past it, so that the viewport's edges fall among them.
        for (int dy = -60; dy <= 60; dy += 4)
            for (int dx = -60; dx <= 60; dx += 12) {
                const Vector2 at = middle + Vector2{static_cast<float>(dx), static_cast<float>(dy)} * scale;
                const std::string where =
                    cell->GetGameObject()->Name() + " " + std::to_string(dx) + "," + std::to_string(dy);
                const bool reaches = PointerScript::Reaches(cell, at);
                const bool inside = PointerScript::InsideClips(cell, at);
                ASSERT_TRUE(!reaches || inside) << where;
                // Two canvas units past the viewport's edge, beyond the look's slack.
                const float past = (200.0f + 2.0f) * scale;
                const bool outsideView = std::fabs(at.x - view.x) > past || std::fabs(at.y - view.y) > past;
                if (outsideView) {
                    EXPECT_FALSE(inside) << where;
                }
                reached += reaches;
                hidden += outsideView;
                covered += inside && !reaches;
            }
    }
    // Each kind of point was met: reached, hidden by the mask, and inside the mask but under the badge or off
    // the cell, where the raycast decides.
    EXPECT_GT(reached, 200);
    EXPECT_GT(hidden, 500);
    EXPECT_GT(covered, 50);
}

INSTANTIATE_TEST_SUITE_P(Canvases, PointerScriptTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Camera" : "Overlay"; });

}  // namespace
