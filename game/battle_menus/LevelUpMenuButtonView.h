#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/services/ButtonView.h"

// The HUD's level-up button with its notice mark (shown while some next level is affordable).
class LevelUpMenuButtonView : public ButtonView {
public:
    LevelUpMenuButtonView() = default;
    LevelUpMenuButtonView(const LevelUpMenuButtonView& other) = default;

    void SetNoticeObject(Engine::GameObject* notice) { _noticeObject = notice; }
    void SetNoticeVisible(bool visible) {
        if (Engine::GameObject* notice = _noticeObject.Get()) notice->SetActive(visible);
    }
    bool IsNoticeVisible() const { return _noticeObject && _noticeObject->ActiveSelf(); }

private:
    Engine::Ref<Engine::GameObject> _noticeObject;
};
