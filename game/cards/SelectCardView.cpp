/*
 * Carries out what the presenter asks of a card's scene objects and passes taps back through the
 * two callbacks given to Setup. Scene references are tested for null at each use, so a card
 * without a mask, an overlay or a particle still works. Selecting and unselecting only play a
 * sound here; the focus belongs to the face.
 */
#include "game/cards/SelectCardView.h"

#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/reactive/AddTo.h"
#include "engine/ui/UiEventStream.h"
#include "game/services/SoundUtil.h"

// The two callbacks are left out, so a copied card reacts to no taps until its own Setup has run.
SelectCardView::SelectCardView(const SelectCardView& other)
    : Component(other),
      _disableMask(other._disableMask),
      _button(other._button),
      _cardRootTransform(other._cardRootTransform),
      _levelUpParticle(other._levelUpParticle),
      _unlockObject(other._unlockObject),
      _unlockButton(other._unlockButton) {}

void SelectCardView::Setup(std::function<void()> onClick, std::function<void()> onUnlockClick) {
    _onClick = std::move(onClick);
    _onUnlockClick = std::move(onUnlockClick);
    if (Engine::RectTransform* root = _cardRootTransform.Get()) root->SetLocalRotation(Engine::Quaternion::Identity());
}

void SelectCardView::Start() {
    // The callback is looked up at each tap, not when subscribing, so Setup may run before or
    // after Start.
    if (Engine::Button* button = _button.Get())
        Engine::AddTo(button->OnClickAsObservable().Subscribe([this](const Engine::Unit&) {
            if (_onClick) _onClick();
        }),
                      this);
    if (ButtonView* unlock = _unlockButton.Get())
        Engine::AddTo(
            Engine::UiEventStream<Engine::Unit>(unlock, &ButtonView::onClick).Subscribe([this](const Engine::Unit&) {
                if (_onUnlockClick) _onUnlockClick();
            }),
            this);
}

void SelectCardView::SetEnable(bool enabled) {
    if (Engine::Image* mask = _disableMask.Get()) mask->SetEnabled(!enabled);
    if (Engine::Button* button = _button.Get()) button->SetEnabled(enabled);
}

void SelectCardView::Select() {
    SoundUtil::Play(SoundId::SE_CardSelect, false, SoundKind::SE);
}

void SelectCardView::Unselect() {
    SoundUtil::Play(SoundId::SE_CardPut, false, SoundKind::SE);
}

void SelectCardView::DestroyCard() {
    Engine::RectTransform* root = _cardRootTransform.Get();
    // An empty root is a normal case, since the presenter also calls this before the first face
    // exists.
    if (root && root->ChildCount() > 0) Engine::Object::Destroy(root->GetChild(0)->GetGameObject());
}

void SelectCardView::SetUnlockButtonVisible(bool visible) {
    Engine::GameObject* overlay = _unlockObject.Get();
    // Without an overlay the tap button is left as it is too.
    if (!overlay) return;
    overlay->SetActive(visible);
    // SetEnable writes the same button flag, so the later of the two calls decides whether the
    // card takes taps.
    if (Engine::Button* button = _button.Get()) button->SetEnabled(!visible);
}

void SelectCardView::PlayLevelUpParticle(float /*unused*/) {
    if (ParticleController* particle = _levelUpParticle.Get()) particle->Play(true, 0.0f, false, nullptr);
}

void SelectCardView::SetParent(Engine::Transform* parent, bool worldPositionStays) {
    GetTransform()->SetParent(parent, worldPositionStays);
}
