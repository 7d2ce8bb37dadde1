#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/MoneyShootingView.h"
#include "game/services/NumberCountAnimator.h"

// A counter box of the battle screen: its currency icon, the rolling number, and the coins that fly into it.
class MoneyBoxView : public Engine::Component {
public:
    MoneyBoxView();
    MoneyBoxView(const MoneyBoxView& other);

    void SetParts(Engine::Text* moneyValueText, MoneyShootingView* shootingView, Engine::RectTransform* dropLine,
                  Engine::Image* moneyIcon, std::shared_ptr<Engine::Sprite> moneySprite);

    // Counts to the value (a negative one shows 0); without `countUp` the label shows it in this call.
    void SetMoney(int value, bool countUp);
    void StartShooting(Engine::Vector3 from, std::function<void()> onArrived);

    int ShownValue() const { return animator.Current(); }
    MoneyShootingView* ShootingView() const { return _shootingView.Get(); }

    void Start() override;
    void Update() override;

private:
    void ShowValue(int number);

    Engine::Ref<Engine::Text> _moneyValueText;
    Engine::Ref<MoneyShootingView> _shootingView;
    Engine::Ref<Engine::RectTransform> _dropLine;
    Engine::Ref<Engine::Image> _moneyIcon;
    std::shared_ptr<Engine::Sprite> _moneySprite;
    NumberCountAnimator animator;
};
