/*
 * Passes calls on to the engine parts that the button is wired to, and plays the click sound. The
 * parts come from the setters or from Reset and are checked at each use. The button has to be in
 * place before Start, which subscribes to the one it finds then.
 */
#include "game/services/ButtonView.h"

#include "engine/core/GameObject.h"
#include "engine/reactive/AddTo.h"
#include "game/services/SoundUtil.h"

void ButtonView::SetInteractable(bool interactable) {
    if (Engine::Image* mask = _disableMask.Get()) mask->GetGameObject()->SetActive(!interactable);
}

void ButtonView::SetButtonImageEnabled(bool enabled) {
    if (Engine::Image* image = _buttonImage.Get()) image->SetEnabled(enabled);
}

void ButtonView::SetButtonText(int index, const std::string& text) {
    if (index < 0 || index >= static_cast<int>(_buttonTexts.size())) return;
    // Setting the text lays it out again, which is the renderer's refresh of its input form.
    if (Engine::Text* label = _buttonTexts[static_cast<size_t>(index)].Get()) label->SetText(text);
}

void ButtonView::SetActive(bool active) {
    GetGameObject()->SetActive(active);
}

void ButtonView::Reset() {
    Engine::Button* button = GetGameObject()->GetComponentInChildren<Engine::Button>(true);
    _button = button;
    _buttonImage = button ? button->GetComponent<Engine::Image>() : nullptr;
    _buttonTexts.clear();
    // The order of this search becomes the index that SetButtonText takes. The disable mask and
    // the deny flag are left as they were.
    for (Engine::Text* label : GetGameObject()->GetComponentsInChildren<Engine::Text>(true))
        _buttonTexts.emplace_back(label);
}

void ButtonView::Start() {
    Engine::Button* button = _button.Get();
    if (!button) return;
    // The handler captures this, so AddTo ties the subscription to the component's life. The deny
    // flag is read at each click, so changing it after Start still changes the sound.
    Engine::AddTo(button->OnClickAsObservable().Subscribe([this](const Engine::Unit&) {
        SoundUtil::Play(_isDeny ? SoundId::SE_ButtonCancel : SoundId::SE_ButtonPush, false, SoundKind::SE);
    }),
                  this);
}
