#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Image.h"
#include "game/services/DragEventKind.h"
#include "game/services/DragObject.h"
#include "game/services/ParticleController.h"

// The root of a merge card: a list cell holding the draggable card (its face, the mask that dims a card which
// may not receive the dragged one, the mergeable mark, the merge burst and the level-up effect).
class MergeCardView : public Engine::Component {
public:
    using DragCallback = std::function<void(DragEventKind, int)>;

    MergeCardView() = default;
    MergeCardView(const MergeCardView& other);

    // Scene data.
    void SetDragObject(DragObject* dragObject) { _dragObject = dragObject; }
    void SetDisableMask(Engine::Image* mask) { _disableMask = mask; }
    void SetCardRootTransform(Engine::RectTransform* root) { _cardRootTransform = root; }
    void SetMergeParticle(ParticleController* particle) { _mergeParticle = particle; }
    void SetMergeableParticle(ParticleController* particle) { _mergeableParticle = particle; }
    void SetCardLevelUpObject(Engine::GameObject* object) { _cardLevelUpObject = object; }

    DragObject* GetDragObject() const { return _dragObject.Get(); }
    Engine::Image* DisableMask() const { return _disableMask.Get(); }
    Engine::RectTransform* CardRootTransform() const { return _cardRootTransform.Get(); }
    ParticleController* MergeableParticle() const { return _mergeableParticle.Get(); }
    Engine::GameObject* MergeParticleObject() const;
    Engine::GameObject* CardLevelUpObject() const { return _cardLevelUpObject.Get(); }
    // -1 until set.
    int CardId() const { return _cardId; }

    void Setup(Engine::Vector3 scale, DragCallback onDrag);
    // The drag object carries the same id in its reports.
    void SetCardId(int cardId);
    // Off, the card can neither be dragged onto nor receive a dragged card, and shows dimmed.
    void SetDragColliderActive(bool active);
    // The level-up effect takes `scale` and starts again.
    void PlayMergeParticle(float scale);
    void PlayMergeableParticle(float unused);
    void StopMergeableParticle();
    // Removes the card face (the card root's first child).
    void DestroyCard();
    void SetParent(Engine::Transform* parent, bool worldPositionStays);

    void Start() override;

private:
    Engine::Ref<DragObject> _dragObject;
    Engine::Ref<Engine::Image> _disableMask;
    Engine::Ref<Engine::RectTransform> _cardRootTransform;
    Engine::Ref<ParticleController> _mergeParticle;
    Engine::Ref<ParticleController> _mergeableParticle;
    Engine::Ref<Engine::GameObject> _cardLevelUpObject;
    int _cardId = -1;
    DragCallback _onDrag;
};
