#pragma once

#include <string>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

// The icon of a card category, by the 1-based category number (the CardCategory value + 1).
class CardCategoryIconView : public Engine::Component {
public:
    CardCategoryIconView() = default;
    CardCategoryIconView(const CardCategoryIconView& other) : Component(other), _categoryImage(other._categoryImage) {}

    static std::string IconKey(int category);

    void SetCategoryImage(Engine::Image* image) { _categoryImage = image; }
    Engine::Image* CategoryImage() const { return _categoryImage.Get(); }
    // Starts the icon's load without waiting; the load that arrives last wins.
    void Setup(int category);

private:
    static Engine::Task<void> LoadAsync(Engine::Ref<CardCategoryIconView> self, std::string key);

    Engine::Ref<Engine::Image> _categoryImage;
};
