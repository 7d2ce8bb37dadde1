/*
 * Switches a loading screen on and off and writes its texts by kind, with the version filled in at
 * Start.
 */
#include "game/services/LoadingScreenView.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

void LoadingScreenView::Show() {
    GetGameObject()->SetActive(true);
}

void LoadingScreenView::Hide() {
    GetGameObject()->SetActive(false);
}

void LoadingScreenView::Start() {
    SetText(LoadingScreenTextKind::AppVersion, kVersionPrefix + Engine::Application::Version());
}

void LoadingScreenView::SetText(LoadingScreenTextKind kind, std::string text) {
    const auto index = static_cast<size_t>(kind);
    // A kind without an entry is ignored, which covers a view whose texts were not set.
    if (index >= _texts.size()) return;
    if (Engine::Text* label = _texts[index].Get()) label->SetText(std::move(text));
}
