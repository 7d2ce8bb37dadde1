#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

namespace Engine {
class CanvasGroup;
}

namespace BrelFramework::Fw {

// Shows exactly one of its canvas groups at a time, switched at once by opacity, interactivity and hit-testing;
// the groups stay active either way.
class ViewSwitcher : public Engine::Component {
public:
    ViewSwitcher() = default;
    ViewSwitcher(const ViewSwitcher& other);

    void SelectView(int index);
    int CurrentView() const { return _currentView; }

    void Start() override;

    // Once per view at start, with its index.
    Engine::UiEvent<int> OnInitializeView;
    // After each SelectView, with the new index.
    Engine::UiEvent<int> OnChangedView;
    int _firstViewIndex = 0;
    std::vector<Engine::Ref<Engine::CanvasGroup>> _views;

protected:
    // False (error logged) for an index outside the views.
    bool IsView(int index, const char* operation) const;

private:
    static void Show(Engine::CanvasGroup* view, bool shown);

    int _currentView = 0;
};

}  // namespace BrelFramework::Fw
