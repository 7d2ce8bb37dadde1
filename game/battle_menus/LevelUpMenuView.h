/*
 * The outer shell of the shop: it decides which parts are visible and offers ItemRoot as the
 * parent for rows made elsewhere. It holds no levels or prices and does not know why it closes; a
 * button press calls the callback given to the latest Show, and the owner then hides the view.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include "game/services/ButtonView.h"

// Chosen by the presenter from the menu model's state; there is no value for hidden, since that
// case goes through SetVisible.
enum class LevelUpMenuDisplayType : int { Menu = 0, MenuAndStartButton = 1, StartButtonOnly = 2 };
// Names the entries of the text list. The close button's caption is not among them, as it is set
// through the button itself.
enum class LevelUpMenuTextKind : int { HeaderTitle = 0, StartButton = 1 };

// The growth shop's window: the three rows, a close button (opened from the HUD) and the start button (opened at
// the start of a run). Both buttons close it the same way.
class LevelUpMenuView : public Engine::Component {
public:
    LevelUpMenuView() = default;
    LevelUpMenuView(const LevelUpMenuView& other) = default;

    // Scene data.
    void SetStartButton(ButtonView* button) { _startButton = button; }
    void SetCloseButton(ButtonView* button) { _closeButton = button; }
    void SetItemRoot(Engine::RectTransform* root) { _itemRoot = root; }
    void SetWindowObject(Engine::GameObject* window) { _windowObject = window; }
    void SetWindowRoot(Engine::GameObject* root) { _windowRoot = root; }
    void SetTexts(std::vector<Engine::Ref<Engine::Text>> texts) { _texts = std::move(texts); }
    ButtonView* StartButton() const { return _startButton.Get(); }
    ButtonView* CloseButton() const { return _closeButton.Get(); }
    Engine::GameObject* WindowRoot() const { return _windowRoot.Get(); }

    void Show(std::function<void()> onClose, LevelUpMenuDisplayType type);
    void Hide() { SetVisible(false); }
    // Acts on the whole menu, while Show also switches the window root and window object inside
    // it.
    void SetVisible(bool visible) { GetGameObject()->SetActive(visible); }
    Engine::RectTransform* ItemRoot() const { return _itemRoot.Get(); }
    void SetText(LevelUpMenuTextKind kind, const std::string& text);

    void Start() override;

private:
    void Close();
    // Static and given a Ref, so it uses no member of the view after its wait.
    static Engine::Task<void> ReactivateWindowAsync(Engine::Ref<Engine::GameObject> window,
                                                    Engine::CancellationToken ct);

    Engine::Ref<ButtonView> _startButton;
    Engine::Ref<ButtonView> _closeButton;
    Engine::Ref<Engine::RectTransform> _itemRoot;
    Engine::Ref<Engine::GameObject> _windowObject;
    Engine::Ref<Engine::GameObject> _windowRoot;
    std::vector<Engine::Ref<Engine::Text>> _texts;
    // Replaced by each Show; empty before the first, when a press does nothing.
    std::function<void()> _onClose;
};
