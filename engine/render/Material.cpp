#include "engine/render/Material.h"

namespace Engine {

const std::shared_ptr<Material>& Material::Default() {
    static const std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>();
        m->SetName("Default UI Material");
        return m;
    }();
    return material;
}

float Material::GetFloat(const std::string& name) const {
    auto it = _floats.find(name);
    return it == _floats.end() ? 0.0f : it->second;
}

Color Material::GetColor(const std::string& name) const {
    auto it = _colors.find(name);
    return it == _colors.end() ? Color::White() : it->second;
}

}  // namespace Engine
