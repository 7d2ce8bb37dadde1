/*
 * Tracks one current index over a list of canvas groups and changes views by hiding the old and
 * showing the new. Start must run before SelectView, as it hides every view and sets the index
 * that SelectView later hides.
 */
#include "framework/widgets/ViewSwitcher.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"

namespace BrelFramework::Fw {

ViewSwitcher::ViewSwitcher(const ViewSwitcher& other)
    : Component(other), _firstViewIndex(other._firstViewIndex), _views(other._views) {}

void ViewSwitcher::Start() {
    for (size_t i = 0; i < _views.size(); ++i) {
        Show(_views[i].Get(), false);
        OnInitializeView.Invoke(static_cast<int>(i));
    }
    // A bad first index leaves all views hidden and _currentView unchanged.
    if (!IsView(_firstViewIndex, "start")) return;
    _currentView = _firstViewIndex;
    Show(_views[static_cast<size_t>(_currentView)].Get(), true);
}

void ViewSwitcher::SelectView(int index) {
    if (!IsView(_currentView, "SelectView") || !IsView(index, "SelectView")) return;
    // Hiding comes first, so selecting the current view again still ends with it shown.
    Show(_views[static_cast<size_t>(_currentView)].Get(), false);
    Show(_views[static_cast<size_t>(index)].Get(), true);
    // Stored before the event, so handlers calling CurrentView see the new index.
    _currentView = index;
    OnChangedView.Invoke(index);
}

bool ViewSwitcher::IsView(int index, const char* operation) const {
    if (index >= 0 && static_cast<size_t>(index) < _views.size()) return true;
    Engine::Log::Error(fmt::format("{} {}: no view {} (it has {})", Name(), operation, index, _views.size()), this);
    return false;
}

void ViewSwitcher::Show(Engine::CanvasGroup* view, bool shown) {
    if (!view) return;
    view->SetAlpha(shown ? 1.0f : 0.0f);
    view->SetInteractable(shown);
    view->SetBlocksRaycasts(shown);
}

}  // namespace BrelFramework::Fw
