/*
 * Declares the window component that shows one boss level and the player's keys. The scene builder
 * hands in the widgets through the Set methods for scene data, and the presenter then drives it
 * through Show, Hide and the value setters. It decides nothing about play itself: it reports the
 * kind of button tapped and leaves the action to the callback.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/boss_challenge/BossChallengeMenuKinds.h"
#include "game/services/ButtonView.h"

// The boss challenge window: one level at a time (number, reward, boss portrait, locked or open), the keys held
// and the time to the next one. Taps go to the callback that Show was given.
class BossChallengeMenuView : public Engine::Component {
public:
    static constexpr const char* kLevelFormat = "Level {}";
    static constexpr const char* kRewardFormat = "{} tokens";
    static constexpr const char* kOneRewardFormat = "{} token";
    // Keys held come first, then the maximum.
    static constexpr const char* kKeyFormat = "{}/{}";
    static constexpr const char* kRecoveryFormat = "Next key {:02}:{:02}:{:02}";
    static constexpr const char* kPlayLabel = "Use 1 key";
    static constexpr const char* kAdPlayLabel = "Watch an ad";

    BossChallengeMenuView() = default;
    BossChallengeMenuView(const BossChallengeMenuView& other) = default;

    // ---- scene data
    // Indexed by BossChallengeMenuButtonKind and BossChallengeMenuTextKind.
    void SetButtons(std::vector<Engine::Ref<ButtonView>> buttons) { _buttons = std::move(buttons); }
    // The order must follow the enum, because TextOf uses the kind as the index.
    void SetTexts(std::vector<Engine::Ref<Engine::Text>> texts) { _texts = std::move(texts); }
    void SetBossIcon(Engine::Image* icon) { _bossIcon = icon; }
    void SetBossIconForNotFound(Engine::Image* icon) { _bossIconFoNotFound = icon; }
    void SetNotFoundMask(Engine::GameObject* mask) { _notFoundMask = mask; }
    void SetLoadingIcon(Engine::GameObject* icon) { _loadingIcon = icon; }

    // Null when the kind has no entry or its reference is empty.
    ButtonView* ButtonOf(BossChallengeMenuButtonKind kind) const;
    Engine::Text* TextOf(BossChallengeMenuTextKind kind) const;
    Engine::Image* BossIcon() const { return _bossIcon.Get(); }
    Engine::GameObject* NotFoundMask() const { return _notFoundMask.Get(); }

    void Show(std::function<void(BossChallengeMenuButtonKind)> onButton);
    void Hide();
    // highestId is the highest cleared level; together with id it decides whether the level is
    // shown as locked.
    void SetBossChallengeId(int id, int highestId, BossChallengeArrowMode mode);
    void SetMaxKeyCount(int count);
    void SetKeyCount(int count);
    void SetRemainingSeconds(int seconds);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static Engine::Task<void> ShowChallengeAsync(Engine::Ref<BossChallengeMenuView> self, int id, int highestId,
                                                 Engine::CancellationToken ct);
    void SetText(BossChallengeMenuTextKind kind, const std::string& text);
    void SetObjectActive(Engine::GameObject* object, bool active);
    void SetImageActive(Engine::Image* image, bool active);
    void WriteKeys();

    std::vector<Engine::Ref<ButtonView>> _buttons;
    std::vector<Engine::Ref<Engine::Text>> _texts;
    Engine::Ref<Engine::Image> _bossIcon;
    // Second copy of the portrait, shown while the level is locked.
    Engine::Ref<Engine::Image> _bossIconFoNotFound;
    Engine::Ref<Engine::GameObject> _notFoundMask;
    Engine::Ref<Engine::GameObject> _loadingIcon;

    // Belongs to the current level's load and is replaced at every SetBossChallengeId.
    std::shared_ptr<Engine::CancellationTokenSource> _cts;
    // Empty until the first Show, and kept through Hide.
    std::function<void(BossChallengeMenuButtonKind)> _onButton;
    // Both counts are kept because the key text needs the two together.
    int _maxKeyCount = 0;
    int _keyCount = 0;
    // Last value received, compared to skip repeats.
    int _remainingSeconds = 0;
};
