#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class Slider;
class Text;
}  // namespace Engine

namespace BrelFramework::Fw {

// One stage group of the sample stage select: its name, its progress as a slider and a text, and the button that
// opens it.
class StageGroup : public Engine::Component {
public:
    StageGroup() = default;
    StageGroup(const StageGroup& other) = default;

    std::string StageGroupText() const;
    void SetStageGroupText(std::string text);
    Engine::Button* Button() const;
    // The slider runs to `total` and stands at `progress` (kept within its range); the text reads "progress /
    // total".
    void SetGroupInfo(int total, int progress);

    Engine::Ref<Engine::Text> _stageGroupText;
    Engine::Ref<Engine::Slider> _slider;
    Engine::Ref<Engine::Text> _sliderText;
    Engine::Ref<Engine::Button> _button;
};

}  // namespace BrelFramework::Fw
