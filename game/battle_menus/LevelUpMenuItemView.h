/*
 * A passive row: it is told what to show and passes taps to a single callback, knowing nothing of
 * prices or levels. Setup is called once the row exists, and SetStatusText and
 * SetNoticeIconVisible follow whenever the value or the money changes.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include "game/services/ButtonView.h"
namespace Engine {
class Transform;
}

// Names the entries of the text list. Button is the caption, which the view chooses itself from
// the disabled state.
enum class LevelUpMenuItemTextKind : int { StatusTitle = 0, StatusValue = 1, Button = 2 };

// One level-up row: the ladder's icon, name and current value, its level-up button and the notice mark.
class LevelUpMenuItemView : public Engine::Component {
public:
    LevelUpMenuItemView() = default;
    LevelUpMenuItemView(const LevelUpMenuItemView& other) = default;

    // Scene data.
    void SetIconImage(Engine::Image* image) { _iconImage = image; }
    void SetButton(ButtonView* button);
    void SetNoticeIcon(Engine::GameObject* notice) { _noticeIcon = notice; }
    void SetTexts(std::vector<Engine::Ref<Engine::Text>> texts) { _texts = std::move(texts); }
    ButtonView* Button() const { return _button.Get(); }

    void Setup(Engine::Transform* parent, const std::string& title, const std::string& iconLabel,
               std::function<void()> onTap);
    // A disabled row's button shows its mask and cannot be pressed.
    void SetStatusText(const std::string& text, bool disabled);
    void SetNoticeIconVisible(bool visible);
    void SetText(LevelUpMenuItemTextKind kind, const std::string& text);
    std::string GetText(LevelUpMenuItemTextKind kind) const;
    // Reads the mark's own active flag; a row without a mark counts as not showing one.
    bool IsNoticeIconVisible() const { return _noticeIcon && _noticeIcon->ActiveSelf(); }

    void Start() override;

private:
    void SetButtonCaption();

    Engine::Ref<Engine::Image> _iconImage;
    Engine::Ref<ButtonView> _button;
    Engine::Ref<Engine::GameObject> _noticeIcon;
    std::vector<Engine::Ref<Engine::Text>> _texts;
    // Empty until Setup; a tap before that is ignored.
    std::function<void()> _onTap;
    // Starts as false, so a row without a status yet has the level-up caption.
    bool _disabled = false;
};
