/*
 * Runs a tab's visible side: it plays the tap sound and forwards the tap, loads the icon in the
 * background, and switches the tint and the notice icon. Setup supplies the parent, the icon key
 * and the tap callback.
 */
#include "game/cards/CardBookTabView.h"

#include "engine/async/DestroyToken.h"
#include "engine/reactive/AddTo.h"
#include "engine/render/Sprite.h"
#include "game/services/AddressableLoadUtil.h"
#include "game/services/SoundUtil.h"

void CardBookTabView::Awake() {
    _rectTransform = GetRectTransform();
}

void CardBookTabView::Start() {
    if (Engine::Button* button = _button.Get())
        Engine::AddTo(button->OnClickAsObservable().Subscribe([this](const Engine::Unit&) {
            SoundUtil::Play(SoundId::SE_ButtonPush, false, SoundKind::SE);
            // The callback is looked up at each tap, so Setup may run before or after Start.
            if (_onClick) _onClick();
        }),
                      this);
    SetNoticeIconVisible(false);
}

void CardBookTabView::Setup(Engine::Transform* parent, const std::string& iconLabel, std::function<void()> onClick) {
    GetTransform()->SetParent(parent, false);
    _onClick = std::move(onClick);
    // Not awaited: the tab is usable at once and its icon appears when loaded.
    LoadIconAsync(this, iconLabel).Forget();
}

Engine::Task<void> CardBookTabView::LoadIconAsync(Engine::Ref<CardBookTabView> self, std::string key) {
    Engine::CancellationToken ct = Engine::GetCancellationTokenOnDestroy(self.Get());
    Engine::Task<std::shared_ptr<Engine::Sprite>> load = AddressableLoadUtil::LoadAsync<Engine::Sprite>(key, ct, false);
    std::shared_ptr<Engine::Sprite> sprite = co_await load;
    // The tab may have been destroyed during the wait, so the reference is tested again before
    // use.
    if (self && self->_iconImage) self->_iconImage->SetSprite(std::move(sprite));
}

void CardBookTabView::SetFocus(bool selected) {
    if (Engine::Image* image = _tabImage.Get()) image->SetColor(selected ? kSelectedColor : kUnselectedColor);
}

void CardBookTabView::SetNoticeIconVisible(bool visible) {
    if (Engine::GameObject* notice = _noticeIcon.Get()) notice->SetActive(visible);
}
