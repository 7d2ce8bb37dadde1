#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// Indexes of the banner's texts.
enum class GameOverTextKind : int {
    GameOver = 0,
};

// The banner over the battle when the player falls: "game over", or "defeat" in a boss challenge.
class GameOverView : public Engine::Component {
public:
    GameOverView() = default;
    GameOverView(const GameOverView& other) = default;

    // Indexed by GameOverTextKind.
    void SetTexts(std::vector<Engine::Ref<Engine::Text>> texts) { _texts = std::move(texts); }
    Engine::Text* TextOf(GameOverTextKind kind) const;

    void Show(bool defeat);
    void Hide();

    void Start() override;

private:
    std::vector<Engine::Ref<Engine::Text>> _texts;
};
