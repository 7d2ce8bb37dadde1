/*
 * Pairs a cell with the transform its card face is built under; the presenter parents and scales
 * the cell and passes that transform to the face factory.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

// One card of the deck list: a cell holding the card face.
class ReadCardView : public Engine::Component {
public:
    ReadCardView() = default;
    // The copy refers to the same card root as the original.
    ReadCardView(const ReadCardView& other) : Component(other), _cardRootTransform(other._cardRootTransform) {}

    void SetCardRootTransform(Engine::RectTransform* root) { _cardRootTransform = root; }
    Engine::RectTransform* CardRootTransform() const { return _cardRootTransform.Get(); }

    void Setup(Engine::Vector3 scale);
    void SetParent(Engine::Transform* parent, bool worldPositionStays);

private:
    Engine::Ref<Engine::RectTransform> _cardRootTransform;
};
