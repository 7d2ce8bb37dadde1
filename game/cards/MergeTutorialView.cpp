/*
 * Fills in its labels once at Start, then stays inactive until Show. Show stores the callback and
 * activates the object; a press of OK only runs that callback, so closing is left to the caller,
 * through Hide.
 */
#include "game/cards/MergeTutorialView.h"

#include "engine/core/GameObject.h"
#include "engine/reactive/AddTo.h"
#include "engine/ui/UiEventStream.h"
#include "game/services/LocalizedText.h"
#include "game/services/UiTextTable.h"

void MergeTutorialView::Start() {
    if (ButtonView* ok = _okButton.Get()) {
        Engine::AddTo(
            Engine::UiEventStream<Engine::Unit>(ok, &ButtonView::onClick).Subscribe([this](const Engine::Unit&) {
                // Read at the moment of the press, so the callback of the latest Show is the one
                // that runs.
                if (_onOk) _onOk();
            }),
            this);
        ok->SetButtonText(UiTextTable::GetText(UiTextKey::OK));
    }
    const std::pair<MergeTutorialTextKind, const char*> entries[] = {
        {MergeTutorialTextKind::Title, kTitleEntry}, {MergeTutorialTextKind::Explanation, kExplanationEntry}};
    for (const auto& [kind, entry] : entries) {
        const auto index = static_cast<size_t>(kind);
        // A scene list shorter than the enum leaves the remaining labels as they are.
        if (index < _texts.size())
            if (Engine::Text* text = _texts[index].Get())
                text->SetText(LocalizedText::Get(UiTextTable::TableName, entry));
    }
    GetGameObject()->SetActive(false);
}

void MergeTutorialView::Show(std::function<void()> onOk) {
    _onOk = std::move(onOk);
    GetGameObject()->SetActive(true);
}

void MergeTutorialView::Hide() {
    GetGameObject()->SetActive(false);
}
