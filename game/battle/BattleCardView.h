#pragma once

#include <memory>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/services/ParticleController.h"

// One card on the battle screen: it sits in the deck pile, rides the belt, flips face up, grows at the
// activation point, shakes when it fires, drops into the graveyard and flies back. Each movement is awaitable
// and runs on a ProgressTimer; the view keeps no battle state of its own.
class BattleCardView : public Engine::Component {
public:
    static constexpr Engine::Vector3 kFaceUp{0.0f, 0.0f, 0.0f};
    static constexpr Engine::Vector3 kFaceDown{0.0f, 180.0f, 0.0f};
    static constexpr float kActivateGrowth = 1.25f;
    static constexpr float kNewCardMoveTime = 0.1f;
    // The share of the way back to the deck after which the card goes on top of the others.
    static constexpr float kDeckReorderShare = 0.2f;

    BattleCardView() = default;
    BattleCardView(const BattleCardView& other)
        : Component(other),
          _cardRootTransform(other._cardRootTransform),
          _activateParticle(other._activateParticle),
          _cardBackObject(other._cardBackObject) {}

    // The parts of the template. The back is drawn over the face while the card root turns its back to the
    // screen (beyond 90 degrees about the vertical axis).
    void SetParts(Engine::RectTransform* cardRoot, ParticleController* activateParticle,
                  Engine::GameObject* cardBack);

    // Linear blend of each Euler angle in degrees (not along the shortest arc); t at or below 0 gives `from`,
    // t is capped at 1.
    static Engine::Vector3 BlendEuler(Engine::Vector3 from, Engine::Vector3 to, float t);

    void Setup(bool faceUp);
    void SetParent(Engine::Transform* parent, bool worldPositionStays);
    void SetAnchoredPosition(Engine::Vector2 position);
    Engine::RectTransform* CardRootTransform() const { return _cardRootTransform.Get(); }
    ParticleController* ActivateParticle() const { return _activateParticle.Get(); }
    bool IsShowingBack() const { return _cardBackObject && _cardBackObject->ActiveSelf(); }
    void PlayActivateParticle(float scale);

    Engine::Task<void> MoveToLaneAsync(float duration, Engine::Vector3 laneStartPosition, Engine::CancellationToken ct);
    Engine::Task<void> MoveToLaneEndAsync(float duration, Engine::Vector3 laneEndPosition, Engine::CancellationToken ct);
    Engine::Task<void> MoveToActivateAsync(float duration, Engine::Vector3 activatePosition,
                                           Engine::CancellationToken ct);
    Engine::Task<void> ShakeAsync(float duration, Engine::CancellationToken ct);
    Engine::Task<void> MoveToGraveyardAsync(float duration, Engine::Vector3 graveyardPosition,
                                            Engine::CancellationToken ct);
    Engine::Task<void> MoveToDeckAsync(float duration, Engine::Vector3 deckPosition, Engine::CancellationToken ct);
    Engine::Task<void> MoveToNewCardAsync(Engine::Vector3 newCardPosition, Engine::CancellationToken ct);

    void Awake() override;

private:
    // The card root's world rotation from Euler angles; the back shows while it faces away.
    void SetCardRootEuler(Engine::Vector3 euler);
    Engine::Vector3 CardRootEuler() const;
    // Last among its siblings: drawn over the other cards.
    void BringToFront();

    Engine::Ref<Engine::RectTransform> _cardRootTransform;
    Engine::Ref<ParticleController> _activateParticle;
    Engine::Ref<Engine::GameObject> _cardBackObject;
    Engine::Ref<Engine::RectTransform> _rectTransform;
    Engine::Vector3 _particleBaseScale{1.0f, 1.0f, 1.0f};
};
