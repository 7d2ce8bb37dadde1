#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/services/ButtonView.h"

// The HUD's boss challenge button, with a badge that shows while a key is held.
class BossChallengeButtonView : public ButtonView {
public:
    BossChallengeButtonView() = default;
    BossChallengeButtonView(const BossChallengeButtonView& other) = default;

    void SetNoticeObject(Engine::GameObject* notice) { _noticeObject = notice; }
    Engine::GameObject* NoticeObject() const { return _noticeObject.Get(); }

    void SetNoticeVisible(bool visible) {
        if (Engine::GameObject* notice = _noticeObject.Get()) notice->SetActive(visible);
    }

private:
    Engine::Ref<Engine::GameObject> _noticeObject;
};
