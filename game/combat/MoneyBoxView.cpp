/*
 * Shows a rolling number and passes coin shots on to the shooting view. SetMoney gives the
 * animator a target, Update advances it, and the changes it reports come back through ShowValue to
 * the label. SetParts has to run before Start, which hands the sprite to the icon and the coins.
 */
#include "game/combat/MoneyBoxView.h"

#include <string>

#include "engine/core/Time.h"

MoneyBoxView::MoneyBoxView() : animator(1.0f) {
    animator.AddValueChanged([this](int number) { ShowValue(number); });
}

// The animator is made anew instead of copied, because its callback captures this: a copied one
// would write to the other box's label. A count in progress isn't carried over.
MoneyBoxView::MoneyBoxView(const MoneyBoxView& other)
    : Component(other),
      _moneyValueText(other._moneyValueText),
      _shootingView(other._shootingView),
      _dropLine(other._dropLine),
      _moneyIcon(other._moneyIcon),
      _moneySprite(other._moneySprite),
      animator(1.0f) {
    animator.AddValueChanged([this](int number) { ShowValue(number); });
}

void MoneyBoxView::SetParts(Engine::Text* moneyValueText, MoneyShootingView* shootingView,
                            Engine::RectTransform* dropLine, Engine::Image* moneyIcon,
                            std::shared_ptr<Engine::Sprite> moneySprite) {
    _moneyValueText = moneyValueText;
    _shootingView = shootingView;
    _dropLine = dropLine;
    _moneyIcon = moneyIcon;
    _moneySprite = std::move(moneySprite);
}

void MoneyBoxView::Start() {
    if (_moneyIcon) _moneyIcon->SetSprite(_moneySprite);
    if (_shootingView) _shootingView->SetIconSprite(_moneySprite);
}

// Engine time follows the global time scale: a timed count stands still in a pause and runs faster at speed.
void MoneyBoxView::Update() {
    animator.Tick(Engine::Time::DeltaTime());
}

void MoneyBoxView::ShowValue(int number) {
    if (_moneyValueText) _moneyValueText->SetText(std::to_string(number));
}

void MoneyBoxView::SetMoney(int value, bool countUp) {
    animator.SetTarget(value);
    // The target has to be set first, as the jump takes no value of its own.
    if (!countUp) animator.JumpToTarget();
}

void MoneyBoxView::StartShooting(Engine::Vector3 from, std::function<void()> onArrived) {
    // With no view to fly a coin, the arrival is reported at once so that the caller isn't left
    // waiting.
    if (!_shootingView) {
        if (onArrived) onArrived();
        return;
    }
    // Without a drop line the coin comes down to the height it started from.
    const Engine::Vector3 landing = _dropLine ? _dropLine->Position() : from;
    _shootingView->Shoot(from, landing, std::move(onArrived));
}
