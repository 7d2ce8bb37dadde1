#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"

namespace Engine {

// How a graphic is drawn beyond its own colour: a tint, the main texture's offset and scale (a scrolling
// background moves the offset), and the named values below. Drawing has no shaders, so only these names mean
// anything; setting any other name is logged as an error. Copying makes an independent material.
class Material : public Object {
public:
    // The tint (the same as SetColor(Color)).
    static constexpr std::string_view kColor = "_Color";
    // A colour added over the graphic's own pixels, times _FlashAmount (0..1): the hurt and damage flashes.
    static constexpr std::string_view kFlashColor = "_FlashColor";
    static constexpr std::string_view kFlashAmount = "_FlashAmount";
    // 0: drawn as it is; 1: gone (the boss death fade).
    static constexpr std::string_view kFade = "_Fade";

    Material() = default;
    Material(const Material& other) = default;

    // The material every graphic uses until it is given its own.
    static const std::shared_ptr<Material>& Default();
    static bool IsKnownFloat(std::string_view name) { return name == kFlashAmount || name == kFade; }
    static bool IsKnownColor(std::string_view name) { return name == kColor || name == kFlashColor; }

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    Vector2 MainTextureOffset() const { return _offset; }
    void SetMainTextureOffset(Vector2 offset) { _offset = offset; }
    Vector2 MainTextureScale() const { return _scale; }
    void SetMainTextureScale(Vector2 scale) { _scale = scale; }

    bool HasFloat(std::string_view name) const { return _floats.find(name) != _floats.end(); }
    // 0 for a value never set.
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    bool HasColor(std::string_view name) const { return name == kColor || _colors.find(name) != _colors.end(); }
    // White for a colour never set.
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color value);

    // What drawing applies, worked out from the values above: the alpha factor of the fade and the flash colour
    // with its amount in alpha (zero alpha: no flash).
    float FadeAlpha() const;
    Color Flash() const;

private:
    // Sets a named value; a name drawing does not know is logged the first time this material is given it.
    template <class Map, class Value>
    void Store(Map& values, std::string_view name, Value value, bool known);

    Color _color = Color::White();
    Vector2 _offset{};
    Vector2 _scale{1.0f, 1.0f};
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, Color, std::less<>> _colors;
};

}  // namespace Engine
