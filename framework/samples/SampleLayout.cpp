/*
 * Makes rows that take their size from their content, and attaches objects to a parent at a
 * neutral local placement.
 */
#include "framework/samples/SampleLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "framework/core/TransformExtensions.h"

namespace BrelFramework::Fw {

Engine::GameObject* SampleLayout::CreateRow(std::string name) {
    Engine::GameObject* row = Engine::GameObject::CreateUI(std::move(name));
    auto* layout = row->AddComponent<Engine::HorizontalLayoutGroup>();
    layout->SetSpacing(RowSpacing);
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    auto* fitter = row->AddComponent<Engine::ContentSizeFitter>();
    fitter->SetHorizontalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
    return row;
}

void SampleLayout::PlaceUnder(Engine::GameObject* child, Engine::Transform* parent) {
    // The parent is set first because the reset works on local values, which count from the new
    // parent. Keeping the world placement would be pointless, as the reset overwrites it.
    child->GetTransform()->SetParent(parent, false);
    TransformExtensions::ResetLocal(*child->GetTransform());
}

}  // namespace BrelFramework::Fw
