/*
 * Hands out coins from a ring in turn and reports their arrivals. Shoot stores the callback,
 * starts the coin at nextIndex without waiting for it, and advances the index only if a coin took
 * off. The callback slot is shared by the whole ring, so an arriving coin runs the one stored by
 * the latest Shoot.
 */
#include "game/combat/MoneyShootingView.h"

#include "engine/async/DestroyToken.h"
#include "engine/core/GameObject.h"
#include "game/services/SoundUtil.h"

void MoneyShootingView::SetParts(Engine::Transform* goalPoint, std::vector<MoneyBulletView*> bullets) {
    _goalPoint = goalPoint;
    // The raw pointers become Refs, which the other methods test before using a coin.
    _bullets.assign(bullets.begin(), bullets.end());
}

void MoneyShootingView::Reset() {
    // Resting coins are inactive, so the search is asked to include inactive objects.
    std::vector<MoneyBulletView*> found = GetGameObject()->GetComponentsInChildren<MoneyBulletView>(true);
    _bullets.assign(found.begin(), found.end());
}

void MoneyShootingView::Shoot(Engine::Vector3 start, Engine::Vector3 landing, std::function<void()> onArrived) {
    this->onArrived = std::move(onArrived);
    if (_bullets.empty()) {
        if (this->onArrived) this->onArrived();
        return;
    }
    // SetParts and Reset can shrink the ring without touching the index, which may then lie past
    // the end.
    if (nextIndex >= static_cast<int>(_bullets.size())) nextIndex = 0;
    MoneyBulletView* bullet = _bullets[static_cast<size_t>(nextIndex)].Get();
    if (!bullet || bullet->IsShooting()) {
        // No coin to fly: settle the drop now, so the number still comes in order and nothing stays pending.
        if (this->onArrived) this->onArrived();
        return;
    }
    const Engine::Vector3 goal = _goalPoint ? _goalPoint->Position() : GetTransform()->Position();
    // The token belongs to this view, so destroying the view cancels the flights whose callback
    // captures this.
    bullet
        ->ShootAsync(
            start, landing, goal, [this] { OnBulletReachedGoal(); }, Engine::GetCancellationTokenOnDestroy(this))
        .Forget();
    // With ten coins, index 9 is followed by 0.
    nextIndex = (nextIndex + 1) % static_cast<int>(_bullets.size());
}

void MoneyShootingView::SetIconSprite(const std::shared_ptr<Engine::Sprite>& sprite) {
    for (const Engine::Ref<MoneyBulletView>& bullet : _bullets)
        if (bullet) bullet->SetIconSprite(sprite);
}

int MoneyShootingView::FlyingCount() const {
    int n = 0;
    // A live coin in flight adds 1; a missing or resting one adds 0.
    for (const Engine::Ref<MoneyBulletView>& bullet : _bullets) n += bullet && bullet->IsShooting();
    return n;
}

void MoneyShootingView::OnBulletReachedGoal() {
    if (onArrived) onArrived();
    // Only coins that flew make the sound; drops settled inside Shoot skip this method and stay
    // silent.
    SoundUtil::Play(SoundId::SE_Coin, false, SoundKind::SE);
}
