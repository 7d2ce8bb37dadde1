/*
 * Tests two widgets: text whose links can be tapped, and an element that follows a point in the 3D
 * world. The link tests work out where to tap from the text's own layout, then check whether the
 * link went to a handler or was opened as an address. The tracking tests move a target, step one
 * frame and read the element's local position inside its parent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "framework/widgets/TMPHyperLink.h"
#include "framework/widgets/Tracking3DPosition.h"
#include "tests/framework/widgets/WidgetFixture.h"

using namespace BrelFramework::Fw;
using namespace Engine;

namespace {

class TMPHyperLinkTest : public Testing::WidgetFixture {
protected:
    // Builds the text and steps one frame so that the layout exists before Over() reads it. A
    // repeated call adds another canvas, and the fields then point to the newest one.
    void Make(const std::string& url) {
        Canvas* canvas = MakeCanvas();
        RectTransform* rt =
            MakeRect("Text", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 200.0f});
        text = rt->GetGameObject()->AddComponent<Text>();
        text->SetFontSize(40.0f);
        text->SetText("Plain words first, then <link=\"" + url + "\">the link</link>");
        link = rt->GetGameObject()->AddComponent<TMPHyperLink>();
        Frames(1);
    }
    // The screen point over the middle of the link, and one over plain text.
    Vector2 Over(bool onLink) const {
        // A run with a negative link index is plain text. The first run of the wanted kind is
        // used, and the middle of its box, in the text's local space, is transformed to give the
        // point to tap.
        for (const TextRun& run : text->Layout().runs)
            if ((run.link >= 0) == onLink) {
                const Rect box = run.Box();
                const Vector3 world =
                    text->GetTransform()->TransformPoint({box.x + box.width * 0.5f, box.y + box.height * 0.5f, 0});
                return {world.x, world.y};
            }
        // ADD_FAILURE rather than a fatal assertion, which cannot be used in a function that
        // returns a value.
        ADD_FAILURE() << "no such run";
        return {};
    }
    size_t Opened() const { return Application::OpenedUrls().size(); }

    Text* text = nullptr;
    TMPHyperLink* link = nullptr;
};

TEST_F(TMPHyperLinkTest, ALinkGoesToTheHandlersOrElseToTheBrowser) {
    Make("https://example.org/help");
    std::vector<std::string> clicked;
    const int id = link->OnClick.Add([&](const std::string& s) { clicked.push_back(s); });
    // The list of opened addresses only matters here as a difference, so entries from earlier taps
    // do no harm.
    const size_t before = Opened();
    Tap(Over(false));
    EXPECT_TRUE(clicked.empty()) << "plain text raises nothing";
    Tap(Over(true));
    EXPECT_EQ(clicked, std::vector<std::string>{"https://example.org/help"});
    EXPECT_EQ(Opened(), before) << "a handler takes the link: nothing opens";

    link->OnClick.Remove(id);
    Tap(Over(true));
    ASSERT_EQ(Opened(), before + 1);
    EXPECT_EQ(Application::OpenedUrls().back(), "https://example.org/help");
}

TEST_F(TMPHyperLinkTest, OnlyWebAddressesAreOpened) {
    // Two schemes that are not for the web, and a word with no scheme at all.
    for (const char* url : {"javascript:alert(1)", "file:///etc/passwd", "shop"}) {
        SCOPED_TRACE(url);
        // Cleared for each address, so that the error found below belongs to this one.
        log.Clear();
        Make(url);
        const size_t before = Opened();
        Tap(Over(true));
        EXPECT_EQ(Opened(), before);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "not opened"));
    }
}

// A parent rect of 4 x 4 world units at the origin seen by an orthographic camera 10 units high (192 pixels a
// unit on the 1080 x 1920 screen); the element is 1 x 1.
class Tracking3DPositionTest : public Testing::WidgetFixture {
protected:
    // The camera stands at z -10 looking towards +z, so points at z 0 are in front of it and
    // points below -10 are behind. The element starts at 0.25, off centre, so a test can tell "not
    // moved" from "moved to the origin".
    Tracking3DPositionTest() {
        GameObject* camGo = GameObject::Create("Camera");
        camGo->GetTransform()->SetPosition({0, 0, -10});
        camera = camGo->AddComponent<Camera>();
        GameObject* parent = GameObject::CreateUI("Parent");
        parent->GetRectTransform()->SetSizeDelta({4, 4});
        GameObject* element = Child("Element", parent, {1, 1});
        rect = element->GetRectTransform();
        rect->SetLocalPosition({0.25f, 0.25f, 0});
        tracking = element->AddComponent<Tracking3DPosition>();
        target = GameObject::Create("Target")->GetTransform();
    }
    Vector3 Place(Vector3 world) {
        target->SetPosition(world);
        Frames(1);
        return rect->LocalPosition();
    }
    Camera* camera = nullptr;
    RectTransform* rect = nullptr;
    Tracking3DPosition* tracking = nullptr;
    Transform* target = nullptr;
};

TEST_F(Tracking3DPositionTest, FollowsTheProjectedPointOnlyOnceAllThreeReferencesAreSet) {
    target->SetPosition({1, 1, 0});
    // No references are set yet, so the element has to stay where it was put.
    Frames(2);
    EXPECT_FLOAT_EQ(rect->LocalPosition().x, 0.25f);
    tracking->SetTrackParams(target, camera, camera);
    // The offset is added to the projected point: a target at x 1 gives 1 + 0.5 = 1.5, and one at
    // x 30 gives 30.5.
    tracking->_offset = {0.5f, 0, 0};
    const Vector3 p = Place({1, 1, 0});
    EXPECT_NEAR(p.x, 1.5f, 1e-3f);
    EXPECT_NEAR(p.y, 1.0f, 1e-3f);
    EXPECT_NEAR(Place({30, -20, 0}).x, 30.5f, 1e-2f) << "without the clamp it leaves the parent";
}

TEST_F(Tracking3DPositionTest, TheClampKeepsTheElementInsideAndMirrorsPointsBehindTheCamera) {
    tracking->SetTrackParams(target, camera, camera);
    tracking->_clampScreenEdge = true;
    // The parent reaches from -2 to 2 and the element is 1 wide, so its centre may go no further
    // than 2 - 0.5 = 1.5. The y of 0.5 is within the limits and stays.
    Vector3 p = Place({100, 0.5f, 0});
    EXPECT_NEAR(p.x, 1.5f, 1e-4f) << "half its width inside the right edge";
    EXPECT_NEAR(p.y, 0.5f, 1e-4f);
    // At z -20 the point is 10 units behind the camera, and both signs flip: (1, 0.5) becomes (-1,
    // -0.5).
    p = Place({1.0f, 0.5f, -20});  // behind the camera
    EXPECT_NEAR(p.x, -1.0f, 1e-3f);
    EXPECT_NEAR(p.y, -0.5f, 1e-3f);
    p = Place({0.5f, 1.0f, 0});
    EXPECT_NEAR(p.x, 0.5f, 1e-3f) << "inside: unchanged";
    EXPECT_NEAR(p.y, 1.0f, 1e-3f);
}

}  // namespace
