/*
 * Scales the whole cell but resets the rotation of its card root alone, and skips that when no
 * root is set.
 */
#include "game/cards/ReadCardView.h"

#include "engine/core/Quaternion.h"

void ReadCardView::Setup(Engine::Vector3 scale) {
    GetTransform()->SetLocalScale(scale);
    if (Engine::RectTransform* root = _cardRootTransform.Get()) root->SetLocalRotation(Engine::Quaternion::Identity());
}

void ReadCardView::SetParent(Engine::Transform* parent, bool worldPositionStays) {
    GetTransform()->SetParent(parent, worldPositionStays);
}
