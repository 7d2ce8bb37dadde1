#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Observable.h"
#include "engine/ui/Text.h"
#include "game/services/ButtonView.h"

enum class UiTextKey : int;

// A popup that offers something for watching an ad, or no thanks. Its first three texts are the title and the two
// lines that explain the offer; an offer may carry more after them.
class RewardedOfferPopupView : public Engine::Component {
public:
    // Scene data.
    void SetAdButton(ButtonView* button) { _adButton = button; }
    void SetCloseButton(ButtonView* button) { _closeButton = button; }
    void SetTexts(std::vector<Engine::Ref<Engine::Text>> texts) { _texts = std::move(texts); }
    ButtonView* AdButton() const { return _adButton.Get(); }
    ButtonView* CloseButton() const { return _closeButton.Get(); }

    Engine::Observable<Engine::Unit> OnAdButtonClicked();
    Engine::Observable<Engine::Unit> OnCloseButtonClicked();
    void Show();
    void Hide();

    void Start() override;

protected:
    struct OfferTexts {
        UiTextKey title;
        const char* titleSuffix;
        UiTextKey explanation1;
        UiTextKey explanation2;
    };

    explicit RewardedOfferPopupView(const OfferTexts& texts) : _offerTexts(texts) {}
    RewardedOfferPopupView(const RewardedOfferPopupView& other) = default;

    // The text at `index`, or none.
    Engine::Text* TextAt(size_t index) const;
    void SetTextAt(size_t index, const std::string& text);

private:
    OfferTexts _offerTexts;
    Engine::Ref<ButtonView> _adButton;
    Engine::Ref<ButtonView> _closeButton;
    std::vector<Engine::Ref<Engine::Text>> _texts;
};
