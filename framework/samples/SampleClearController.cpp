/*
 * Drives the roulette from the component's callbacks: every update passes the frame time to the
 * model, sends the resulting value to the meter and turns it into a section whose multiplier the
 * label shows. The model exists from Start on, so Update and StopRoulette check for it first.
 */
#include "framework/samples/SampleClearController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/Localization.h"
#include "engine/ui/Text.h"
#include "framework/samples/SampleRouletteTable.h"
#include "framework/widgets/Meter.h"

namespace BrelFramework::Fw {

// Copies the two references and nothing else: the copy has no roulette until its own Start, and
// its _shownSection of -1 makes the first section count as a change.
SampleClearController::SampleClearController(const SampleClearController& other)
    : Component(other), _meter(other._meter), _bonusText(other._bonusText) {}

void SampleClearController::Start() {
    _roulette.emplace(SweepSeconds, true);
    _roulette->Begin(false);
}

void SampleClearController::Update() {
    if (!_roulette) return;
    _roulette->Advance(Engine::Time::DeltaTime());
    const float value = _roulette->GetValue();
    if (Meter* meter = _meter.Get()) meter->SetValue(value);
    // With seven weights of 1, a value of 0.5 gives floor(3.5) = 3, the middle section with 3.0.
    int section = SampleRouletteTable::PickIndex(_sectionWeights, value);
    // A value of exactly 1 (a step landing on a whole sweep) lies past every section: the last one shows.
    if (section < 0) section = static_cast<int>(_bonusMultipliers.size()) - 1;
    if (section < 0 || static_cast<size_t>(section) >= _bonusMultipliers.size() || section == _shownSection) return;
    _shownSection = section;
    if (Engine::Text* label = _bonusText.Get())
        label->SetText(Engine::Localization::Current().SelectedLocale().Number.FormatGeneral(
            _bonusMultipliers[static_cast<size_t>(section)]));
}

void SampleClearController::GetReward() {
    Engine::Log::Info("Sample clear screen: the normal reward was taken");
}

void SampleClearController::GetBonusReward() {
    Engine::Log::Info("Sample clear screen: the bonus reward was taken");
}

void SampleClearController::StopRoulette() {
    if (_roulette) _roulette->Stop();
    GetBonusReward();
}

}  // namespace BrelFramework::Fw
