#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/EventHandlers.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace Engine

namespace BrelFramework::Fw {

// The look shared by the framework's screens: the game's palette, type sizes and flat rounded shapes, drawn in
// code (a rounded rectangle is rasterised once at the screen's scale and shared).
class FrameworkUi {
public:
    struct Palette {
        static constexpr Engine::Color Night = Engine::Color::FromHex(0x1B2240);
        static constexpr Engine::Color Panel = Engine::Color::FromHex(0x2B3563);
        static constexpr Engine::Color PanelLight = Engine::Color::FromHex(0x3D4A85);
        static constexpr Engine::Color Band = Engine::Color::FromHex(0x222A52);
        static constexpr Engine::Color Outline = Engine::Color::FromHex(0x11162E);
        static constexpr Engine::Color Text = Engine::Color::FromHex(0xF4F1E8);
        static constexpr Engine::Color MutedText = Engine::Color::FromHex(0xA9B1D6);
        static constexpr Engine::Color Gold = Engine::Color::FromHex(0xF5C542);
        static constexpr Engine::Color Teal = Engine::Color::FromHex(0x3ED6C5);
    };
    static constexpr float TitleSize = 64.0f;
    static constexpr float ButtonSize = 48.0f;
    static constexpr float BodySize = 40.0f;
    static constexpr float SmallSize = 32.0f;
    static constexpr float Radius = 24.0f;
    static constexpr float OutlineWidth = 4.0f;
    // The string table of the framework's screens.
    static constexpr const char* TextTable = "FrameworkTable";

    // A rounded rectangle of `size` canvas units; top and bottom corners may differ (a title band).
    static std::shared_ptr<Engine::Sprite> RoundedRect(Engine::Vector2 size, float topRadius, float bottomRadius,
                                                       Engine::Color fill, float outlineWidth = 0.0f,
                                                       Engine::Color outline = Engine::Color::Clear());
    static std::shared_ptr<Engine::Sprite> Circle(float diameter, Engine::Color fill, float outlineWidth = 0.0f,
                                                  Engine::Color outline = Engine::Color::Clear());

    // A user-interface object centred on its parent's point `anchor` (0..1), offset by `position`.
    static Engine::GameObject* Node(std::string name, Engine::Transform* parent, Engine::Vector2 anchor,
                                    Engine::Vector2 position, Engine::Vector2 size);
    // A user-interface object filling its parent.
    static Engine::GameObject* Fill(std::string name, Engine::Transform* parent);
    static Engine::Image* AddImage(Engine::GameObject* go, std::shared_ptr<Engine::Sprite> sprite,
                                   Engine::Color color = Engine::Color::White());
    static Engine::Text* AddLabel(Engine::GameObject* go, std::string text, float size, bool bold, Engine::Color color,
                                  Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter);
    struct PopupParts {
        Engine::GameObject* root;   // shadow and panel: scale this one to pop the popup in
        Engine::GameObject* panel;  // the panel, below its title band
    };
    // A rounded panel of `size` centred on the parent, with its shadow and a darker title band holding `title`.
    static PopupParts Popup(std::string name, Engine::Transform* parent, Engine::Vector2 size,
                            const std::string& title);
    // A rounded button with a bold label that presses to 0.95.
    static Engine::Button* AddButton(std::string name, Engine::Transform* parent, Engine::Vector2 anchor,
                                     Engine::Vector2 position, Engine::Vector2 size, const std::string& label,
                                     Engine::Color fill, Engine::Color labelColor);

    // The entry of the framework's string table; the key itself (logged) when it has none.
    static std::string Localized(std::string_view key);
    // Scale of the screen against the 1080-unit reference width: how many pixels a canvas unit takes.
    static float PixelsPerUnit();
};

// Shrinks its object to 0.95 while pressed.
class ButtonPressScale : public Engine::Component,
                         public Engine::IPointerDownHandler,
                         public Engine::IPointerUpHandler {
public:
    ButtonPressScale() = default;
    ButtonPressScale(const ButtonPressScale& other) = default;

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnDisable() override;
};

}  // namespace BrelFramework::Fw
