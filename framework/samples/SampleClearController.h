#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/samples/SampleRouletteModel.h"

namespace Engine {
class Text;
}

namespace BrelFramework::Fw {

class Meter;

// A stage-clear screen's stop-the-needle bonus roulette on a meter: the label shows the multiplier of the
// section under the needle. As a sample it grants nothing; both rewards only write to the log.
class SampleClearController : public Engine::Component {
public:
    static constexpr float SweepSeconds = 2.0f;

    SampleClearController() = default;
    SampleClearController(const SampleClearController& other);

    void GetReward();
    void GetBonusReward();
    void StopRoulette();

    // None before the component starts.
    const SampleRouletteModel* Roulette() const { return _roulette ? &*_roulette : nullptr; }

    void Start() override;
    void Update() override;

    Engine::Ref<Meter> _meter;
    Engine::Ref<Engine::Text> _bonusText;

private:
    std::optional<SampleRouletteModel> _roulette;
    std::vector<float> _bonusMultipliers{1.5f, 2.0f, 2.5f, 3.0f, 2.5f, 2.0f, 1.5f};
    std::vector<int> _sectionWeights{1, 1, 1, 1, 1, 1, 1};
    // The section the label shows, so that an unchanged section writes no text.
    int _shownSection = -1;
};

}  // namespace BrelFramework::Fw
