/*
 * Keeps the stage id in the text label alone, so without a label it reads back empty.
 */
#include "framework/samples/StageIcon.h"

#include "engine/ui/Text.h"

namespace BrelFramework::Fw {

std::string StageIcon::StageId() const {
    const Engine::Text* text = _stageId.Get();
    return text ? text->GetText() : std::string();
}

void StageIcon::SetStageId(std::string id) {
    if (Engine::Text* text = _stageId.Get()) text->SetText(std::move(id));
}

}  // namespace BrelFramework::Fw
