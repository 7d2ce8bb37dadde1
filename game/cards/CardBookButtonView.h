#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/services/ButtonView.h"

// The HUD's card book button with its badge. Its tap belongs to the battle screen, which opens the book.
class CardBookButtonView : public ButtonView {
public:
    CardBookButtonView() = default;
    CardBookButtonView(const CardBookButtonView& other) = default;

    void SetNoticeObject(Engine::GameObject* notice) { _noticeObject = notice; }
    Engine::GameObject* NoticeObject() const { return _noticeObject.Get(); }
    void SetNoticeVisible(bool visible) {
        if (Engine::GameObject* notice = _noticeObject.Get()) notice->SetActive(visible);
    }

private:
    Engine::Ref<Engine::GameObject> _noticeObject;
};
