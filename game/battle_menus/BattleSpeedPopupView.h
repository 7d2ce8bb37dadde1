#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Observable.h"
#include "engine/ui/Text.h"
#include "game/services/ButtonView.h"

// Indexes of the popup's texts.
enum class BattleSpeedPopupTextKind : int {
    Title = 0,
    Explanation1 = 1,
    Explanation2 = 2,
    Speed = 3,
};

// The speed-up offer: a rewarded ad for a faster battle, or no thanks.
class BattleSpeedPopupView : public Engine::Component {
public:
    static constexpr const char* kSpeedText = "x1.5";

    BattleSpeedPopupView() = default;
    BattleSpeedPopupView(const BattleSpeedPopupView& other) = default;

    void SetAdButton(ButtonView* button) { _adButton = button; }
    void SetCloseButton(ButtonView* button) { _closeButton = button; }
    // Indexed by BattleSpeedPopupTextKind.
    void SetTexts(std::vector<Engine::Ref<Engine::Text>> texts) { _texts = std::move(texts); }
    Engine::Text* TextOf(BattleSpeedPopupTextKind kind) const;
    ButtonView* AdButton() const { return _adButton.Get(); }
    ButtonView* CloseButton() const { return _closeButton.Get(); }

    Engine::Observable<Engine::Unit> OnAdButtonClicked();
    Engine::Observable<Engine::Unit> OnCloseButtonClicked();
    void Show();
    void Hide();

    void Start() override;

private:
    Engine::Ref<ButtonView> _adButton;
    Engine::Ref<ButtonView> _closeButton;
    std::vector<Engine::Ref<Engine::Text>> _texts;
};
