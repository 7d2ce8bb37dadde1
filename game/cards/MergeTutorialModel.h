#pragma once

#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"

enum class MergeTutorialVisibility : int {
    Show = 0,
    Hide = 1,
};

// The one-time merge explanation. The merge list asks for it at every opening; the popup decides from the save
// whether it comes up.
class MergeTutorialModel : public Engine::IDisposable {
public:
    MergeTutorialModel() = default;
    MergeTutorialModel(const MergeTutorialModel&) = delete;
    MergeTutorialModel& operator=(const MergeTutorialModel&) = delete;

    Engine::ReactiveProperty<MergeTutorialVisibility> Visibility{MergeTutorialVisibility::Hide};

    void Show() { Visibility.SetValue(MergeTutorialVisibility::Show); }
    void Dispose() override { Visibility.Dispose(); }
};
