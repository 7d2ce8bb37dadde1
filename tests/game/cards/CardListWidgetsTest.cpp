/*
 * Taps the small controls around the card lists and follows each tap through button, presenter and
 * model back to the picture: the sort button, the toggle, the finger marker and the selectable
 * card. The controls sit at the centre of the canvas, which is screen point (540, 960), and so
 * most taps go there. Frames are counted at 60 per second, which lets the toggle tests stop in the
 * middle of an animation. Several tests also dispose of a presenter or let an object remove
 * itself, to pin down what lives on afterwards.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/cards/FingerView.h"
#include "game/cards/SelectCardView.h"
#include "game/cards/SortButtonPresenter.h"
#include "game/cards/SortButtonView.h"
#include "game/cards/SortOrderModel.h"
#include "game/cards/ToggleModel.h"
#include "game/cards/TogglePresenter.h"
#include "game/cards/ToggleView.h"
#include "game/services/ButtonView.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Engine;

namespace {

// Compares red, green and blue only, with a tolerance for blended colours; a difference in alpha
// goes unnoticed.
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
}

class CardListWidgetsTest : public Testing::UiFixture {
protected:
    Canvas* canvas = MakeCanvas();
};

TEST_F(CardListWidgetsTest, TheSortButtonFlipsTheOrderAndShowsItsSprite) {
    Image* icon = MakeBox("Sort", canvas, {}, {80, 80});
    auto* button = icon->GetGameObject()->AddComponent<Button>();
    auto* view = icon->GetGameObject()->AddComponent<SortButtonView>();
    const auto up = Sprite::Create(nullptr);
    const auto down = Sprite::Create(nullptr);
    view->SetButton(button);
    view->SetSortImage(icon);
    // The first sprite stands for ascending and the second for descending. The two are told apart
    // by identity, so they need no texture.
    view->SetSortSprites({up, down});
    auto model = std::make_shared<SortOrderModel>();
    SortButtonPresenter presenter(view, model);
    Frames(1);
    EXPECT_EQ(icon->GetSprite(), up);

    Tap({540, 960});
    EXPECT_EQ(model->Order(), SortOrder::Descending);
    EXPECT_EQ(icon->GetSprite(), down);
    Tap({540, 960});
    EXPECT_EQ(model->Order(), SortOrder::Ascending);
    EXPECT_EQ(icon->GetSprite(), up);

    // The order belongs to the list's scope and ends with its presenter.
    presenter.Dispose();
    // The model does switch to descending here, but a disposed presenter no longer passes it on,
    // so the sprite of the ascending order stays.
    model->Toggle();
    EXPECT_EQ(icon->GetSprite(), up);
}

class ToggleViewTest : public CardListWidgetsTest {
protected:
    // Reset comes before the setters, so that what they set is what counts. The presenter is made
    // last, when the view has its track, knob and edge position.
    ToggleViewTest() {
        track = MakeBox("Toggle", canvas, {}, {160, 80});
        button = track->GetGameObject()->AddComponent<Button>();
        knob = MakeBox("Knob", track, {}, {60, 60})->GetRectTransform();
        view = track->GetGameObject()->AddComponent<ToggleView>();
        view->Reset();
        view->SetBackgroundImage(track);
        view->SetHandleTransform(knob);
        // The knob rests at -40 when off and at 40 when on. Being 60 wide, it then reaches 70 from
        // the centre of a track that extends to 80.
        view->SetEdgePos(40);
        presenter = std::make_unique<TogglePresenter>(view, model);
        Frames(1);
    }
    float KnobX() const { return knob->AnchoredPosition().x; }

    Image* track = nullptr;
    Button* button = nullptr;
    RectTransform* knob = nullptr;
    ToggleView* view = nullptr;
    // Initialised before the constructor body, which passes it to the presenter. The fixture keeps
    // its own share, so the model outlives a presenter that a test resets.
    std::shared_ptr<ToggleModel> model = std::make_shared<ToggleModel>();
    // Declared after the model and therefore destroyed before it.
    std::unique_ptr<TogglePresenter> presenter;
};

TEST_F(ToggleViewTest, ATapSlidesTheKnobAndTurnsTheTrackGreen) {
    EXPECT_FLOAT_EQ(KnobX(), -40);
    ExpectColor(track->GetColor(), ToggleView::kOffColor);

    Tap({540, 960});
    EXPECT_TRUE(model->IsOn());
    Frames(6);  // 0.1 s: both still moving
    EXPECT_GT(KnobX(), -40);
    EXPECT_LT(KnobX(), 40);
    Frames(6);  // the knob is there after 0.15 s, the colour after 0.3 s
    EXPECT_FLOAT_EQ(KnobX(), 40);
    // At 0.2 s the knob has arrived but the colour has not: red is still falling towards its value
    // for on. Ten more frames take it past 0.3 s.
    EXPECT_GT(track->GetColor().r, ToggleView::kOnColor.r + 0.01f);
    Frames(10);
    ExpectColor(track->GetColor(), ToggleView::kOnColor);
}

TEST_F(ToggleViewTest, ASecondTapFirstFinishesTheFirstAnimation) {
    Tap({540, 960});
    Frames(1);
    Tap({540, 960});
    // The first switch jumped to its end (on) before the second began running back to off.
    EXPECT_FALSE(model->IsOn());
    EXPECT_GT(KnobX(), 0);  // unfinished, it would have gone on from where the first one stood
    // Half a second outlasts both animations, so that the tween check at the end can only find one
    // started by the SetOn call there.
    Frames(30);
    EXPECT_FLOAT_EQ(KnobX(), -40);
    ExpectColor(track->GetColor(), ToggleView::kOffColor);

    // Setting the value it has starts nothing.
    model->SetOn(false);
    EXPECT_FALSE(Tweens::IsTweening(track));
}

TEST_F(ToggleViewTest, TheSceneSwitchOutlivesTheListsPresenter) {
    int heard = 0;
    auto sub = model->IsOnProperty().Subscribe([&](const bool&) { ++heard; });
    // With the presenter gone, the test's own subscription has to go on hearing the model.
    presenter->Dispose();
    presenter.reset();
    model->SetOn(true);
    EXPECT_EQ(heard, 2);  // the current value, then the change
}

TEST_F(CardListWidgetsTest, AFingerMarkerRemovesItselfWhenFirstActivated) {
    GameObject* screen = GameObject::CreateUI("Screen", canvas->GetTransform());
    GameObject* finger = GameObject::CreateUI("Finger", screen->GetTransform());
    GameObject* image = GameObject::CreateUI("Image", finger->GetTransform());
    // Put to sleep before the component is added, so that adding it does not count as the first
    // activation.
    finger->SetActive(false);
    finger->AddComponent<FingerView>()->SetFingerTransform(image->GetRectTransform());
    Frames(2);
    // The reference turns false once the object is destroyed, whereas the raw pointer would
    // dangle. That is why only the reference is looked at after the activation.
    Ref<GameObject> kept(finger);
    EXPECT_TRUE(kept);  // asleep while inactive
    finger->SetActive(true);
    Frames(1);
    EXPECT_FALSE(kept);
    // The image was a child of the finger, so it has gone too and the screen is empty.
    EXPECT_EQ(screen->GetTransform()->ChildCount(), 0);
}

TEST_F(CardListWidgetsTest, ALockedSelectableCardTakesNoTapsUntilUnlocked) {
    Image* target = MakeBox("SelectCard", canvas, {}, {210, 280});
    GameObject* go = target->GetGameObject();
    auto* button = go->AddComponent<Button>();
    RectTransform* cardRoot = MakeRect("CardRoot", target, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    GameObject::CreateUI("OldFace", cardRoot);
    Image* mask = MakeBox("DisableMask", target, {}, {210, 280});
    mask->SetRaycastTarget(false);
    mask->SetEnabled(false);
    Image* overlay = MakeBox("Unlock", target, {}, {210, 280});
    // Centred 80 below the middle and 90 high, the button covers 35 to 125 below it. A tap at the
    // centre of the card therefore misses it and meets only the overlay.
    Image* unlockImage = MakeBox("UnlockButton", overlay, {0, -80}, {170, 90});
    auto* unlockButton = unlockImage->GetGameObject()->AddComponent<Button>();
    auto* unlock = unlockImage->GetGameObject()->AddComponent<ButtonView>();
    unlock->SetButton(unlockButton);
    auto* view = go->AddComponent<SelectCardView>();
    view->SetButton(button);
    view->SetCardRootTransform(cardRoot);
    view->SetDisableMask(mask);
    view->SetUnlockObject(overlay->GetGameObject());
    view->SetUnlockButton(unlock);
    int taps = 0, unlocks = 0;
    view->Setup([&] { ++taps; }, [&] { ++unlocks; });
    view->SetUnlockButtonVisible(false);
    Frames(1);

    Tap({540, 960});
    EXPECT_EQ(taps, 1);
    view->SetUnlockButtonVisible(true);
    Tap({540, 960});  // the overlay's dim area
    EXPECT_EQ(taps, 1);
    Tap({540, 960 - 80});
    EXPECT_EQ(unlocks, 1);
    view->SetUnlockButtonVisible(false);
    Tap({540, 960});
    // The count goes from 1 to 2 with this tap, so the tap on the unlock button was not also taken
    // as a tap on the card.
    EXPECT_EQ(taps, 2);

    // A disabled card is dimmed and deaf.
    view->SetEnable(false);
    EXPECT_TRUE(mask->Enabled());
    Tap({540, 960});
    EXPECT_EQ(taps, 2);
    view->SetEnable(true);
    EXPECT_FALSE(mask->Enabled());

    // Empties the card root of the face put there above; the child count is read a frame later.
    view->DestroyCard();
    Frames(1);
    EXPECT_EQ(cardRoot->ChildCount(), 0);
    view->DestroyCard();  // nothing left to remove
}

}  // namespace
