/*
 * Drives the scene parts of one merge card for its owner. Start links the drag object's reports to
 * the callback that Setup stores, and a report that comes before a callback is stored is dropped.
 * Each scene part is looked up at the moment of use, and a missing one makes the call skip the
 * work that depends on it.
 */
#include "game/cards/MergeCardView.h"

#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/reactive/AddTo.h"

// The card id and the drag callback are left out, so a copy starts at -1 and reports to nobody
// until its own Setup and SetCardId.
MergeCardView::MergeCardView(const MergeCardView& other)
    : Component(other),
      _dragObject(other._dragObject),
      _disableMask(other._disableMask),
      _cardRootTransform(other._cardRootTransform),
      _mergeParticle(other._mergeParticle),
      _mergeableParticle(other._mergeableParticle),
      _cardLevelUpObject(other._cardLevelUpObject) {}

Engine::GameObject* MergeCardView::MergeParticleObject() const {
    ParticleController* particle = _mergeParticle.Get();
    return particle ? particle->GetGameObject() : nullptr;
}

void MergeCardView::Setup(Engine::Vector3 scale, DragCallback onDrag) {
    GetTransform()->SetLocalScale(scale);
    _onDrag = std::move(onDrag);
    if (Engine::RectTransform* root = _cardRootTransform.Get()) root->SetLocalRotation(Engine::Quaternion::Identity());
}

void MergeCardView::Start() {
    if (DragObject* drag = _dragObject.Get())
        Engine::AddTo(drag->DragEventSubject().Subscribe([this](const DragObject::DragEvent& e) {
            if (_onDrag) _onDrag(e.first, e.second);
        }),
                      drag);
}

void MergeCardView::SetCardId(int cardId) {
    _cardId = cardId;
    if (DragObject* drag = _dragObject.Get()) drag->Setup(cardId);
}

void MergeCardView::SetDragColliderActive(bool active) {
    DragObject* drag = _dragObject.Get();
    if (!drag) return;
    drag->SetColliderActive(active);
    // The mask is the inverse of the collider: active true switches it off. Without a drag object
    // neither of them changes.
    if (Engine::Image* mask = _disableMask.Get()) mask->SetEnabled(!active);
}

void MergeCardView::PlayMergeParticle(float scale) {
    ParticleController* particle = _mergeParticle.Get();
    if (!particle) return;
    particle->Play(true, 0.0f, false, nullptr);
    if (Engine::GameObject* levelUp = _cardLevelUpObject.Get()) {
        levelUp->GetTransform()->SetLocalScale({scale, scale, scale});
        // Off and on again, because an object still active from an earlier merge would not change
        // on SetActive(true) alone.
        levelUp->SetActive(false);
        levelUp->SetActive(true);
    }
}

void MergeCardView::PlayMergeableParticle(float /*unused*/) {
    if (ParticleController* particle = _mergeableParticle.Get()) particle->Play(true, 0.0f, false, nullptr);
}

void MergeCardView::StopMergeableParticle() {
    if (ParticleController* particle = _mergeableParticle.Get()) particle->Stop(true, true);
}

void MergeCardView::DestroyCard() {
    Engine::RectTransform* root = _cardRootTransform.Get();
    if (root && root->ChildCount() > 0) Engine::Object::Destroy(root->GetChild(0)->GetGameObject());
}

void MergeCardView::SetParent(Engine::Transform* parent, bool worldPositionStays) {
    GetTransform()->SetParent(parent, worldPositionStays);
}
