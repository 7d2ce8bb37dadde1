#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// One rank bonus line of the card detail: the bonus's text and its rank marks, dimmed until the rank is reached.
class CardRankExplanationView : public Engine::Component {
public:
    static constexpr Engine::Color EnabledTextColor{0.1226415f, 0.1226415f, 0.1226415f, 1.0f};
    // A grey that still reads on the detail's paper (4.5:1); the bonus's dimmed stars tell it is not reached.
    static constexpr Engine::Color DisabledTextColor{0.40f, 0.40f, 0.40f, 1.0f};
    static constexpr Engine::Color DisabledIconColor{0.8f, 0.8f, 0.8f, 0.5f};
    static constexpr Engine::Color EnabledIconColor{1.0f, 1.0f, 1.0f, 1.0f};

    CardRankExplanationView() = default;
    CardRankExplanationView(const CardRankExplanationView& other) = default;

    // Scene data.
    void SetTextLabel(Engine::Text* text) { _text = text; }
    void SetRankIcons(std::vector<Engine::Ref<Engine::Image>> icons) { _rankIcons = std::move(icons); }
    Engine::Text* TextLabel() const { return _text.Get(); }
    const std::vector<Engine::Ref<Engine::Image>>& RankIcons() const { return _rankIcons; }

    void SetRankEnable(bool enabled);
    void SetText(const std::string& text);

private:
    Engine::Ref<Engine::Text> _text;
    std::vector<Engine::Ref<Engine::Image>> _rankIcons;
};
