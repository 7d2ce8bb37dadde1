#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Observable.h"
#include "engine/ui/Text.h"
#include "game/services/ButtonView.h"

// Indexes of the popup's texts.
enum class AutoRevivePopupTextKind : int {
    Title = 0,
    Explanation1 = 1,
    Explanation2 = 2,
};

// The revive offer at a game over: a rewarded ad to get back up, or no thanks.
class AutoRevivePopupView : public Engine::Component {
public:
    // Makes the title a question.
    static constexpr const char* kTitleSuffix = "?";

    AutoRevivePopupView() = default;
    AutoRevivePopupView(const AutoRevivePopupView& other) = default;

    // Scene data; the texts are indexed by AutoRevivePopupTextKind.
    void SetAdButton(ButtonView* button) { _adButton = button; }
    void SetCloseButton(ButtonView* button) { _closeButton = button; }
    void SetTexts(std::vector<Engine::Ref<Engine::Text>> texts) { _texts = std::move(texts); }
    Engine::Text* TextOf(AutoRevivePopupTextKind kind) const;
    ButtonView* AdButton() const { return _adButton.Get(); }
    ButtonView* CloseButton() const { return _closeButton.Get(); }

    Engine::Observable<Engine::Unit> OnAdButtonClicked();
    Engine::Observable<Engine::Unit> OnCloseButtonClicked();
    void Show();
    void Hide();

    void Start() override;

private:
    void SetText(AutoRevivePopupTextKind kind, const std::string& text);

    Engine::Ref<ButtonView> _adButton;
    Engine::Ref<ButtonView> _closeButton;
    std::vector<Engine::Ref<Engine::Text>> _texts;
};
