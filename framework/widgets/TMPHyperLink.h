#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"

namespace BrelFramework::Fw {

// Makes the links of the rich text on its object tappable: a tap on a link hands the link's identifier to the
// OnClick handlers or, when there are none, opens it as a web address.
class TMPHyperLink : public Engine::Component, public Engine::IPointerClickHandler {
public:
    TMPHyperLink() = default;
    TMPHyperLink(const TMPHyperLink& other) : Component(other) {}

    Engine::Event<const std::string&> OnClick;

    void OnPointerClick(Engine::PointerEventData& eventData) override;
};

}  // namespace BrelFramework::Fw
