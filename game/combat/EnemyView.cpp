/*
 * Drives one enemy's visuals on the battle field through its Engine callbacks and a few detached
 * coroutines. SetParts or the copy constructor supplies the part references, and Setup then
 * installs the callbacks and moves the shadow out of the enemy's own hierarchy. Update aligns the
 * shadow and steps the lunge and the flash by hand, so both follow the combat clock instead of the
 * tween system's own updates. The spawn effect, the boss material and the death run as coroutines
 * tied to the view's destroy token. The dying flag, set once by Dead, refuses new lunges and
 * flashes from then on.
 */
#include "game/combat/EnemyView.h"

#include <algorithm>

#include "engine/async/Async.h"
#include "engine/async/DestroyToken.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Prefetch.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/app/ApplicationManager.h"
#include "game/battle_shared/GameClocks.h"
#include "game/master/MasterManager.h"
#include "game/services/AddressableLoadUtil.h"
#include "game/services/ProgressTimer.h"
#include "game/services/SoundUtil.h"

// Members missing from this list take their header defaults, so a copy starts with no sequences,
// callbacks, pause handler or boss material. A part added to the class must be added here too, or
// copies will lack it.
EnemyView::EnemyView(const EnemyView& other)
    : Component(other),
      _shadow(other._shadow),
      _rootRectTransform(other._rootRectTransform),
      _centerRectTransform(other._centerRectTransform),
      _animator(other._animator),
      _charaImage(other._charaImage),
      _prirorityImage(other._prirorityImage),
      _hpGaugeComponent(other._hpGaugeComponent),
      _damageableCollision(other._damageableCollision),
      _damageMask(other._damageMask),
      _frozenObject(other._frozenObject),
      _enemySpawnTransforms(other._enemySpawnTransforms),
      _priorityRectTransform(other._priorityRectTransform) {
    // The copy's gauge is the copied component; find its interface again.
    _hpGauge = dynamic_cast<IHpGauge*>(_hpGaugeComponent.Get());
}

EnemyView::~EnemyView() = default;

void EnemyView::SetParts(const EnemyViewParts& parts) {
    _animator = parts.animator;
    _charaImage = parts.charaImage;
    _prirorityImage = parts.priorityImage;
    _hpGauge = parts.hpGauge;
    // The cast gives null when the gauge is null or is not a Component; SetHpGauge and
    // SetHpGaugeVisible then do nothing.
    _hpGaugeComponent = dynamic_cast<Engine::Component*>(parts.hpGauge);
    _damageableCollision = parts.damageableCollision;
    _damageMask = parts.damageMask;
    _shadow = parts.shadow;
    _rootRectTransform = parts.rootRectTransform;
    _frozenObject = parts.frozenObject;
    _enemySpawnTransforms.assign(parts.enemySpawnTransforms.begin(), parts.enemySpawnTransforms.end());
    _priorityRectTransform = parts.priorityRectTransform;
    _centerRectTransform = parts.centerRectTransform;
}

void EnemyView::Awake() {
    if (_prirorityImage) _prirorityImage->GetGameObject()->SetActive(false);
    selfTransform = GetRectTransform();
}

void EnemyView::Start() {
    selfTransform = GetRectTransform();
    // The handler captures this, so its id is kept for OnDestroy to remove it; 0 stands for not
    // registered.
    pauseHandlerId =
        GameClocks::CombatClock().OnPausedChanged.Add([this](bool paused) { OnClockPauseChanged(paused); });
}

void EnemyView::OnDestroy() {
    // Setup may have moved the shadow under another parent, where it would outlive this object, so
    // it is destroyed explicitly.
    if (_shadow) Engine::Object::Destroy(_shadow->GetGameObject());
    lunge.reset();
    flash.reset();
    if (bossMaterial) bossMaterial.reset();
    if (pauseHandlerId) GameClocks::CombatClock().OnPausedChanged.Remove(pauseHandlerId);
    pauseHandlerId = 0;
}

// Frame time for the lunge: a freeze sets timeScale to 0, so a 0.016 s frame counts as 0. The
// flash takes the clock's time directly and keeps running through a freeze.
float EnemyView::DeltaTime() const {
    return GameClocks::CombatClock().DeltaTime() * timeScale;
}

void EnemyView::OnClockPauseChanged(bool paused) {
    isClockPaused = paused;
    if (_animator) _animator->SetSpeed(paused ? 0.0f : 1.0f);
}

void EnemyView::Setup(int damageableId, int enemyId, DamageCallback onDamage, Engine::Vector3 playerPosition,
                      std::function<void()> onDead, std::string spawnEffectLabel) {
    if (!spawnEffectLabel.empty())
        PlaySpawnEffectAsync(this, std::move(spawnEffectLabel), Engine::GetCancellationTokenOnDestroy(this)).Forget();
    if (_damageableCollision) _damageableCollision->Setup(damageableId, std::move(onDamage));
    this->damageableId = damageableId;
    this->enemyId = enemyId;
    this->playerPosition = playerPosition;
    // Covers a Setup that comes before Awake or Start has cached the transform.
    if (!selfTransform) selfTransform = GetRectTransform();
    if (selfTransform) selfTransform->SetLocalScale({enemyScale, enemyScale, enemyScale});
    // Under the container of the enemy root, first, so every shadow is drawn behind every enemy.
    Engine::Transform* root = GetTransform()->Parent();
    Engine::Transform* container = root ? root->Parent() : nullptr;
    if (_shadow && container) {
        _shadow->SetParent(container, true);
        _shadow->SetAsFirstSibling();
    }
    _onDead = std::move(onDead);
}

void EnemyView::Update() {
    FollowShadow();
    // DeadAsync clears lungeActive, which ends the loop here.
    if (lungeActive) StepLunge();
    if (flash) {
        flash->ManualUpdate(GameClocks::CombatClock().DeltaTime(), GameClocks::CombatClock().UnscaledDeltaTime());
        // A sequence that completed or became inactive is dropped, so later frames skip the step.
        if (!flash->IsActive() || flash->IsComplete()) flash.reset();
    }
}

void EnemyView::PrefetchForFrame() const {
    // The shadow follows the character's root: the world matrices of both, and of the root's parent (this view's
    // own transform, moved since the last frame), are read every frame, up to their local placement. (The centre
    // is asked for by the presenter's frame stream, just ahead of its own read.)
    _shadow.Prefetch<5 * 64>();
    _rootRectTransform.Prefetch<5 * 64>();
    Engine::PrefetchBytes<5 * 64>(selfTransform);
}

// Asking for the parent reads the centre itself, which is why this step follows PrefetchCentre.
void EnemyView::PrefetchCentreParent() const {
    if (const Engine::RectTransform* centre = _centerRectTransform.Get())
        Engine::PrefetchBytes<4 * 64>(centre->Parent());
}

// Copies only x, so the shadow keeps its own height when the root moves up or down. An unchanged x
// returns before the write.
void EnemyView::FollowShadow() {
    if (!_shadow || !_rootRectTransform) return;
    Engine::Vector3 p = _shadow->Position();
    const float x = _rootRectTransform->Position().x;
    if (p.x == x) return;
    p.x = x;
    _shadow->SetPosition(p);
}

// The raw interface pointer is used only while the component Ref is set. A rate of 0.6 with
// keepDamageGauge true also flashes the picture; a rate of 1.0, or the flag false, only updates
// the bar.
void EnemyView::SetHpGauge(int hp, float rate, bool keepDamageGauge) {
    if (_hpGauge && _hpGaugeComponent) _hpGauge->SetGauge(hp, rate, keepDamageGauge);
    if (rate < 1.0f && keepDamageGauge) PlayDamageFlash();
}

void EnemyView::SetHpGaugeVisible(bool visible) {
    if (_hpGaugeComponent) _hpGaugeComponent->GetGameObject()->SetActive(visible);
}

// Without an overlay the whole call does nothing, the time scale included.
void EnemyView::SetFrozenVisible(bool frozen) {
    if (!_frozenObject) return;
    SetTimeScale(frozen ? 0.0f : 1.0f);
    _frozenObject->SetActive(frozen);
}

void EnemyView::SetTimeScale(float value) {
    timeScale = value;
    // During a pause only the stored scale changes, so the animator keeps the speed 0 that the
    // pause gave it.
    if (!isClockPaused && _animator) _animator->SetSpeed(value);
}

float EnemyView::DamageMaskAlpha() const {
    return _damageMask ? _damageMask->Alpha() : 0.0f;
}

// A new hit drops the running flash and starts over at full alpha. The first step goes from 1 to
// 1, holding the tint for 0.25 s, and the second fades it out, 0.5 s in all.
void EnemyView::PlayDamageFlash() {
    if (!_damageMask || dying) return;
    flash.reset();
    Engine::CanvasGroup* mask = _damageMask.Get();
    mask->SetAlpha(1.0f);
    Engine::Sequence sequence = Engine::Tweens::CreateSequence();
    sequence.Append(Engine::Tweens::Fade(mask, 1.0f, 0.25f).SetEase(Engine::Ease::Linear));
    sequence.Append(Engine::Tweens::Fade(mask, 0.0f, 0.25f).SetEase(Engine::Ease::Linear));
    sequence.SetUpdate(Engine::UpdateType::Manual);
    sequence.SetLink(GetGameObject());
    flash = sequence;
}

// Returns at once; the loop itself is carried by Update. With no master row or no transform, no
// lunge starts.
void EnemyView::DirectAttackAsync(int enemyId, std::function<void()> onAttack) {
    if (dying) return;
    const MasterManager* masters =
        ApplicationManager::Instance() ? ApplicationManager::Instance()->MasterManager() : nullptr;
    const EnemyMasterRow* row = masters ? masters->EnemyMaster()->GetRow(enemyId, true) : nullptr;
    if (!row || !selfTransform) return;
    // Enemies lunge straight left, except the Sky kind, which aims at the player position given to
    // Setup.
    lungeDirection = {-1.0f, 0.0f, 0.0f};
    if (row->MovementType == EnemyMoveKind::Sky) {
        const Engine::Vector3 d = playerPosition - selfTransform->Position();
        // A vector this short has no usable direction, so the lunge then stays in place but still
        // calls onAttack.
        lungeDirection = d.Magnitude() < 0.00001f ? Engine::Vector3::Zero() : d.Normalized();
    }
    attackInterval = row->AttackInterval;
    this->onAttack = std::move(onAttack);
    lungeActive = true;
    StartLunge();
}

void EnemyView::StartLunge() {
    Engine::RectTransform* self = selfTransform;
    const Engine::Vector3 p = self->LocalPosition();
    Engine::Sequence sequence = Engine::Tweens::CreateSequence();
    // First backs away, then springs forward to where it began: with direction (-1, 0, 0) and a
    // local x of 500 it goes to 600 and returns to 500.
    sequence.Append(Engine::Tweens::LocalMove(self, p - lungeDirection * LungeDistance, 0.3f));
    sequence.Append(Engine::Tweens::LocalMove(self, p, 0.15f).SetEase(Engine::Ease::OutBounce));
    // Falls halfway through the return move, 0.3 + 0.075 s, so the attack lands during the forward
    // swing and not at the end of the 0.45 s sequence.
    sequence.InsertCallback(0.375f, [this] {
        if (onAttack) onAttack();
    });
    sequence.SetUpdate(Engine::UpdateType::Manual);
    sequence.SetLink(GetGameObject());
    lunge = sequence;
    lungeWaitLeft = 0.0f;
}

void EnemyView::StepLunge() {
    if (lunge) {
        lunge->ManualUpdate(DeltaTime(), DeltaTime());
        // The update can fire onAttack, so lunge is tested again before it is read.
        if (lunge && (!lunge->IsActive() || lunge->IsComplete())) {
            lunge.reset();
            lungeWaitLeft = attackInterval;
        }
        return;
    }
    // The wait between lunges runs on the engine's scaled time: it goes on during a freeze.
    lungeWaitLeft -= Engine::Time::DeltaTime();
    // If the wait runs out during a freeze, the new sequence is built but stays at its start until
    // DeltaTime is above 0 again.
    if (lungeWaitLeft <= 0.0f) StartLunge();
}

void EnemyView::SetBoss() {
    LoadBossMaterialAsync(this, Engine::GetCancellationTokenOnDestroy(this)).Forget();
}

Engine::Task<void> EnemyView::LoadBossMaterialAsync(Engine::Ref<EnemyView> self, Engine::CancellationToken ct) {
    if (!self || self->bossMaterial) co_return;
    Engine::Task<std::shared_ptr<Engine::Material>> load =
        AddressableLoadUtil::LoadAsync<Engine::Material>(BossMaterialKey, ct, false);
    std::shared_ptr<Engine::Material> loaded = co_await load;
    // The view may be gone after the load, and a second SetBoss may have finished first, so both
    // are checked again.
    if (!self || !loaded || self->bossMaterial) co_return;
    // A copy of its own lets the death fade change this enemy without touching others that share
    // the loaded material. DeadAsync also takes a set bossMaterial as the sign of a boss.
    self->bossMaterial = std::make_shared<Engine::Material>(*loaded);
    if (self->_charaImage) self->_charaImage->SetMaterial(self->bossMaterial);
    if (self->_shadow)
        if (auto* image = self->_shadow->GetGameObject()->GetComponent<Engine::Image>())
            image->SetMaterial(self->bossMaterial);
}

Engine::Task<void> EnemyView::PlaySpawnEffectAsync(Engine::Ref<EnemyView> self, std::string label,
                                                   Engine::CancellationToken ct) {
    Engine::Ref<Engine::RectTransform> root = self ? self->_rootRectTransform : nullptr;
    if (!root) co_return;
    root->GetGameObject()->SetActive(false);
    Engine::Task<std::shared_ptr<Engine::GameObject>> load =
        AddressableLoadUtil::LoadAsync<Engine::GameObject>(label, ct, false);
    std::shared_ptr<Engine::GameObject> effect = co_await load;
    if (!root || !effect) co_return;
    Engine::GameObject* made = Engine::GameObject::Instantiate(effect.get(), root.Get(), false);
    // The root is inactive at this point and would hide its children, so the effect is placed at
    // the root and then moved up beside it, keeping its world position.
    made->GetTransform()->SetParent(root->Parent(), true);
    auto wait = Engine::Async::Delay(0.1, ct);
    co_await wait;
    if (root) root->GetGameObject()->SetActive(true);
}

void EnemyView::Dead() {
    if (dying) return;
    // Set before the coroutine starts, so repeated calls cannot run the death twice.
    dying = true;
    DeadAsync(this, Engine::GetCancellationTokenOnDestroy(this)).Forget();
}

Engine::Task<void> EnemyView::DeadAsync(Engine::Ref<EnemyView> self, Engine::CancellationToken ct) {
    self->lungeActive = false;
    self->lunge.reset();
    self->flash.reset();
    // With the flash dropped, nothing fades the mask again and the tint stays to the end.
    if (self->_damageMask) self->_damageMask->SetAlpha(1.0f);
    if (self->bossMaterial) {
        SoundUtil::Play(SoundId::SE_BossDefeat, false, SoundKind::SE);
        // Keeps the material alive for the raw pointer in the timer callbacks, since OnDestroy
        // releases the view's own reference.
        std::shared_ptr<Engine::Material> material = self->bossMaterial;
        Engine::Material* raw = material.get();
        std::shared_ptr<ProgressTimer> timer = ProgressTimer::Start(
            BossFadeSeconds, ct,
            [raw](float r) {
                // The fade starts partly done: progress 0 gives 0.4, 0.5 gives 0.7 and 1 gives
                // 1.0.
                raw->SetFloat(Engine::Material::kFade, Engine::Mathf::Clamp(0.4f + 0.6f * r, 0.0f, 1.0f));
            },
            [raw] { raw->SetFloat(Engine::Material::kFade, 1.0f); });
        ProgressTimer* running = timer.get();
        auto fade = Engine::Async::WaitWhile([running] { return running->IsRunning(); }, ct);
        co_await fade;
    }
    // Bosses reach this after their 3 s fade, so onDead comes about 3.2 s after Dead, against 0.2
    // s for other enemies.
    auto wait = Engine::Async::Delay(DeathWait, ct);
    co_await wait;
    if (!self) co_return;
    // The callback may reach code that destroys this view; keep what is needed first.
    std::function<void()> onDead = self->_onDead;
    if (onDead) onDead();
    if (!self) co_return;
    self->SetActive(false);
    Engine::Object::Destroy(self->GetGameObject());
}

// The shadow is switched separately because, after Setup, it may no longer be a child of this
// object.
void EnemyView::SetActive(bool active) {
    GetGameObject()->SetActive(active);
    if (_shadow) _shadow->GetGameObject()->SetActive(active);
}

Engine::Vector3 EnemyView::RootLocalPosition() const {
    return _rootRectTransform ? _rootRectTransform->LocalPosition() : Engine::Vector3::Zero();
}
// World position, unlike RootLocalPosition; without a centre part the view's own position stands
// in.
Engine::Vector3 EnemyView::CenterPosition() const {
    return _centerRectTransform ? _centerRectTransform->Position() : GetTransform()->Position();
}
Engine::Vector3 EnemyView::PriorityPosition() const {
    return _priorityRectTransform ? _priorityRectTransform->Position() : GetTransform()->Position();
}
std::shared_ptr<Engine::Sprite> EnemyView::CharaSprite() const {
    return _charaImage ? _charaImage->GetSprite() : nullptr;
}
Engine::Color EnemyView::CharaColor() const {
    return _charaImage ? _charaImage->GetColor() : Engine::Color::White();
}
