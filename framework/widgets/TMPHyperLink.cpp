/*
 * Resolves a click to a link by hit-testing the text at the last pointer position, through the
 * event camera of the root canvas. The link's identifier then goes to the handlers or to
 * FrameworkLinks, not to both.
 */
#include "framework/widgets/TMPHyperLink.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/Text.h"
#include "framework/services/FrameworkLinks.h"

namespace BrelFramework::Fw {

void TMPHyperLink::OnPointerClick(Engine::PointerEventData&) {
    const Engine::Text* text = GetComponent<Engine::Text>();
    if (!text) {
        Engine::Log::Error("TMPHyperLink needs a text on its object", this);
        return;
    }
    Engine::Canvas* canvas = text->GetGameObject()->GetComponentInParent<Engine::Canvas>();
    Engine::Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
    // Stays null when the text has no canvas above it; the hit test still runs.
    const Engine::Camera* camera = root ? root->EventCamera() : nullptr;
    const int index = text->FindIntersectingLink(Engine::PointerInput::LastPosition(), camera);
    const auto& links = text->Links();
    if (index < 0 || static_cast<size_t>(index) >= links.size()) return;
    // Copied, since a handler may change the text and with it the list of links.
    const std::string id = links[static_cast<size_t>(index)].id;
    if (OnClick.Count() > 0) {
        OnClick.Invoke(id);
        return;
    }
    // Only web addresses reach the system's opener: a link may come from text the player did not write.
    FrameworkLinks::Open(id);
}

}  // namespace BrelFramework::Fw
