/*
 * Shows one row and reports its taps. Setup places the row and stores the callback, SetStatusText
 * later sets the value and the button together, and Start connects the button's click. The
 * _disabled flag links the last two, as the caption is worked out from it in both.
 */
#include "game/battle_menus/LevelUpMenuItemView.h"

#include "engine/core/Transform.h"
#include "engine/reactive/AddTo.h"
#include "game/battle_menus/LevelUpIconLoader.h"
#include "game/battle_menus/TextSlots.h"
#include "game/services/ButtonView.h"
#include "game/services/UiTextTable.h"

void LevelUpMenuItemView::SetButton(ButtonView* button) {
    _button = button;
}

void LevelUpMenuItemView::Setup(Engine::Transform* parent, const std::string& title, const std::string& iconLabel,
                                std::function<void()> onTap) {
    GetTransform()->SetParent(parent, false);
    _onTap = std::move(onTap);
    SetText(LevelUpMenuItemTextKind::StatusTitle, title);
    LevelUpIconLoader::Load(_iconImage.Get(), iconLabel, this);
}

void LevelUpMenuItemView::SetStatusText(const std::string& text, bool disabled) {
    SetText(LevelUpMenuItemTextKind::StatusValue, text);
    // Stored before the caption is set, because SetButtonCaption reads it.
    _disabled = disabled;
    SetButtonCaption();
    ButtonView* button = _button.Get();
    if (!button) return;
    button->SetInteractable(!disabled);
    // The wrapper and the engine button inside it each keep their own interactable state, so both
    // are set.
    if (Engine::Button* engineButton = button->GetButton()) engineButton->SetInteractable(!disabled);
}

void LevelUpMenuItemView::SetNoticeIconVisible(bool visible) {
    if (Engine::GameObject* notice = _noticeIcon.Get()) notice->SetActive(visible);
}

void LevelUpMenuItemView::SetText(LevelUpMenuItemTextKind kind, const std::string& text) {
    TextSlots::Set(_texts, kind, text);
}

std::string LevelUpMenuItemView::GetText(LevelUpMenuItemTextKind kind) const {
    return TextSlots::Get(_texts, kind);
}

void LevelUpMenuItemView::Start() {
    // The button widget plays the push sound itself.
    if (Engine::Button* button = _button ? _button->GetButton() : nullptr)
        Engine::AddTo(button->OnClickAsObservable().Subscribe([this](const Engine::Unit&) {
            // Looked up at the moment of the tap, so Setup may run before or after Start.
            if (_onTap) _onTap();
        }),
                      this);
    // Uses the flag as it stands, so a status set before Start keeps its caption.
    SetButtonCaption();
}

void LevelUpMenuItemView::SetButtonCaption() {
    // A ladder at its top reads MAX on its masked button.
    SetText(LevelUpMenuItemTextKind::Button, UiTextTable::GetText(_disabled ? UiTextKey::Max : UiTextKey::LvUp));
}
