#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Engine;

namespace {

// Records every pointer event its object receives.
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IInitializePotentialDragHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
public:
    void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
    void OnInitializePotentialDrag(PointerEventData&) override { log.push_back("potential"); }
    void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(PointerEventData&) override { log.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
    std::vector<std::string> log;
};

// A list cell that keeps short presses but hands a swipe of 10 pixels or more to the scroll view above it.
class HandOverCell : public Component, public IPointerDownHandler, public IBeginDragHandler, public IDragHandler {
public:
    void OnPointerDown(PointerEventData& e) override { pressAt = e.position; }
    void OnBeginDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData& e) override {
        ++ownDrags;
        const Vector2 d = e.position - pressAt;
        if (std::abs(d.x) < 10 && std::abs(d.y) < 10) return;
        ScrollRect* scroll = GetGameObject()->GetComponentInParent<ScrollRect>();
        e.pointerDrag = scroll->GetGameObject();
        EventSystem::Current()->SetSelectedGameObject(scroll->GetGameObject());
        scroll->OnInitializePotentialDrag(e);
        scroll->OnBeginDrag(e);
    }
    Vector2 pressAt{};
    int ownDrags = 0;
};

class PointerEventTest : public Testing::UiFixture {
protected:
    PointerEventTest() { canvas = MakeCanvas(); }

    // The top-most hit's object name at a screen point, or "" for none.
    std::string TopAt(Vector2 p) {
        Canvas::ForceUpdateCanvases();
        auto hits = EventSystem::Current()->RaycastAll(p);
        return hits.empty() ? "" : hits.front().gameObject->Name();
    }

    Canvas* canvas = nullptr;
    const Vector2 centre{540, 960};
};

TEST_F(PointerEventTest, RaycastFindsTheTopMostTargetInDrawingOrder) {
    Image* a = MakeBox("A", canvas, {0, 0}, {200, 200});
    Image* b = MakeBox("B", canvas, {50, 50}, {200, 200});
    const Vector2 overlap = centre + Vector2{20, 20};
    EXPECT_EQ(TopAt(overlap), "B");
    EXPECT_EQ(TopAt(centre + Vector2{-80, -80}), "A");
    EXPECT_EQ(TopAt(centre + Vector2{500, 0}), "");

    b->GetTransform()->SetAsFirstSibling();
    EXPECT_EQ(TopAt(overlap), "A");
    b->GetTransform()->SetAsLastSibling();

    // Raycast target off, then a canvas group that lets the pointer through.
    b->SetRaycastTarget(false);
    EXPECT_EQ(TopAt(overlap), "A");
    b->SetRaycastTarget(true);
    auto* group = b->GetGameObject()->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(TopAt(overlap), "A");
    group->SetBlocksRaycasts(true);
    group->SetAlpha(0);  // invisible still catches the pointer
    EXPECT_EQ(TopAt(overlap), "B");

    // An inactive object or a disabled image is not hit.
    b->SetEnabled(false);
    EXPECT_EQ(TopAt(overlap), "A");
    b->SetEnabled(true);
    a->GetGameObject()->SetActive(false);
    EXPECT_EQ(TopAt(centre + Vector2{-80, -80}), "");
}

TEST_F(PointerEventTest, MasksCutOffTheirChildrenAndCanvasesStackByOrder) {
    Image* back = MakeBox("Back", canvas, {0, 0}, {600, 600});
    RectTransform* maskRect = MakeRect("Mask", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100});
    maskRect->GetGameObject()->AddComponent<RectMask2D>();
    MakeBox("Clipped", maskRect, {0, 0}, {400, 400});
    EXPECT_EQ(TopAt(centre), "Clipped");
    EXPECT_EQ(TopAt(centre + Vector2{150, 0}), "Back");  // inside the child, outside its mask

    // A second overlay canvas draws over the first only with a higher sorting order.
    Canvas* popup = MakeCanvas("Popup");
    MakeBox("PopupPanel", popup, {0, 0}, {50, 50});
    popup->SetSortingOrder(-1);
    EXPECT_EQ(TopAt(centre), "Clipped");
    popup->SetSortingOrder(1);
    EXPECT_EQ(TopAt(centre), "PopupPanel");

    // Overlays draw over camera canvases whatever their order.
    Camera* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->GetTransform()->SetPosition({0, 0, -10});
    Canvas* world = MakeCanvas("World");
    world->SetMode(Canvas::RenderMode::ScreenSpaceCamera);
    world->SetWorldCamera(cam);
    world->SetSortingOrder(100);
    MakeBox("WorldBox", world, {0, 0}, {1000, 1000});
    EXPECT_EQ(TopAt(centre), "PopupPanel");
    popup->GetGameObject()->SetActive(false);
    canvas->GetGameObject()->SetActive(false);
    EXPECT_EQ(TopAt(centre), "WorldBox");
    static_cast<void>(back);
}

// A small picture takes a finger-sized touch: its padding reaches past the rect on each side by its own amount,
// scaled with the rect, and is still cut off by a mask and covered by what is drawn above.
TEST_F(PointerEventTest, APaddedTargetTakesTouchesAroundItsPicture) {
    Image* icon = MakeBox("Icon", canvas, {0, 0}, {40, 40});
    icon->SetRaycastPadding({.left = 10, .bottom = 20, .right = 30, .top = 40});
    const Rect area = icon->RaycastRect();
    EXPECT_EQ(area, Rect(-30, -40, 80, 100));
    struct Case {
        Vector2 offset;
        const char* top;
    };
    for (const Case& c : {Case{{-29, 0}, "Icon"}, Case{{-31, 0}, ""}, Case{{0, -39}, "Icon"}, Case{{0, -41}, ""},
                          Case{{49, 0}, "Icon"}, Case{{51, 0}, ""}, Case{{0, 59}, "Icon"}, Case{{0, 61}, ""}})
        EXPECT_EQ(TopAt(centre + c.offset), c.top) << c.offset.x << ", " << c.offset.y;
    icon->GetTransform()->SetLocalScale({2, 2, 1});
    EXPECT_EQ(TopAt(centre + Vector2{-59, 0}), "Icon") << "the padding scales with the rect";
    icon->GetTransform()->SetLocalScale({1, 1, 1});
    // A least size grows the padded area about its middle, only where it falls short.
    icon->SetMinimumRaycastSize({100, 60});
    EXPECT_EQ(icon->RaycastRect(), Rect(-40, -40, 100, 100));
    icon->SetRaycastPadding(0);
    EXPECT_EQ(icon->RaycastRect(), Rect(-50, -30, 100, 60));
    icon->GetRectTransform()->SetSizeDelta({120, 20});
    EXPECT_EQ(icon->RaycastRect(), Rect(-60, -30, 120, 60)) << "a rect that grows keeps its own width";
    EXPECT_EQ(TopAt(centre + Vector2{0, 29}), "Icon");
    icon->GetRectTransform()->SetSizeDelta({40, 40});
    icon->SetMinimumRaycastSize({});
    icon->SetRaycastPadding({.left = 10, .bottom = 20, .right = 30, .top = 40});

    // A neighbour drawn later keeps its own area; a mask cuts the padding like the picture.
    MakeBox("Neighbour", canvas, {60, 0}, {40, 40});
    EXPECT_EQ(TopAt(centre + Vector2{45, 0}), "Neighbour");
    RectTransform* maskRect = MakeRect("Mask", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -300}, {60, 60});
    maskRect->GetGameObject()->AddComponent<RectMask2D>();
    MakeBox("Clipped", maskRect, {0, 0}, {40, 40})->SetRaycastPadding(40);
    EXPECT_EQ(TopAt(centre + Vector2{0, -300 + 25}), "Clipped");
    EXPECT_EQ(TopAt(centre + Vector2{0, -300 + 35}), "");
}

TEST_F(PointerEventTest, ShortMovesClickAndLongerMovesDrag) {
    auto* rec = MakeBox("Target", canvas, {0, 0}, {400, 400})->GetGameObject()->AddComponent<PointerRecorder>();

    Down(centre);
    Move(centre + Vector2{6, 6});  // 8.5 px: under the 10 px threshold
    Up(centre + Vector2{6, 6});
    Frames(1);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"down", "potential", "up", "click"}));

    rec->log.clear();
    Down(centre);
    Move(centre + Vector2{0, 12});
    Move(centre + Vector2{0, 30});
    Up(centre + Vector2{0, 30});
    Frames(1);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"down", "potential", "begin", "drag", "drag", "up", "end"}));

    // Released outside the pressed object: no click.
    rec->log.clear();
    Down(centre);
    Up(centre + Vector2{300, 0});
    Frames(1);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"down", "potential", "up"}));
}

TEST_F(PointerEventTest, AButtonUnderAListLosesItsClickWhenTheListIsDragged) {
    RectTransform* viewport = MakeRect("Scroll", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 400});
    viewport->GetGameObject()->AddComponent<Image>();
    auto* scroll = viewport->GetGameObject()->AddComponent<ScrollRect>();
    RectTransform* content = MakeRect("Content", viewport, {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 1200});
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    Image* buttonImage = MakeBox("Button", content, {0, -100}, {300, 100});
    buttonImage->GetRectTransform()->SetAnchorMin({0.5f, 1});
    buttonImage->GetRectTransform()->SetAnchorMax({0.5f, 1});
    auto* button = buttonImage->GetGameObject()->AddComponent<Button>();
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });
    Frames(1);
    const Vector2 onButton = centre + Vector2{0, 100};

    Tap(onButton);
    EXPECT_EQ(clicks, 1);

    // The list follows the pointer from where the drag began (past the threshold).
    Down(onButton);
    Move(onButton + Vector2{0, 40});
    Move(onButton + Vector2{0, 100});
    Up(onButton + Vector2{0, 100});
    Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(content->AnchoredPosition().y, 60, 0.01f);
}

TEST_F(PointerEventTest, ScrollViewTakesOverARunningChildDrag) {
    RectTransform* viewport = MakeRect("Scroll", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 400});
    viewport->GetGameObject()->AddComponent<Image>();
    auto* scroll = viewport->GetGameObject()->AddComponent<ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetInertia(false);
    RectTransform* content = MakeRect("Content", viewport, {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 1200});
    scroll->SetContent(content);
    Image* cell = MakeBox("Cell", content, {0, -200}, {400, 400});
    cell->GetRectTransform()->SetAnchorMin({0.5f, 1});
    cell->GetRectTransform()->SetAnchorMax({0.5f, 1});
    auto* handOver = cell->GetGameObject()->AddComponent<HandOverCell>();
    auto* rec = viewport->GetGameObject()->AddComponent<PointerRecorder>();
    Frames(1);

    // 12 px of diagonal travel is past the event system's threshold but under 10 px on each axis: the cell keeps it.
    Down(centre);
    Move(centre + Vector2{8, 8});
    Frames(1);
    EXPECT_EQ(handOver->ownDrags, 1);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.01f);

    // Past 10 px vertically the list takes the gesture and follows the pointer from there.
    Move(centre + Vector2{8, 14});
    Move(centre + Vector2{8, 114});
    Frames(1);
    EXPECT_EQ(handOver->ownDrags, 2);
    EXPECT_NEAR(content->AnchoredPosition().y, 100, 0.01f);
    EXPECT_TRUE(scroll->IsDragging());
    EXPECT_EQ(EventSystem::Current()->CurrentSelectedGameObject(), viewport->GetGameObject());
    EXPECT_EQ(EventSystem::Current()->GetPointerData(0)->pointerDrag.Get(), viewport->GetGameObject());

    Up(centre + Vector2{8, 114});
    Frames(1);
    EXPECT_FALSE(scroll->IsDragging());
    EXPECT_EQ(rec->log.back(), "end");  // the end of the drag went to the list, too
    EXPECT_EQ(handOver->ownDrags, 2);
}

TEST_F(PointerEventTest, AFullScreenProcessingMaskBlocksEverythingBelow) {
    auto* button = MakeBox("Button", canvas, {0, 0}, {300, 100})->GetGameObject()->AddComponent<Button>();
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });
    RectTransform* mask = MakeRect("ProcessingMask", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    mask->GetGameObject()->AddComponent<Image>()->SetColor(Color::Clear());

    Tap(centre);
    EXPECT_EQ(clicks, 0);
    mask->GetGameObject()->SetActive(false);
    Tap(centre);
    EXPECT_EQ(clicks, 1);
    // A non-interactable group keeps the button from clicking but not from catching the pointer.
    auto* group = button->GetGameObject()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Tap(centre);
    EXPECT_EQ(clicks, 1);
    group->SetInteractable(true);
    button->SetEnabled(false);  // a switched-off button does not click
    Tap(centre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventTest, ASliderFollowsThePointerAndARunTimeTriggerSeesTheRelease) {
    RectTransform* track = MakeRect("Slider", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 40});
    track->GetGameObject()->AddComponent<Image>();
    auto* slider = track->GetGameObject()->AddComponent<Slider>();
    RectTransform* handle = MakeRect("Handle", track, {0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {20, 0});
    slider->SetHandleRect(handle);
    RectTransform* fill = MakeRect("Fill", track, {0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {});
    slider->SetFillRect(fill);
    std::vector<float> values;
    slider->OnValueChanged().AddListener([&](float v) { values.push_back(v); });
    std::vector<float> released;
    track->GetGameObject()->AddComponent<EventTrigger>()->AddEntry(
        EventTriggerType::PointerUp, [&](PointerEventData&) { released.push_back(slider->Value()); });

    // The track runs from x 340 to 740 on the screen.
    Down({440, 960});
    Move({442, 961});  // a slider drags without the threshold
    Move({640, 990});
    Up({640, 990});
    Frames(1);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_NEAR(values[0], 0.25f, 1e-4f);
    EXPECT_NEAR(values[1], 0.255f, 1e-4f);
    EXPECT_NEAR(values[2], 0.75f, 1e-4f);
    EXPECT_EQ(released, (std::vector<float>{slider->Value()}));
    EXPECT_NEAR(handle->AnchorMin().x, 0.75f, 1e-4f);
    EXPECT_NEAR(fill->AnchorMax().x, 0.75f, 1e-4f);

    slider->SetValue(2.0f);  // clamped
    EXPECT_EQ(slider->Value(), 1.0f);
    values.clear();
    slider->SetValue(1.0f);  // unchanged: no notification
    EXPECT_TRUE(values.empty());
}

// A stepped slider: a tap picks the step nearest the finger (both ends included, the higher of two equally near
// ones), a drag moves from step to step, a press beyond an end on the padded track takes that end, and code still
// sets any value.
TEST_F(PointerEventTest, ASteppedSliderPicksTheStepNearestTheFinger) {
    RectTransform* track = MakeRect("Slider", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 40});
    track->GetGameObject()->AddComponent<Image>()->SetRaycastPadding(60);
    auto* slider = track->GetGameObject()->AddComponent<Slider>();
    slider->SetPointerSteps({1.0f, 0.0f, 0.5f});
    EXPECT_EQ(slider->PointerSteps(), (std::vector<float>{0.0f, 0.5f, 1.0f}));
    // The track runs from x 340 to 740 on the screen.
    struct Case {
        float x;
        float value;
    };
    for (const Case& c : {Case{390, 0.0f}, Case{290, 0.0f}, Case{500, 0.5f}, Case{540, 0.5f}, Case{660, 1.0f},
                          Case{790, 1.0f}, Case{350, 0.0f}}) {
        Tap({c.x, 960});
        EXPECT_EQ(slider->Value(), c.value) << "a tap at x " << c.x;
    }
    Tap({440, 960});  // a quarter along: as near to 0 as to 0.5
    EXPECT_EQ(slider->Value(), 0.5f);
    std::vector<float> values;
    slider->OnValueChanged().AddListener([&](float v) { values.push_back(v); });
    Down({350, 960});
    for (float x = 360; x <= 740; x += 20) Move({x, 960});
    Up({740, 960});
    Frames(1);
    EXPECT_EQ(values, (std::vector<float>{0.0f, 0.5f, 1.0f}));
    slider->SetValue(0.3f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.3f);
}

TEST_F(PointerEventTest, AToggleGroupKeepsExactlyOneOn) {
    auto* groupGo = GameObject::CreateUI("Tabs", canvas->GetTransform());
    auto* group = groupGo->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i) {
        Image* img = MakeBox("Tab", groupGo->GetRectTransform(), {-300.0f + 300.0f * i, 0}, {200, 100});
        auto* t = img->GetGameObject()->AddComponent<Toggle>();
        t->SetGroup(group);
        t->OnValueChanged().AddListener([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    Frames(1);  // the group's start switches the first one on
    EXPECT_TRUE(toggles[0]->IsOn());
    log.clear();

    Tap(centre + Vector2{300, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"0-", "2+"}));
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[2]}));

    log.clear();
    Tap(centre + Vector2{300, 0});  // the one that is on stays on
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(toggles[2]->IsOn());

    group->SetAllowSwitchOff(true);
    toggles[2]->SetIsOn(false);
    EXPECT_TRUE(group->ActiveToggles().empty());
}

TEST_F(PointerEventTest, PressTimingIsAvailableWhileHeld) {
    MakeBox("Target", canvas, {0, 0}, {400, 400})->GetGameObject()->AddComponent<PointerRecorder>();
    Down(centre);
    Frames(1);
    Frames(30);
    const PointerEventData* data = EventSystem::Current()->GetPointerData(0);
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->pressed);
    EXPECT_NEAR(data->HeldSeconds(), 0.5f, 1e-3f);
    EXPECT_TRUE(PointerInput::IsPressed(0));
    Up(centre);
    Frames(1);
    EXPECT_FALSE(data->pressed);
    EXPECT_EQ(PointerInput::LastPosition(), centre);
}

TEST_F(PointerEventTest, AListenerThatDestroysItsButtonIsSafe) {
    auto* button = MakeBox("Button", canvas, {0, 0}, {300, 100})->GetGameObject()->AddComponent<Button>();
    int later = 0;
    button->OnClick().AddListener([&] { Object::Destroy(button->GetGameObject()); });
    auto second = button->OnClick().AddListener([&] { ++later; });
    Tap(centre);
    EXPECT_EQ(later, 1);  // the object lives until the end of the frame
    Frames(1);
    Tap(centre);
    EXPECT_EQ(later, 1);
    static_cast<void>(second);
}

}  // namespace
