#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Vector2.h"
#include "game/services/ButtonView.h"

// How a button looks: the tinted button picture, an optional icon above an optional caption. A button that
// plays an ad carries the ad mark at its left, its caption moved right of it.
struct ButtonViewStyle {
    Engine::Color color = Engine::Color::FromHex(0x3D4A85);
    std::string iconKey;
    std::string caption;
    float captionSize = 48.0f;
    bool isDeny = false;
    bool adMark = false;
};

// Builds the objects of a ButtonView on an existing rect. The disable mask is the last child, so it draws above
// the button and takes the touches: a masked button cannot be pressed, while the engine button stays
// interactable underneath. Button and mask take a touch of at least kMinTouchSize whatever the picture's size; the
// screens space their buttons so that these areas never overlap.
class ButtonViewBuilder {
public:
    static constexpr const char* kButtonSpriteKey = "Sprite/UI/Button";
    static constexpr const char* kAdMarkSpriteKey = "Sprite/UI/AdMark";
    // A finger's touch on a phone: 44 dp of the 360 dp that the 1080-unit canvas is wide.
    static constexpr Engine::Vector2 kMinTouchSize{132.0f, 132.0f};
    // Room the ad mark takes at a button's left, and its size.
    static constexpr float kAdMarkRoom = 84.0f;
    static constexpr float kAdMarkSize = 64.0f;

    // The caption colour that reads on a button of `color`: the light text, or the night on gold, green and the
    // other light colours.
    static Engine::Color InkFor(Engine::Color color);
    // The ad mark on a button face built here (for a button whose caption area is laid out by its screen).
    static void AddAdMark(Engine::RectTransform* face);
    // Makes the button its window's answer to the back key (its Close, "No thanks" or Cancel).
    static void AnswerBackKey(ButtonView* view);

    // A widget that extends ButtonView (TView) is built the same way.
    template <class TView = ButtonView>
    static TView* Build(Engine::RectTransform* rect, const ButtonViewStyle& style) {
        auto* view = rect->GetGameObject()->AddComponent<TView>();
        Fill(view, rect, style);
        return view;
    }

    // A widget that extends ButtonView (TView) taking over a plain view's button on the same object: the button,
    // its picture, the disable mask and the deny look. The caller destroys the old view once nothing refers to it.
    template <class TView>
    static TView* TakeOver(const ButtonView& old) {
        auto* view = old.GetGameObject()->AddComponent<TView>();
        CopyParts(old, *view);
        return view;
    }

private:
    static void Fill(ButtonView* view, Engine::RectTransform* rect, const ButtonViewStyle& style);
    static void CopyParts(const ButtonView& from, ButtonView& to);
};
