#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/services/ButtonView.h"

enum class CarryOverTextKind : int {
    HeaderTitle = 0,
    Button = 1,
    KeepCount = 2,
};

// The carry-over window: the deck's cards to choose from, how many are chosen of how many to keep, the restart
// button and the rewarded ad for one more card to keep.
class CarryOverView : public Engine::Component {
public:
    // Chosen and to keep.
    static constexpr const char* kKeepCountFormat = "{} / {}";

    CarryOverView() = default;
    CarryOverView(const CarryOverView& other);

    // Scene data; the texts are indexed by CarryOverTextKind.
    void SetRestartButton(ButtonView* button) { _restartButton = button; }
    void SetKeepAdButton(ButtonView* button) { _keepAdButton = button; }
    void SetCardRoot(Engine::Transform* root) { _cardRoot = root; }
    void SetTexts(std::vector<Engine::Ref<Engine::Text>> texts) { _texts = std::move(texts); }
    ButtonView* RestartButton() const { return _restartButton.Get(); }
    ButtonView* KeepAdButton() const { return _keepAdButton.Get(); }
    Engine::Transform* CardRoot() const { return _cardRoot.Get(); }
    Engine::Text* TextOf(CarryOverTextKind kind) const;

    void Show(std::function<void()> onRestart, std::function<void()> onKeepAd);
    void Hide() { SetVisible(false); }
    void SetVisible(bool visible);
    // The restart button takes presses only while exactly `max` cards are chosen.
    void SetCount(int selected, int max);
    void SetMaxCount(int max) { SetCount(_selectedCount, max); }
    void HideKeepAdButton();
    void SetText(CarryOverTextKind kind, const std::string& text);

    void Start() override;

private:
    Engine::Ref<ButtonView> _restartButton;
    Engine::Ref<ButtonView> _keepAdButton;
    Engine::Ref<Engine::Transform> _cardRoot;
    std::vector<Engine::Ref<Engine::Text>> _texts;
    std::function<void()> _onRestart;
    std::function<void()> _onKeepAd;
    int _selectedCount = 0;
    int _maxCount = 0;
    // Shown before its first Start: Start leaves it up.
    bool _shown = false;
};
