/*
 * Turns a sort order into the button's sprite and label, and a click into a sound followed by the
 * callback given to Setup.
 */
#include "game/cards/SortButtonView.h"

#include "engine/reactive/AddTo.h"
#include "game/services/SoundUtil.h"

void SortButtonView::SetSortType(SortOrder order) {
    // A negative order casts to a huge index, so the size checks below reject it too.
    const auto index = static_cast<size_t>(order);
    if (Engine::Image* image = _sortImage.Get(); image && index < _sortSprites.size())
        image->SetSprite(_sortSprites[index]);
    if (Engine::Text* label = _sortLabel.Get(); label && index < kSortLabels.size()) label->SetText(kSortLabels[index]);
}

void SortButtonView::Start() {
    Engine::Button* button = _button.Get();
    if (!button) return;
    Engine::AddTo(button->OnClickAsObservable().Subscribe([this](const Engine::Unit&) {
        SoundUtil::Play(SoundId::SE_ButtonPush, false, SoundKind::SE);
        if (_onClick) _onClick();
    }),
                  this);
}
