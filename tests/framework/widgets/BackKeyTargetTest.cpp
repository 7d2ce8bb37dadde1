// The back key presses the closing button of the topmost window: the one a tap could reach, on the highest
// canvas, shown last; nothing when no window offers one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/host/HostEvents.h"
#include "engine/ui/Button.h"
#include "framework/widgets/BackKeyTarget.h"
#include "tests/framework/widgets/WidgetFixture.h"

namespace {

using BrelFramework::Fw::BackKeyTarget;

class BackKeyTargetTest : public Testing::WidgetFixture {
protected:
    // A window: a dim that takes every touch and, on it, a closing button at `x` that records its presses.
    struct Window {
        Engine::GameObject* root = nullptr;
        Engine::Button* close = nullptr;
    };
    Window MakeWindow(const char* name, Engine::Canvas* canvas, float x, bool backKey = true) {
        Window w;
        Engine::Image* dim = MakeBox(name, canvas, {0, 0}, {1080, 1920});
        w.root = dim->GetGameObject();
        Engine::Image* face = MakeBox("Close", dim, {x, 0}, {300, 130});
        w.close = face->GetGameObject()->AddComponent<Engine::Button>();
        w.close->OnClick().AddListener([this, name] { pressed.push_back(name); });
        if (backKey) face->GetGameObject()->AddComponent<BackKeyTarget>();
        return w;
    }
    void Back() {
        Engine::HostEvents::Get().QueueBackPress();
        Frames(1);
    }
    std::vector<std::string> pressed;
};

TEST_F(BackKeyTargetTest, TheTopmostWindowsCloseButtonTakesTheKey) {
    Engine::Canvas* battle = MakeCanvas("Battle");
    // The bare screen: a button without the mark is never pressed by the key.
    Engine::Image* hud = MakeBox("Hud", battle, {0, 600}, {200, 200});
    hud->GetGameObject()->AddComponent<Engine::Button>()->OnClick().AddListener([this] { pressed.push_back("hud"); });
    Back();
    EXPECT_TRUE(pressed.empty());

    Window menu = MakeWindow("Menu", battle, -200);
    Window popup = MakeWindow("Popup", battle, 200);  // drawn over the menu, its dim covering the menu's button
    Back();
    EXPECT_EQ(pressed, (std::vector<std::string>{"Popup"}));
    popup.root->SetActive(false);
    Back();
    EXPECT_EQ(pressed, (std::vector<std::string>{"Popup", "Menu"}));

    // A window on a higher canvas wins whatever was shown later; one whose button a tap cannot reach (under a
    // window without a closing button) is left alone.
    pressed.clear();
    Engine::Canvas* overlay = MakeCanvas("Overlay");
    overlay->SetSortingOrder(10);
    Window book = MakeWindow("Book", overlay, -200);
    popup.root->SetActive(true);
    Back();
    EXPECT_EQ(pressed, (std::vector<std::string>{"Book"}));
    Window pickup = MakeWindow("Pickup", overlay, 200, false);
    Back();
    EXPECT_EQ(pressed, (std::vector<std::string>{"Book"})) << "the window on top has no closing button";
    pickup.root->SetActive(false);

    // A button that is not interactable does not take the key, and neither does one the window has hidden; the
    // window still covers those below.
    book.close->SetInteractable(false);
    Back();
    EXPECT_EQ(pressed, (std::vector<std::string>{"Book"}));
    book.root->SetActive(false);
    Back();
    EXPECT_EQ(pressed, (std::vector<std::string>{"Book", "Popup"}));
    popup.close->GetGameObject()->SetActive(false);
    Back();
    EXPECT_EQ(pressed, (std::vector<std::string>{"Book", "Popup"})) << "the popup's dim still covers the menu";
    static_cast<void>(menu);
}

TEST_F(BackKeyTargetTest, EachPressClosesOneWindowAndAPressWithNothingOpenIsIgnored) {
    Engine::Canvas* canvas = MakeCanvas();
    Window first = MakeWindow("First", canvas, 0);
    Window second = MakeWindow("Second", canvas, 0);
    second.close->OnClick().AddListener([&] { second.root->SetActive(false); });
    first.close->OnClick().AddListener([&] { first.root->SetActive(false); });
    // Two presses in one frame: each is its own press, the second reaching the window the first uncovered.
    Engine::HostEvents::Get().QueueBackPress();
    Engine::HostEvents::Get().QueueBackPress();
    Frames(1);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Second", "First"}));
    EXPECT_FALSE(BackKeyTarget::PressTopmost());
    Back();
    EXPECT_EQ(pressed.size(), 2u);
}

}  // namespace
