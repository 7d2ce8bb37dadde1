/*
 * Stores a material's named values and turns them into the two results drawing asks for, a fade
 * factor and a flash colour. The tint has a field of its own, while other names go through Store
 * into a map.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"

namespace Engine {

namespace {
float Clamp01(float v) {
    // Written as a negation so that NaN also becomes 0.
    if (!(v > 0.0f)) return 0.0f;
    return v > 1.0f ? 1.0f : v;
}
}  // namespace

const std::shared_ptr<Material>& Material::Default() {
    // One shared instance, so changing it changes every graphic that still uses it.
    static const std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>();
        m->SetName("Default UI Material");
        return m;
    }();
    return material;
}

template <class Map, class Value>
void Material::Store(Map& values, std::string_view name, Value value, bool known) {
    // The maps compare string views directly, so setting an existing name builds no string.
    auto it = values.find(name);
    if (it != values.end()) {
        it->second = value;
        return;
    }
    // Reported once per material and name: a tween setting it every frame must not flood the log.
    if (!known)
        Log::Error("Material '" + Name() + "': '" + std::string(name) + "' is not a value drawing understands");
    values.emplace(std::string(name), value);
}

float Material::GetFloat(std::string_view name) const {
    auto it = _floats.find(name);
    return it == _floats.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view name, float value) {
    Store(_floats, name, value, IsKnownFloat(name));
}

Color Material::GetColor(std::string_view name) const {
    if (name == kColor) return _color;
    auto it = _colors.find(name);
    return it == _colors.end() ? Color::White() : it->second;
}

void Material::SetColor(std::string_view name, Color value) {
    if (name == kColor) {
        _color = value;
        return;
    }
    Store(_colors, name, value, IsKnownColor(name));
}

float Material::FadeAlpha() const {
    if (_floats.empty()) return 1.0f;
    // A fade of 0.25 leaves an alpha of 0.75.
    return 1.0f - Clamp01(GetFloat(kFade));
}

Color Material::Flash() const {
    if (_floats.empty()) return Color::Clear();
    const float amount = Clamp01(GetFloat(kFlashAmount));
    // A flash colour without a positive amount shows nothing.
    if (amount <= 0.0f) return Color::Clear();
    const Color c = HasColor(kFlashColor) ? GetColor(kFlashColor) : Color::White();
    // A colour alpha of 0.8 at amount 0.5 gives 0.4.
    return {c.r, c.g, c.b, c.a * amount};
}

}  // namespace Engine
