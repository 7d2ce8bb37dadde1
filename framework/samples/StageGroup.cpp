/*
 * Reads and writes a group card's name, slider and progress text through references that may be
 * unset: a missing part is skipped, and a missing name label reads as an empty string.
 */
#include "framework/samples/StageGroup.h"

#include <fmt/format.h>

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace BrelFramework::Fw {

namespace {
constexpr const char* kProgressSeparator = " / ";
}

std::string StageGroup::StageGroupText() const {
    const Engine::Text* text = _stageGroupText.Get();
    return text ? text->GetText() : std::string();
}

void StageGroup::SetStageGroupText(std::string text) {
    if (Engine::Text* label = _stageGroupText.Get()) label->SetText(std::move(text));
}

Engine::Button* StageGroup::Button() const {
    return _button.Get();
}

void StageGroup::SetGroupInfo(int total, int progress) {
    if (Engine::Slider* slider = _slider.Get()) {
        // The maximum goes first, because a value is kept within the range in force when it is
        // set.
        slider->SetMaxValue(static_cast<float>(total));
        slider->SetValue(static_cast<float>(progress));
    }
    if (Engine::Text* text = _sliderText.Get())
        text->SetText(fmt::format("{}{}{}", progress, kProgressSeparator, total));
}

}  // namespace BrelFramework::Fw
