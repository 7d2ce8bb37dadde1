#pragma once

#include <array>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cards/SortOrder.h"

// The button that flips a card list between ascending and descending and shows the direction as a sprite and in
// words.
class SortButtonView : public Engine::Component {
public:
    SortButtonView() = default;
    SortButtonView(const SortButtonView& other) = default;

    // Scene data; the sprites are indexed by SortOrder.
    void SetButton(Engine::Button* button) { _button = button; }
    void SetSortImage(Engine::Image* image) { _sortImage = image; }
    void SetSortSprites(std::array<std::shared_ptr<Engine::Sprite>, 2> sprites) { _sortSprites = std::move(sprites); }
    void SetSortLabel(Engine::Text* label) { _sortLabel = label; }
    Engine::Text* SortLabel() const { return _sortLabel.Get(); }
    // The order in words, indexed by SortOrder: the levels the list runs through.
    static constexpr std::array<const char*, 2> kSortLabels{"Lv 1\u21929", "Lv 9\u21921"};
    Engine::Button* GetButton() const { return _button.Get(); }
    Engine::Image* SortImage() const { return _sortImage.Get(); }

    void Setup(std::function<void()> onClick) { _onClick = std::move(onClick); }
    void SetSortType(SortOrder order);

    void Start() override;

private:
    Engine::Ref<Engine::Button> _button;
    Engine::Ref<Engine::Image> _sortImage;
    Engine::Ref<Engine::Text> _sortLabel;
    std::array<std::shared_ptr<Engine::Sprite>, 2> _sortSprites;
    std::function<void()> _onClick;
};
