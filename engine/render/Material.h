#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"

namespace Engine {

// How a graphic is drawn beyond its own colour: a tint, the main texture's offset and scale (a scrolling
// background moves the offset), and named values a backend may understand. Copying makes an independent material.
class Material : public Object {
public:
    Material() = default;
    Material(const Material& other) = default;

    // The material every graphic uses until it is given its own.
    static const std::shared_ptr<Material>& Default();

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    Vector2 MainTextureOffset() const { return _offset; }
    void SetMainTextureOffset(Vector2 offset) { _offset = offset; }
    Vector2 MainTextureScale() const { return _scale; }
    void SetMainTextureScale(Vector2 scale) { _scale = scale; }

    bool HasFloat(const std::string& name) const { return _floats.count(name) != 0; }
    // 0 for a value never set.
    float GetFloat(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { _floats[name] = value; }
    bool HasColor(const std::string& name) const { return _colors.count(name) != 0; }
    // White for a colour never set.
    Color GetColor(const std::string& name) const;
    void SetColor(const std::string& name, Color value) { _colors[name] = value; }

private:
    Color _color = Color::White();
    Vector2 _offset{};
    Vector2 _scale{1.0f, 1.0f};
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, Color, std::less<>> _colors;
};

}  // namespace Engine
