/*
 * Exercises the reactive streams of buttons, toggles and event triggers, and what instantiating a
 * template does to its widgets. Taps and presses are injected at screen positions, and the
 * subscriptions count or record what arrives. Subscriptions are ended either through the returned
 * handle or by AddTo, which ties them to a widget or its object. The hold test depends on exact
 * frame counts, so its Frames calls can't be changed freely.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reactive/AddTo.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Engine;

namespace {

class WidgetStreamTest : public Testing::UiFixture {
protected:
    WidgetStreamTest() { canvas = MakeCanvas(); }
    Canvas* canvas = nullptr;
    const Vector2 centre{540, 960};
};

TEST_F(WidgetStreamTest, ClickAndValueStreamsFollowTheirWidgets) {
    Image* image = MakeBox("Button", canvas, {0, 0}, {300, 100});
    auto* button = image->GetGameObject()->AddComponent<Button>();
    auto* toggle = MakeBox("Toggle", canvas, {0, 300}, {100, 100})->GetGameObject()->AddComponent<Toggle>();
    int clicks = 0;
    std::vector<bool> values;
    // The handle is kept so that the test can end this subscription itself further down.
    DisposablePtr clickSub = button->OnClickAsObservable().Subscribe([&](const Unit&) { ++clicks; });
    AddTo(toggle->OnValueChangedAsObservable().Subscribe([&](const bool& on) { values.push_back(on); }), toggle);

    Tap(centre);
    // The toggle sits 300 above the centre, outside the button, which reaches only 50 above it.
    // Each tap therefore hits one widget.
    Tap(centre + Vector2{0, 300});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(values, (std::vector<bool>{true}));

    clickSub->Dispose();
    Tap(centre);
    EXPECT_EQ(clicks, 1);
    // Disposing must also take the listener off the button, not just silence the callback.
    EXPECT_EQ(button->OnClick().ListenerCount(), 0);

    // Streams of a destroyed widget: subscribing and disposing do nothing.
    auto late = button->OnClickAsObservable();
    DisposablePtr held = late.Subscribe([&](const Unit&) { ++clicks; });
    Object::Destroy(button->GetGameObject());
    // Lets the frame run so the destruction has been carried out before the streams are used
    // again.
    Frames(1);
    held->Dispose();
    // Dispose is called straight on the result, so subscribing to a dead widget must still return
    // a handle and not null.
    late.Subscribe([&](const Unit&) { ++clicks; })->Dispose();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetStreamTest, APointerTriggerAddedAtRunTimeDetectsAHoldByDebounce) {
    // Presses map to true, releases to false; a value that stands for 0.12 s without a newer one is a hold.
    GameObject* card = MakeBox("Card", canvas, {0, 0}, {200, 300})->GetGameObject();
    EventTrigger* trigger = EventTrigger::GetOrAdd(card);
    // A second call must return the trigger already there, or the card would end up with two.
    EXPECT_EQ(EventTrigger::GetOrAdd(card), trigger);
    int holds = 0;
    auto presses = trigger->OnEventAsObservable(EventTriggerType::PointerDown).Select([](const PointerEventData&) {
        return true;
    });
    auto releases =
        trigger->OnEventAsObservable(EventTriggerType::PointerUp).Select([](const PointerEventData&) { return false; });
    // A newer value replaces the one waiting in Debounce. On a quick tap the false from the
    // release ousts the true, and Where then drops the false, so nothing is counted.
    AddTo(
        presses.Merge(releases).Debounce(0.12).Where([](const bool& down) { return down; }).Subscribe([&](const bool&) {
            ++holds;
        }),
        card);

    int raw = 0;
    // A second subscription to the same presses stream shows that each press is seen at once,
    // whether or not it becomes a hold.
    AddTo(presses.Subscribe([&](const bool&) { ++raw; }), card);

    Down(centre);
    // Three frames at 60 per second are 0.05 s, well under the 0.12 s a hold needs.
    Frames(3);
    Up(centre);
    Frames(20);
    EXPECT_EQ(raw, 1);
    EXPECT_EQ(holds, 0);  // a tap

    Down(centre);
    Frames(8);  // 0.117 s after the press
    EXPECT_EQ(holds, 0);
    // The ninth frame is 8/60 = 0.133 s after the press, the first one past 0.12 s.
    Frames(1);
    EXPECT_EQ(holds, 1);
    Up(centre);
    Frames(20);
    // The release after a hold sends a false, which must not count as another hold.
    EXPECT_EQ(holds, 1);
}

TEST_F(WidgetStreamTest, InstantiatedWidgetsPointIntoTheCopyAndStartWithoutListeners) {
    GameObject* prefab = GameObject::CreateTemplate("List", true);
    RectTransform* content = GameObject::CreateUI("Content", prefab->GetTransform())->GetRectTransform();
    auto* scroll = prefab->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    auto* button = GameObject::CreateUI("Button", content)->AddComponent<Button>();
    button->OnClick().AddListener([] { FAIL() << "a template's listener must not run for its copies"; });
    auto* label = button->GetGameObject()->AddComponent<Text>();
    label->SetText("OK");
    label->SetFontSize(48);

    GameObject* copy = GameObject::Instantiate(prefab, canvas->GetTransform());
    auto* copyScroll = copy->GetComponent<ScrollRect>();
    ASSERT_NE(copyScroll, nullptr);
    // The reference has to be redirected to the copy's own child. Left pointing at the template,
    // the copy would scroll the template's content.
    EXPECT_EQ(copyScroll->Content(), copy->GetTransform()->GetChild(0));
    auto* copyButton = copy->GetComponentInChildren<Button>();
    EXPECT_EQ(copyButton->OnClick().ListenerCount(), 0);
    auto* copyLabel = copy->GetComponentInChildren<Text>();
    EXPECT_EQ(copyLabel->GetText(), "OK");
    EXPECT_EQ(copyLabel->FontSize(), 48);
    // Would run the failing listener above if it had been carried over to the copy.
    copyButton->Press();
}

}  // namespace
