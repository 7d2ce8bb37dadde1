/*
 * Plays a card's movements as awaitable coroutines. Each one records its starting pose, starts a
 * ProgressTimer whose callback sets the pose for progress t, and waits until that timer stops.
 * Rotation goes through SetCardRootEuler, which also switches the card back on or off, so the
 * visible side follows the angle. The movements rely on the pose the one before left behind: the
 * graveyard move restores the scale and the face-up turn that the return to the deck starts from.
 */
#include "game/battle/BattleCardView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/async/Async.h"
#include "engine/core/Quaternion.h"
#include "game/battle_shared/GameClocks.h"
#include "game/services/GameTimeScale.h"
#include "game/services/ProgressTimer.h"

namespace {

// The time step for the card movements, all but MoveToNewCardAsync, so they follow the card clock
// together.
float CardClockDelta() {
    return GameClocks::CardClock().DeltaTime();
}

// Doesn't clamp t, unlike BlendEuler.
Engine::Vector3 Lerp(Engine::Vector3 a, Engine::Vector3 b, float t) {
    return a + (b - a) * t;
}

// Waits, frame by frame under `ct`, until the timer stops running.
Engine::Task<void> WaitForTimer(std::shared_ptr<ProgressTimer> timer, Engine::CancellationToken ct) {
    // The raw pointer stays valid because the timer parameter lives in this coroutine's frame
    // until the wait ends.
    const ProgressTimer* t = timer.get();
    auto wait = Engine::Async::WaitUntil([t] { return !t->IsRunning(); }, ct);
    co_await wait;
}

}  // namespace

void BattleCardView::SetParts(Engine::RectTransform* cardRoot, ParticleController* activateParticle,
                              Engine::GameObject* cardBack) {
    _cardRootTransform = cardRoot;
    _activateParticle = activateParticle;
    _cardBackObject = cardBack;
}

// The copy constructor leaves out the rect transform and the particle's base scale, so a card
// cloned from the template gets them here. Until then SetParent, SetAnchoredPosition and
// BringToFront do nothing.
void BattleCardView::Awake() {
    _rectTransform = GetRectTransform();
    if (_activateParticle) _particleBaseScale = _activateParticle->GetTransform()->LocalScale();
}

Engine::Vector3 BattleCardView::BlendEuler(Engine::Vector3 from, Engine::Vector3 to, float t) {
    if (t <= 0.0f) return from;
    t = std::min(t, 1.0f);
    return from + (to - from) * t;
}

void BattleCardView::SetCardRootEuler(Engine::Vector3 euler) {
    if (!_cardRootTransform) return;
    _cardRootTransform->SetRotation(Engine::Quaternion::Euler(euler));
    // At 120 degrees about the vertical axis forward.z is cos 120 = -0.5, so the back shows; at 45
    // degrees it is about 0.71 and the back is hidden.
    if (_cardBackObject) {
        // The root's forward axis, turned towards the viewer or away from it.
        const Engine::Vector3 forward = _cardRootTransform->Rotation() * Engine::Vector3::Forward();
        _cardBackObject->SetActive(forward.z < 0.0f);
    }
}

Engine::Vector3 BattleCardView::CardRootEuler() const {
    return _cardRootTransform ? _cardRootTransform->EulerAngles() : Engine::Vector3{};
}

void BattleCardView::BringToFront() {
    if (_rectTransform) _rectTransform->SetSiblingIndex(-1);
}

void BattleCardView::Setup(bool faceUp) {
    SetCardRootEuler(faceUp ? kFaceUp : kFaceDown);
}

void BattleCardView::SetParent(Engine::Transform* parent, bool worldPositionStays) {
    if (_rectTransform) _rectTransform->SetParent(parent, worldPositionStays);
}

void BattleCardView::SetAnchoredPosition(Engine::Vector2 position) {
    if (_rectTransform) _rectTransform->SetAnchoredPosition(position);
}

void BattleCardView::PlayActivateParticle(float scale) {
    if (!_activateParticle) return;
    // Scaled from the stored base, not the current value, so repeated plays don't build up: a base
    // of 2 and a scale of 0.5 give 1 each time.
    _activateParticle->GetTransform()->SetLocalScale(_particleBaseScale * scale);
    _activateParticle->Play(true, 0.0f, false, nullptr);
}

Engine::Task<void> BattleCardView::MoveToLaneAsync(float duration, Engine::Vector3 laneStartPosition,
                                                   Engine::CancellationToken ct) {
    Engine::Transform* self = GetTransform();
    const Engine::Vector3 start = self->Position();
    // Starting from the actual angle lets a card that is already face up stay so, while a
    // face-down card flips on the way. From 180 degrees, t = 0.25 gives 135, back still showing,
    // and t = 0.75 gives 45, face showing.
    const Engine::Vector3 startEuler = CardRootEuler();
    auto timer = ProgressTimer::Start(
        duration, ct,
        [this, self, start, startEuler, laneStartPosition](float t) {
            self->SetPosition(Lerp(start, laneStartPosition, t));
            SetCardRootEuler(BlendEuler(startEuler, kFaceUp, t));
        },
        nullptr, CardClockDelta);
    auto waitTimer = WaitForTimer(timer, ct);
    co_await waitTimer;
    // Raised only on arrival, so the card keeps its place in the drawing order while it leaves the
    // pile.
    BringToFront();
}

Engine::Task<void> BattleCardView::MoveToLaneEndAsync(float duration, Engine::Vector3 laneEndPosition,
                                                      Engine::CancellationToken ct) {
    Engine::Transform* self = GetTransform();
    const Engine::Vector3 start = self->Position();
    auto timer = ProgressTimer::Start(
        duration, ct, [self, start, laneEndPosition](float t) { self->SetPosition(Lerp(start, laneEndPosition, t)); },
        nullptr, CardClockDelta);
    auto waitTimer = WaitForTimer(timer, ct);
    co_await waitTimer;
}

Engine::Task<void> BattleCardView::MoveToActivateAsync(float duration, Engine::Vector3 activatePosition,
                                                       Engine::CancellationToken ct) {
    // Raised before it grows, so that neighbouring cards don't cover the larger card.
    BringToFront();
    Engine::Transform* self = GetTransform();
    const Engine::Vector3 start = self->Position();
    const Engine::Vector3 startScale = self->LocalScale();
    // Relative to the current scale: 1 grows to 1.25. MoveToGraveyardAsync brings it back to 1;
    // without that, a second trip would reach 1.5625.
    const Engine::Vector3 endScale = startScale * kActivateGrowth;
    auto timer = ProgressTimer::Start(
        duration, ct,
        [self, start, activatePosition, startScale, endScale](float t) {
            self->SetPosition(Lerp(start, activatePosition, t));
            self->SetLocalScale(Lerp(startScale, endScale, t));
        },
        nullptr, CardClockDelta);
    auto waitTimer = WaitForTimer(timer, ct);
    co_await waitTimer;
}

Engine::Task<void> BattleCardView::ShakeAsync(float duration, Engine::CancellationToken ct) {
    auto timer = ProgressTimer::Start(
        duration, ct,
        [this](float t) {
            // Two full sine waves over the duration. BlendEuler treats negative values as 0, so
            // the card tilts to one side twice and rests upright in between: t = 0.125 gives 10
            // degrees, t = 0.375 gives 0, t = 0.625 gives 10 again. At t = 1 the wave is back at
            // about 0, leaving the card upright.
            const float wave = std::sin(4.0f * std::numbers::pi_v<float> * t);
            SetCardRootEuler(BlendEuler(kFaceUp, {0.0f, 0.0f, 10.0f}, wave));
        },
        nullptr, CardClockDelta);
    auto waitTimer = WaitForTimer(timer, ct);
    co_await waitTimer;
}

Engine::Task<void> BattleCardView::MoveToGraveyardAsync(float duration, Engine::Vector3 graveyardPosition,
                                                        Engine::CancellationToken ct) {
    Engine::Transform* self = GetTransform();
    const Engine::Vector3 start = self->Position();
    const Engine::Vector3 startScale = self->LocalScale();
    const Engine::Vector3 startEuler = CardRootEuler();
    auto timer = ProgressTimer::Start(
        duration, ct,
        [this, self, start, graveyardPosition, startScale, startEuler](float t) {
            self->SetPosition(Lerp(start, graveyardPosition, t));
            // Undoes the activation growth on the way: from 1.25, the scale is 1.125 at t = 0.5
            // and 1 on arrival.
            self->SetLocalScale(Lerp(startScale, Engine::Vector3::One(), t));
            SetCardRootEuler(BlendEuler(startEuler, kFaceUp, t));
        },
        nullptr, CardClockDelta);
    auto waitTimer = WaitForTimer(timer, ct);
    co_await waitTimer;
}

Engine::Task<void> BattleCardView::MoveToDeckAsync(float duration, Engine::Vector3 deckPosition,
                                                   Engine::CancellationToken ct) {
    Engine::Transform* self = GetTransform();
    const Engine::Vector3 start = self->Position();
    auto move = ProgressTimer::Start(
        duration, ct,
        [this, self, start, deckPosition](float t) {
            self->SetPosition(Lerp(start, deckPosition, t));
            // Starts from face up instead of the current angle, which fits a card that
            // MoveToGraveyardAsync has laid down. The scale is left alone for the same reason.
            SetCardRootEuler(BlendEuler(kFaceUp, kFaceDown, t));
        },
        nullptr, CardClockDelta);
    // A second timer with no per-frame callback, used only for its end: with a duration of 0.5 the
    // card is raised after 0.1 seconds, while still on its way.
    auto reorder = ProgressTimer::Start(
        duration * kDeckReorderShare, ct, nullptr, [this] { BringToFront(); }, CardClockDelta);
    auto waitMove = WaitForTimer(move, ct);
    co_await waitMove;
    // The shorter timer has normally ended by now; waiting for it too ensures that the card has
    // been raised before the caller sets the next state.
    auto waitReorder = WaitForTimer(reorder, ct);
    co_await waitReorder;
}

// Takes a fixed 0.1 seconds and steps by GameTimeScale's delta instead of the card clock. The
// scale blends from whatever the pickup gave the card to 1: from 1.6 it is 1.3 halfway. Rotation
// is untouched, so the side set by Setup stays.
Engine::Task<void> BattleCardView::MoveToNewCardAsync(Engine::Vector3 newCardPosition, Engine::CancellationToken ct) {
    Engine::Transform* self = GetTransform();
    const Engine::Vector3 start = self->Position();
    const Engine::Vector3 startScale = self->LocalScale();
    auto timer = ProgressTimer::Start(
        kNewCardMoveTime, ct,
        [self, start, newCardPosition, startScale](float t) {
            self->SetPosition(Lerp(start, newCardPosition, t));
            self->SetLocalScale(Lerp(startScale, Engine::Vector3::One(), t));
        },
        nullptr, GameTimeScale::GetDeltaTime);
    auto waitTimer = WaitForTimer(timer, ct);
    co_await waitTimer;
}
