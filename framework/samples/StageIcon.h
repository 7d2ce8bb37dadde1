#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace BrelFramework::Fw {

// One numbered stage of the sample stage list.
class StageIcon : public Engine::Component {
public:
    StageIcon() = default;
    StageIcon(const StageIcon& other) = default;

    std::string StageId() const;
    void SetStageId(std::string id);

    Engine::Ref<Engine::Text> _stageId;
    Engine::Ref<Engine::Image> _icon;
    Engine::Ref<Engine::Button> _playButton;
};

}  // namespace BrelFramework::Fw
