#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Material.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/battle_shared/IHpGauge.h"
#include "game/combat/AttackData.h"
#include "game/combat/DamageableCollision.h"

// The parts of an enemy's template that the view drives.
struct EnemyViewParts {
    Engine::Animator* animator = nullptr;
    Engine::Image* charaImage = nullptr;
    Engine::Image* priorityImage = nullptr;
    IHpGauge* hpGauge = nullptr;
    DamageableCollision* damageableCollision = nullptr;
    Engine::CanvasGroup* damageMask = nullptr;
    Engine::RectTransform* shadow = nullptr;
    Engine::RectTransform* rootRectTransform = nullptr;
    Engine::GameObject* frozenObject = nullptr;
    std::vector<Engine::RectTransform*> enemySpawnTransforms;
    Engine::RectTransform* priorityRectTransform = nullptr;
    Engine::RectTransform* centerRectTransform = nullptr;
};

// An enemy on the battle field: its picture and animator, small HP bar, body collider, damage tint, shadow,
// frozen overlay and call-in anchors. It plays the lunge, the damage flash, the spawn effect, the boss look and
// the death, each on the clock the battle gives it: the lunge stops while the enemy is frozen or the combat
// clock is paused, the flash only with the clock.
class EnemyView : public Engine::Component {
public:
    using DamageCallback = std::function<void(const AttackData::Ptr&)>;

    static constexpr float LungeDistance = 100.0f;
    static constexpr float DeathWait = 0.2f;
    static constexpr float BossFadeSeconds = 3.0f;
    static constexpr const char* BossMaterialKey = "Material/EnemyBoss";

    EnemyView() = default;
    // A copy (Instantiate) keeps the template's parts, nothing of a running enemy.
    EnemyView(const EnemyView& other);
    ~EnemyView() override;

    void SetParts(const EnemyViewParts& parts);

    void Setup(int damageableId, int enemyId, DamageCallback onDamage, Engine::Vector3 playerPosition,
               std::function<void()> onDead, std::string spawnEffectLabel);
    void SetEnemyScale(float scale) { enemyScale = scale; }
    void SetHpGauge(int hp, float rate, bool keepDamageGauge);
    void SetHpGaugeVisible(bool visible);
    void SetFrozenVisible(bool frozen);
    void SetTimeScale(float value);
    void SetBoss();
    // The lunge loop, until the enemy dies.
    void DirectAttackAsync(int enemyId, std::function<void()> onAttack);
    void Dead();
    void SetActive(bool active);

    Engine::Vector3 RootLocalPosition() const;
    Engine::Vector3 CenterPosition() const;
    Engine::Vector3 PriorityPosition() const;
    const std::vector<Engine::Ref<Engine::RectTransform>>& EnemySpawnTransforms() const {
        return _enemySpawnTransforms;
    }
    std::shared_ptr<Engine::Sprite> CharaSprite() const;
    Engine::Color CharaColor() const;

    // For tests and the boss challenge menu.
    float TimeScale() const { return timeScale; }
    bool IsLunging() const { return lungeActive; }
    float DamageMaskAlpha() const;
    Engine::Material* BossMaterial() const { return bossMaterial.get(); }
    Engine::Animator* CharaAnimator() const { return _animator.Get(); }
    Engine::RectTransform* Shadow() const { return _shadow.Get(); }
    int DamageableId() const { return damageableId; }
    bool IsDying() const { return dying; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void PrefetchForFrame() const override;
    // For the presenter's frame stream, in steps ahead of its read of the centre: the centre, then its parent.
    void PrefetchCentre() const { _centerRectTransform.Prefetch<4 * 64>(); }
    void PrefetchCentreParent() const;
    void OnDestroy() override;

private:
    float DeltaTime() const;
    void OnClockPauseChanged(bool paused);
    void PlayDamageFlash();
    void FollowShadow();
    void StartLunge();
    void StepLunge();
    static Engine::Task<void> PlaySpawnEffectAsync(Engine::Ref<EnemyView> self, std::string label,
                                                   Engine::CancellationToken ct);
    static Engine::Task<void> LoadBossMaterialAsync(Engine::Ref<EnemyView> self, Engine::CancellationToken ct);
    static Engine::Task<void> DeadAsync(Engine::Ref<EnemyView> self, Engine::CancellationToken ct);

    // What every frame reads comes first, in the lines the update pass asks for ahead of the call (the flash, the
    // lunge switch and the clock's scale, then what the shadow follows), and the centre just after, which the
    // presenter's frame stream asks for.
    // The flash: one sequence on the mask's alpha, stepped by the combat clock.
    std::optional<Engine::Sequence> flash;
    bool lungeActive = false;
    // Starts at 1, so a template without a frozen overlay still lunges.
    float timeScale = 1.0f;
    Engine::Ref<Engine::RectTransform> _shadow;
    Engine::Ref<Engine::RectTransform> _rootRectTransform;
    Engine::RectTransform* selfTransform = nullptr;
    Engine::Ref<Engine::RectTransform> _centerRectTransform;
    // The lunge loop: a sequence stepped by hand, then the wait between lunges on the engine's scaled time.
    std::optional<Engine::Sequence> lunge;
    float attackInterval = 0.0f;
    float lungeWaitLeft = 0.0f;
    Engine::Vector3 lungeDirection{};
    std::function<void()> onAttack;

    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::Image> _charaImage;
    Engine::Ref<Engine::Image> _prirorityImage;
    IHpGauge* _hpGauge = nullptr;
    Engine::Ref<Engine::Component> _hpGaugeComponent;
    Engine::Ref<DamageableCollision> _damageableCollision;
    Engine::Ref<Engine::CanvasGroup> _damageMask;
    Engine::Ref<Engine::GameObject> _frozenObject;
    std::vector<Engine::Ref<Engine::RectTransform>> _enemySpawnTransforms;
    Engine::Ref<Engine::RectTransform> _priorityRectTransform;
    std::function<void()> _onDead;

    int damageableId = 0;
    int enemyId = 0;
    Engine::Vector3 playerPosition{};
    bool isClockPaused = false;
    std::shared_ptr<Engine::Material> bossMaterial;
    float enemyScale = 1.0f;
    int pauseHandlerId = 0;

    bool dying = false;
};
