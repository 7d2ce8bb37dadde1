#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

enum class LoadingScreenTextKind : int {
    Loading = 0,
    AppVersion = 1,
};

// The loading screen shown during scene changes; it writes the application's version at start.
class LoadingScreenView : public Engine::Component {
public:
    static constexpr const char* kVersionPrefix = "Ver. ";

    LoadingScreenView() = default;
    LoadingScreenView(const LoadingScreenView& other) = default;

    // Indexed by LoadingScreenTextKind.
    void SetTexts(std::vector<Engine::Ref<Engine::Text>> texts) { _texts = std::move(texts); }

    void Show();
    void Hide();

    void Start() override;

private:
    // Labels missing from the list are skipped.
    void SetText(LoadingScreenTextKind kind, std::string text);

    std::vector<Engine::Ref<Engine::Text>> _texts;
};
