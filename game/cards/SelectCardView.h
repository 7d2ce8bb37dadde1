#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/services/ButtonView.h"
#include "game/services/ParticleController.h"

// The root of a selectable card: a tap target over the card face, a dimming mask, the unlock overlay of a locked
// card and the level-up particle.
class SelectCardView : public Engine::Component {
public:
    SelectCardView() = default;
    SelectCardView(const SelectCardView& other);

    // Scene data.
    void SetDisableMask(Engine::Image* mask) { _disableMask = mask; }
    void SetButton(Engine::Button* button) { _button = button; }
    void SetCardRootTransform(Engine::RectTransform* root) { _cardRootTransform = root; }
    void SetLevelUpParticle(ParticleController* particle) { _levelUpParticle = particle; }
    void SetUnlockObject(Engine::GameObject* overlay) { _unlockObject = overlay; }
    void SetUnlockButton(ButtonView* button) { _unlockButton = button; }
    Engine::RectTransform* CardRootTransform() const { return _cardRootTransform.Get(); }
    Engine::Button* GetButton() const { return _button.Get(); }
    Engine::Image* DisableMask() const { return _disableMask.Get(); }
    Engine::GameObject* UnlockObject() const { return _unlockObject.Get(); }
    ButtonView* UnlockButton() const { return _unlockButton.Get(); }

    void Setup(std::function<void()> onClick, std::function<void()> onUnlockClick);
    void SetLocalScale(Engine::Vector3 scale) { GetTransform()->SetLocalScale(scale); }
    void SetEnable(bool enabled);
    void Select();
    void Unselect();
    // Removes the card face (the card root's first child).
    void DestroyCard();
    // A locked card shows its overlay and takes no taps.
    void SetUnlockButtonVisible(bool visible);
    void PlayLevelUpParticle(float unused);
    void SetParent(Engine::Transform* parent, bool worldPositionStays);

    void Start() override;

private:
    Engine::Ref<Engine::Image> _disableMask;
    Engine::Ref<Engine::Button> _button;
    Engine::Ref<Engine::RectTransform> _cardRootTransform;
    Engine::Ref<ParticleController> _levelUpParticle;
    Engine::Ref<Engine::GameObject> _unlockObject;
    Engine::Ref<ButtonView> _unlockButton;
    std::function<void()> _onClick;
    std::function<void()> _onUnlockClick;
};
